/*
 * Makes the note on values that are no integers from what valuesNotIntegersInScript() finds, and
 * appends it to the messages of other commands.
 */
#include "shell/integer_warning.hpp"

#include "generator/integer_values.hpp"
#include "generator/join.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

std::string valuesNotIntegersNote(std::string_view script)
{
    std::string note;
    for (const ValueNotInteger& found : valuesNotIntegersInScript(script)) {
        const std::string shown =
            found.value.empty() ? std::string(kEmptyValueShown) : utf8::shortened(found.value, kValueShownLength);
        note += join({"\r\n", kListIndent, kAttributes[found.attribute].label, "（", shown, "）"});
    }
    if (note.empty())
        return note;
    // The heading is added only once a line exists, so it never stands alone.
    return join({kValuesNotIntegersHeading, note});
}

std::string withValuesNotIntegersNote(std::string message, std::string_view script)
{
    // The blank line comes with the note, so a message with nothing to warn of returns unchanged.
    if (const std::string note = valuesNotIntegersNote(script); !note.empty())
        message += join({"\r\n\r\n", note});
    return message;
}

}  // namespace quorvane
