#pragma once
// The names the window gives files: the one it proposes and its caption. Paths are split by
// fileNameOf() and folderOf() of generator/file_names.hpp.
#include <string>
#include <string_view>

#include "generator/file_names.hpp"

namespace quorvane {

// The name the save dialog proposes for a fighter: its AI姓名 and ".pst". Characters no file
// name may hold (isUnfitForFileName: \ / : * ? " < > |, control and format characters) become
// "_", and blanks and dots at either end go, since Windows drops the trailing ones itself; a
// device's name gets a "_" after it ("CON_.pst"). With nothing left, "未命名.pst".
std::string proposedFileName(std::string_view aiName);

// The main window's caption: "Quorvane", or "Quorvane - NAME.pst" once a file is named; "*"
// after it while the form holds work to mark.
std::string mainWindowCaption(std::string_view path, bool marked);

}  // namespace quorvane
