#pragma once
// A stock QLineEdit with the two things a value of the script needs: whatever is put into it
// (a paste, a drop, an input method's commit, a text set by the program) keeps only what comes
// before its first line break or NUL, and a wheel turned sideways scrolls along the line.
#include <QLineEdit>
#include <QValidator>

namespace quorvane::qt {

// QLineEdit's own limit, the one the system's edit boxes have on Windows; a longer paste is
// cut there, as both toolkits do.
inline constexpr int kSingleLineLimit = 32767;

// The box's validator. Every change of a QLineEdit goes through it, with the cursor just past
// what was put in, so it can drop the rest of an inserted text from its first line break or
// NUL on, and keep what stood after the cursor.
class SingleLineOnly final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& cursor) const override;
};

class SingleLineBox final : public QLineEdit {
public:
    explicit SingleLineBox(QWidget* parent);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace quorvane::qt
