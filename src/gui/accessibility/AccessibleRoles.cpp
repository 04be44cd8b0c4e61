#include "gui/accessibility/AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace quorelle {

namespace {

constexpr char roleProperty[] = "quorelleAccessibleRole";

// Punctuation drawn between boxes: assistive tools skip it as they skip what is not shown, so a
// review of the screen reads the boxes of a line without a "separator" between each two.
class PunctuationAccessible : public QAccessibleWidget
{
public:
    explicit PunctuationAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Separator)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface* roleFactory(const QString& /*className*/, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const auto given = static_cast<QAccessible::Role>(role.toInt());
    if (given == QAccessible::Separator)
        return new PunctuationAccessible(widget);
    // A plain widget's interface: its name comes from accessibleName (or a window's title) only,
    // never from the text a label shows.
    return new QAccessibleWidget(widget, given);
}

} // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    // Qt asks the factory installed last first; widgets exist only once the application's own
    // factories are in place, so this one comes after them.
    static const bool installed = [] {
        QAccessible::installFactory(&roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(roleProperty, static_cast<int>(role));
    // Setting a text or a name reports the change, which makes and keeps Qt's own interface;
    // one made before the role was known gives way to a new one.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    if (made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace quorelle
