#include "shell/qt/single_line_box.hpp"

#include <QValidator>
#include <algorithm>
#include <limits>

#include "shell/qt/text.hpp"
#include "shell/single_line.hpp"

namespace quorvane::qt {

namespace {

// QLineEdit validates every change with the cursor just after what was put in, and may take
// the text back rewritten. The box never holds a break, so one in the text before the cursor
// came with this change: cut there, and keep what followed the cursor (the box's old text).
class SingleLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& cursor) const override
    {
        const auto at = static_cast<qsizetype>(std::clamp(cursor, 0, static_cast<int>(input.size())));
        const std::string before = toUtf8(input.first(at));
        const std::string after = toUtf8(input.sliced(at));
        const std::string_view keptBefore = singleLineOf(before);
        const std::string_view keptAfter = singleLineOf(after);
        if (keptBefore.size() == before.size() && keptAfter.size() == after.size())
            return Acceptable;
        const QString head = toQString(keptBefore);
        input = head + toQString(keptAfter);
        cursor = static_cast<int>(head.size());
        return Acceptable;
    }
};

}  // namespace

QLineEdit* createSingleLineBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setValidator(new SingleLineValidator(box));
    return box;
}

}  // namespace quorvane::qt
