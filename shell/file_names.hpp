#pragma once
// Paths as the file commands use them: UTF-8 text, split and named the system's way.
#include <string>
#include <string_view>

namespace quorvane {

// The file's own name: "夜行侠.pst" of ".../Level/夜行侠.pst".
std::string fileNameOf(std::string_view path);

// The folder that holds the file; empty for a bare name.
std::string folderOf(std::string_view path);

// The name the save dialog proposes for a fighter: its AI姓名 and ".pst". Characters that a
// file name cannot hold on Windows (\ / : * ? " < > | and control characters) become "_",
// and blanks and dots at either end go, since Windows drops the trailing ones itself. With
// nothing left, "未命名.pst".
std::string proposedFileName(std::string_view aiName);

// The main window's caption: "Quorvane" with no file, else "Quorvane - NAME.pst", with "*"
// after the name while the form differs from the file.
std::string mainWindowCaption(std::string_view path, bool differsFromFile);

}  // namespace quorvane
