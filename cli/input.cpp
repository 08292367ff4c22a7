/*
 * Turns the shared file reader's result into bytes or a std::runtime_error that names the path.
 */
#include "cli/input.hpp"

#include <stdexcept>

#include "files/read_file.hpp"
#include "generator/join.hpp"

namespace quorvane::cli {

std::string readFileStart(const std::string& path, std::size_t limit)
{
    files::FileRead read = files::readFileStart(path, limit);
    if (read.failure == files::kNotRegularFileReason)
        throw std::runtime_error(join({path, " is not a regular file"}));
    if (!read.ok)
        throw std::runtime_error(join({"cannot read ", path, ": ", read.failure}));
    // A member is not moved implicitly on return, so without std::move the bytes would be copied.
    return std::move(read.bytes);
}

}  // namespace quorvane::cli
