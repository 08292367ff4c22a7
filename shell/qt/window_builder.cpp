#include "shell/qt/window_builder.hpp"

#include <QAbstractButton>
#include <QKeySequence>
#include <QRadioButton>
#include <QShortcut>
#include <stdexcept>
#include <vector>

#include "shell/qt/accessible_units.hpp"
#include "shell/qt/exclusive_radio_buttons.hpp"
#include "shell/qt/text.hpp"
#include "shell/qt/widget_factory.hpp"

namespace quorvane::qt {

namespace {

using forms::Unit;
using forms::UnitKind;

// Close box and minimize only: a maximized window would uncover the storage boxes placed
// beyond the right edge.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

QWidget* parentFor(const BuiltWindow& built, const Unit& unit)
{
    if (unit.parent.empty())
        return built.window.get();
    if (QWidget* parent = built.unit(unit.parent))
        return parent;
    throw std::invalid_argument("unit " + std::string(unit.name) + " names a parent that is not defined before it: " +
                                std::string(unit.parent));
}

// A radio button whose phrase goes on past an edit box ("在" box "点巡逻") is named by the
// whole phrase, as a player reads the row.
void nameRowsByTheirPhrase(const BuiltWindow& built, const forms::WindowDefinition& definition)
{
    const auto& units = definition.units;
    for (std::size_t i = 0; i + 2 < units.size(); ++i) {
        const Unit& radio = units[i];
        const Unit& box = units[i + 1];
        const Unit& rest = units[i + 2];
        if (radio.kind != UnitKind::RadioButton || box.kind != UnitKind::EditBox || rest.kind != UnitKind::Label ||
            box.parent != radio.parent || rest.parent != radio.parent)
            continue;
        if (QWidget* button = built.unit(radio.name); button && button->accessibleName().isEmpty())
            button->setAccessibleName(toQString(radio.text) + toQString(rest.text));
    }
}

void setTabOrder(const BuiltWindow& built, const forms::WindowDefinition& definition)
{
    // Over the unit widgets themselves: Qt keeps a labelled edit box's caption and box
    // together in the chain when it is given the compound widget, not the box inside it.
    std::vector<QWidget*> stops;
    for (const Unit& unit : definition.units)
        if (unit.takesFocus)
            stops.push_back(built.unit(unit.name));
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace

QWidget* BuiltWindow::unit(std::string_view name) const
{
    const auto found = units.find(name);
    return found == units.end() ? nullptr : found->second;
}

BuiltWindow buildWindow(const forms::WindowDefinition& definition, ClickHandler onClick)
{
    installUnitAccessibility();
    BuiltWindow built{.id = definition.id, .window = std::make_unique<QWidget>(nullptr, kWindowFlags), .units = {}};
    QWidget& window = *built.window;
    window.setWindowTitle(toQString(definition.caption));
    // Set on the window itself, so that no later change of the application's direction
    // mirrors the rectangles.
    window.setLayoutDirection(Qt::LeftToRight);
    // forms::clientSize(): the outer size less the 3-pixel border on each side and the
    // 19-pixel title bar that the layout assumed; Qt sizes the client area, the system
    // adds its own frame.
    const forms::Size client = forms::clientSize(definition);
    window.setFixedSize(client.width, client.height);
    window.move(definition.left, definition.top);

    std::map<std::string_view, std::vector<ExclusiveRadioButton*>> radioGroups;  // by parent
    auto sharedOnClick = std::make_shared<ClickHandler>(std::move(onClick));
    for (const Unit& unit : definition.units) {
        QWidget* widget = createUnitWidget(unit, parentFor(built, unit));
        built.units.emplace(std::string(unit.name), widget);

        if (unit.kind == UnitKind::RadioButton)
            radioGroups[unit.parent].push_back(static_cast<ExclusiveRadioButton*>(widget));
        // Only buttons are clickable units; a click event on any other kind has no source.
        if (unit.event == forms::Event::Click)
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                QObject::connect(button, &QAbstractButton::clicked, &window,
                                 [sharedOnClick, id = definition.id, name = unit.name] { (*sharedOnClick)(id, name); });
    }
    for (const auto& [parent, buttons] : radioGroups)
        makeExclusive(buttons);
    setTabOrder(built, definition);
    nameRowsByTheirPhrase(built, definition);
    // A reference window is looked at and put away, as a dialog is: Esc closes it from any of
    // its units. The main window holds the player's work and closes only as a window does.
    if (definition.id != forms::WindowId::Main) {
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
        escape->setContext(Qt::WindowShortcut);
        QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
    }
    return built;
}

}  // namespace quorvane::qt
