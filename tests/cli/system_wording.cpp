#include "system_wording.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorvane::test {

#ifdef _WIN32
namespace {

std::string systemWording(DWORD error)
{
    wchar_t text[512];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  512, nullptr);
    while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r' || text[length - 1] == L'.'))
        --length;
    char utf8[2048];
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8, sizeof utf8, nullptr, nullptr);
    return std::string(utf8, static_cast<std::size_t>(size > 0 ? size : 0));
}

}  // namespace

const std::string kFileMissing = systemWording(ERROR_FILE_NOT_FOUND);
const std::string kFolderMissing = systemWording(ERROR_PATH_NOT_FOUND);
const std::string kFolderIsAFile = systemWording(ERROR_PATH_NOT_FOUND);
const std::string kPermissionDenied = systemWording(ERROR_ACCESS_DENIED);
#else
const std::string kFileMissing = "No such file or directory";
const std::string kFolderMissing = "No such file or directory";
const std::string kFolderIsAFile = "Not a directory";
const std::string kPermissionDenied = "Permission denied";
#endif

}  // namespace quorvane::test
