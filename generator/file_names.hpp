#pragma once
// File names as both programs give them to the system: one rule for a name that every folder
// on Windows and Linux takes as it is, and the cut of a path into its folder and its name.
// Text alone, no system call: the window's save dialog, the batch and the export share it.
#include <string>
#include <string_view>

namespace quorvane {

// Whether the character may never stand in a file name: control characters (C0, DEL, C1),
// the ones Windows keeps for paths (\ / : * ? " < > |), and invisible format characters
// (U+200B, U+202E, ...), which would make the name read as another.
bool isUnfitForFileName(char32_t codePoint);

// "" when `name` (UTF-8) may be written as it is in any folder on Windows and Linux; else why
// not. Refused besides the characters above: broken UTF-8, "." and "..", a dot or a space at
// the end (Windows drops it, so "a.pst " would write "a.pst"), and the names Windows keeps for
// devices, with any extension and blanks before it ("CON .pst", "COM¹.pst", "CONIN$").
std::string whyNotAPlainFileName(std::string_view name);

// The plain-name rule, and the name of a fighter script: it ends in ".pst" (any case) after
// something other than blanks.
std::string whyNotAScriptFileName(std::string_view name);

// The file's own name: "夜行侠.pst" of ".../Level/夜行侠.pst" (on Windows also after "\" or a
// drive's colon).
std::string fileNameOf(std::string_view path);

// The folder that holds the file; empty for a bare name.
std::string folderOf(std::string_view path);

}  // namespace quorvane
