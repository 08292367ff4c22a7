#pragma once
// A stock QLineEdit with the two things a value of the script needs: whatever is put into it
// (a paste, a drop, an input method's commit, a text set by the program) keeps only what comes
// before its first line break or NUL, and a wheel turned sideways scrolls along the line.
// The boxes of codes also show the name behind the code they hold, in grey at the right end,
// in their tooltip and in their accessible description.
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QValidator>
#include <string>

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

    // From now on the box shows the name behind the value, as the unit's codes name it
    // (code_hints.hpp); the tooltip and the accessible description hold it whole.
    void showCodeHintsOf(std::string unit);
    // The name as drawn, elided to the room the typed text leaves; empty when none is drawn.
    const QString& drawnCodeHint() const { return drawnHint_; }
    // Where the name is drawn, inside the right text margin; empty when none is drawn.
    QRect codeHintRect() const;
    // Where the box draws its typed text: inside its frame and its text margins.
    QRect textArea() const { return contentsArea().marginsRemoved(textMargins()); }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateCodeHint();
    void layOutCodeHint();
    QRect contentsArea() const;

    std::string hintUnit_;
    QString codeHint_;
    QString drawnHint_;
};

}  // namespace quorvane::qt
