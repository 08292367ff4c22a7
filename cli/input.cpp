/*
 * Words the message for a failed file read, with a form of its own for kNotRegularFileReason.
 */
#include "cli/input.hpp"

#include "generator/join.hpp"

namespace quorvane::cli {

std::string readFailure(std::string_view path, const files::FileRead& read)
{
    if (read.failure == files::kNotRegularFileReason)
        return join({path, " is not a regular file"});
    return join({"cannot read ", path, ": ", read.failure});
}

}  // namespace quorvane::cli
