// The handler std::terminate calls. The C++ runtime's own would otherwise be linked in, and with
// it the demangler it names the exception's type with, a large part of the Windows program
// for a message that no run should ever need.
#include <cstdlib>
#include <exception>
#include <string>

#include "cli/output.hpp"

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    std::string message = "quorvane-cli: ended by an error it could not handle";
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            message += ": ";
            message += error.what();
        } catch (...) {
        }
    }
    message += '\n';
    quorvane::cli::writeTextToStandardError(message);
    std::abort();
}

}  // namespace __gnu_cxx
