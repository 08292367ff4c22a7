// The floor of a window built of stock widgets: the main window's units as plain QLabel,
// QLineEdit, QPlainTextEdit, QRadioButton, QPushButton and QGroupBox, at their rectangles, with
// their texts and the program's embedded faces, and nothing else (no event table, no
// translations, no icon, no file commands).
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <string_view>

#include "bench/startup/quit_after_first_paint.hpp"
#include "forms/definition.hpp"
#include "shell/qt/fonts.hpp"

namespace {

namespace forms = quorvane::forms;

using forms::Unit;
using forms::UnitKind;

// The length is passed because a string_view need not end in a zero byte. Qt's widgets break lines
// at '\n' alone, so CRLF is reduced to that.
QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The parent given here owns the new widget, so nobody deletes the result. The caller sets the
// outer geometry; only the inside of a labelled box is laid out here.
QWidget* stockWidget(const Unit& unit, QWidget* parent)
{
    switch (unit.kind) {
    case UnitKind::GroupBox: return new QGroupBox(text(unit.text), parent);
    case UnitKind::Label: return new QLabel(text(unit.text), parent);
    case UnitKind::Button: return new QPushButton(text(unit.text), parent);
    case UnitKind::RadioButton: return new QRadioButton(text(unit.text), parent);
    case UnitKind::EditBox:
        if (unit.multiLine)
            return new QPlainTextEdit(text(unit.text), parent);
        return new QLineEdit(text(unit.text), parent);
    case UnitKind::LabelledEditBox: {
        auto* row = new QWidget(parent);
        const int captionWidth = forms::captionWidth(unit.text);
        auto* caption = new QLabel(text(unit.text), row);
        caption->setGeometry(0, 0, captionWidth, unit.rect.height);
        auto* box = new QLineEdit(row);
        // The box takes what the caption leaves: in a unit 200 wide with a caption of 60, it
        // starts at 60 and is 140 wide.
        box->setGeometry(captionWidth, 0, unit.rect.width - captionWidth, unit.rect.height);
        caption->setBuddy(box);
        return row;
    }
    }
    // Reached only by a kind without a case above, so the caller gets a widget to place and never
    // null.
    return new QWidget(parent);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QuitAfterFirstPaint quit(argc, argv);
    application.installEventFilter(&quit);
    // The faces are registered before a font is asked for, and the application font is set before
    // any widget is made.
    quorvane::qt::registerEmbeddedFonts();
    QApplication::setFont(quorvane::qt::interfaceFont());

    const forms::WindowDefinition& definition = forms::mainWindow();
    QWidget window;
    window.setWindowTitle(text(definition.caption));
    window.setFixedSize(definition.outerSize.width - 6, definition.outerSize.height - 25);
    // The keys are views of the names in the definition, which must outlive the map.
    std::map<std::string_view, QWidget*> units;
    for (const Unit& unit : definition.units) {
        // A parent is found only if it comes earlier in the definition than its children;
        // otherwise the unit lands directly on the window.
        const auto parent = units.find(unit.parent);
        QWidget* widget = stockWidget(unit, parent == units.end() ? &window : parent->second);
        // Qt places a child relative to its parent, so the rectangle of a unit inside a group box
        // is used unchanged.
        widget->setGeometry(unit.rect.left, unit.rect.top, unit.rect.width, unit.rect.height);
        if (unit.fieldFont)
            widget->setFont(quorvane::qt::fieldFont());
        units.emplace(unit.name, widget);
    }
    window.show();
    return QApplication::exec();
}
