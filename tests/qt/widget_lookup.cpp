/*
 * Finds windows and the units in them as a player would, and reads or replaces their text whatever
 * widget type stands behind them. A window id becomes a caption through its definition, openWindow
 * matches that caption against Qt's visible top-level widgets, and unitIn searches the window
 * found for a child with the unit's object name. shownText and setBoxText then try one widget type
 * after another until a cast succeeds. Nothing is cached, so each call sees the windows as they
 * are at that moment.
 */
#include "tests/qt/widget_lookup.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "shell/qt/script_box.hpp"
#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/text.hpp"

namespace quorvane::qt::testing {

namespace {

QString captionOf(forms::WindowId window)
{
    return toQString(forms::window(window).caption);
}

bool isWindowShown(const QWidget& widget, const QString& caption)
{
    return widget.isWindow() && widget.isVisible() && widget.windowTitle() == caption &&
           !qobject_cast<const QMessageBox*>(&widget);
}

QString rawText(QWidget& unit)
{
    if (auto* box = qobject_cast<ScriptBox*>(&unit))
        return box->text();
    if (auto* box = qobject_cast<QLineEdit*>(&unit))
        return box->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(&unit))
        return box->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(&unit))
        return plainText(label->text(), label->textFormat());
    if (auto* button = qobject_cast<QAbstractButton*>(&unit))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(&unit))
        return group->title();
    // A labelled edit box is a compound widget, so its inner field is asked for last; a null
    // answer means the unit is none of the known kinds and its text is empty.
    if (QLineEdit* box = labelledEditBoxField(unit))
        return box->text();
    return {};
}

}  // namespace

QString plainText(const QString& text, Qt::TextFormat format)
{
    // AutoText is settled by the same test Qt uses: "a < b" stays as it is, "a<br>b" goes through
    // the HTML branch.
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    // toRawText keeps no-break spaces, which toPlainText would turn into ordinary ones, but it
    // leaves Qt's own separators in, so the loop turns those into LF.
    QString plain = document.toRawText();
    for (QChar& character : plain)
        if (character == QChar::ParagraphSeparator || character == QChar::LineSeparator)
            character = QLatin1Char('\n');
    return plain;
}

QString messageText(const QMessageBox& box)
{
    return plainText(box.text(), box.textFormat());
}

QWidget* openWindow(forms::WindowId window)
{
    const QString caption = captionOf(window);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (isWindowShown(*widget, caption))
            return widget;
    return nullptr;
}

int openWindowCount(forms::WindowId window)
{
    const QString caption = captionOf(window);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += isWindowShown(*widget, caption) ? 1 : 0;
    return count;
}

QWidget* unitIn(forms::WindowId window, std::string_view unit)
{
    QWidget* shown = openWindow(window);
    if (!shown)
        return nullptr;
    // The result is null both when the window is not open and when it holds no such unit.
    return shown->findChild<QWidget*>(toQString(unit));
}

std::string shownText(QWidget& unit)
{
    return rawText(unit).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

bool setBoxText(QWidget& unit, const QString& text)
{
    if (auto* box = qobject_cast<ScriptBox*>(&unit)) {
        // An edit of the player's, so that the box no longer holds what the program wrote.
        box->selectAll();
        box->insertPlainText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(&unit))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&unit))
        plain->setPlainText(text);
    else if (QLineEdit* field = labelledEditBoxField(unit))
        field->setText(text);
    else
        return false;
    return true;
}

}  // namespace quorvane::qt::testing
