#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "files/file_kinds.hpp"

namespace quorvane::files {

std::string whyNotAFolder(std::string_view path)
{
    struct stat information {};
    if (::stat(std::string(path).c_str(), &information) != 0)
        return errno == ENOENT ? "no such folder" : std::generic_category().message(errno);
    return S_ISDIR(information.st_mode) ? "" : "it is not a folder";
}

bool isSameFile(std::string_view first, std::string_view second)
{
    struct stat one {};
    struct stat other {};
    return ::stat(std::string(first).c_str(), &one) == 0 && ::stat(std::string(second).c_str(), &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace quorvane::files
