/*
 * Keeps a group of radio buttons exclusive through signals and an event filter instead of Qt's own
 * exclusion. Mouse clicks, arrow keys and assistive presses all end in a change of check state,
 * and the toggled handler of the button that became checked unchecks the rest. An accessibility
 * factory, installed with the first button constructed, describes the buttons as radio buttons.
 */
#include "shell/qt/exclusive_radio_buttons.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <algorithm>

namespace quorvane::qt {

namespace {

// One per group, owned by its first button.
class ArrowKeys final : public QObject {
public:
    ArrowKeys(std::vector<ExclusiveRadioButton*> buttons, QObject* owner) : QObject(owner), buttons_(std::move(buttons)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // The keypad flag is ignored so that arrows on the numeric keypad work too; with Shift,
        // Ctrl or Alt held the key passes through untouched.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left: step = -1; break;
        case Qt::Key_Down:
        case Qt::Key_Right: step = 1; break;
        default: return false;
        }
        const auto at = std::find(buttons_.begin(), buttons_.end(), watched);
        if (at == buttons_.end())
            return false;
        const auto count = static_cast<std::ptrdiff_t>(buttons_.size());
        // Adding count keeps the left side of % from going negative. With three buttons, Up on the
        // first gives (0 - 1 + 3) % 3 = 2, the last; Down on the last gives (2 + 1 + 3) % 3 = 0.
        const std::ptrdiff_t next = ((at - buttons_.begin()) + step + count) % count;
        QRadioButton* target = buttons_[static_cast<std::size_t>(next)];
        target->setFocus(Qt::TabFocusReason);
        // Emits toggled, whose handler in makeExclusive() unchecks the button just left.
        target->setChecked(true);
        return true;
    }

private:
    // Not owned: no arrow key may reach the filter once a button of the group is gone.
    std::vector<ExclusiveRadioButton*> buttons_;
};

// Qt's own interface for a button reads a checkable one that is not auto-exclusive as a check
// box; these are radio buttons whose group the program keeps.
class RowAccessible final : public QAccessibleWidget {
public:
    explicit RowAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text kind) const override
    {
        // An accessible name set on the widget wins; the caption is used only where there is none.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // click() takes the same way as the mouse, so pressing the checked button leaves it
        // checked.
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* rowAccessible(const QString& className, QObject* object)
{
    // Qt asks the factory about other classes too; null leaves those to the interfaces it would
    // use anyway.
    if (className != QLatin1String(ExclusiveRadioButton::staticMetaObject.className()))
        return nullptr;
    return new RowAccessible(static_cast<ExclusiveRadioButton*>(object));
}

}  // namespace

ExclusiveRadioButton::ExclusiveRadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(rowAccessible);
        return true;
    }();
    (void)installed;
}

void makeExclusive(const std::vector<ExclusiveRadioButton*>& buttons)
{
    if (buttons.empty())
        return;
    auto* arrows = new ArrowKeys(buttons, buttons.front());
    for (QRadioButton* button : buttons) {
        // Left on, Qt would exclude the buttons among siblings of one parent itself and take the
        // unchecked ones out of the Tab chain.
        button->setAutoExclusive(false);
        button->installEventFilter(arrows);
        // Unchecking the others emits toggled(false) from them, which returns at once, so the
        // handlers do not call each other in circles.
        QObject::connect(button, &QAbstractButton::toggled, button, [button, buttons](bool checked) {
            if (!checked)
                return;
            for (QRadioButton* other : buttons)
                if (other != button)
                    other->setChecked(false);
        });
        // Without auto-exclusion a click on the checked button unchecks it; this checks it again.
        // Listeners to toggled therefore see false and then true for such a click.
        QObject::connect(button, &QAbstractButton::clicked, button, [button](bool checked) {
            if (!checked)
                button->setChecked(true);
        });
    }
}

}  // namespace quorvane::qt
