/*
 * Answers both questions with stat(), which follows symbolic links, so a link to a folder passes
 * as a folder and a dangling link counts as missing.
 */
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

std::optional<FileIdentity> identityOf(std::string_view path)
{
    struct stat information {};
    if (::stat(std::string(path).c_str(), &information) != 0)
        return std::nullopt;
    // Inode numbers repeat between file systems, so the device is needed as well.
    return FileIdentity{static_cast<std::uint64_t>(information.st_dev), static_cast<std::uint64_t>(information.st_ino)};
}

}  // namespace quorvane::files
