#include "shell/qt/accessible_units.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWidget>

namespace quorvane::qt {

namespace {

// A container whose focus goes on to the box inside it (a labelled edit box): Qt would report
// it focusable, and focused whenever the box is, and name it by the group box around it.
class ContainerAccessible final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? QString() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        state.focused = false;
        return state;
    }
};

bool hasBoxForFocus(const QWidget& widget)
{
    const QWidget* proxy = widget.focusProxy();
    return proxy && proxy->parentWidget() == &widget && qobject_cast<const QLineEdit*>(proxy);
}

// Only the plain QWidget the program's windows and containers are: every other widget has its
// own class, which Qt's interfaces already read.
QAccessibleInterface* unitAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (hasBoxForFocus(*widget))
        return new ContainerAccessible(widget);
    return nullptr;
}

}  // namespace

void installUnitAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(unitAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace quorvane::qt
