/*
 * Gives chosen push buttons an accessible interface whose default-button state stays fixed. use()
 * stores the choice as a dynamic property on the button; when Qt needs an interface, the factory
 * reads that property and builds a ButtonAccessible from it, leaving other buttons to the
 * factories behind it. Caption, keys and pressed state come from the base class.
 */
#include "gui/accessibility/ButtonAccessible.h"

#include <QPushButton>
#include <QVariant>

namespace quorelle {

namespace {

constexpr char windowDefaultProperty[] = "quorelleWindowDefault";

QAccessibleInterface* buttonFactory(const QString& /*className*/, QObject* object)
{
    auto* button = qobject_cast<QPushButton*>(object);
    if (!button)
        return nullptr;
    const QVariant windowDefault = button->property(windowDefaultProperty);
    // A stored false is still valid: such a button gets this interface too, only without the
    // default state.
    if (!windowDefault.isValid())
        return nullptr;
    return new ButtonAccessible(button, windowDefault.toBool());
}

} // namespace

ButtonAccessible::ButtonAccessible(QPushButton* button, bool windowDefault)
    : CaptionedButtonAccessible(button, QAccessible::Button)
    , windowDefault_(windowDefault)
{}

void ButtonAccessible::use(QPushButton* button, bool windowDefault)
{
    // Widgets are built once the application's own factories are in place, so this one, the
    // last installed, is asked first.
    static const bool installed = [] {
        QAccessible::installFactory(&buttonFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Must precede the query below, which can create the interface at once: the factory declines a
    // button without this property.
    button->setProperty(windowDefaultProperty, windowDefault);
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(button);
    if (made && !dynamic_cast<ButtonAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = CaptionedButtonAccessible::state();
    state.defaultButton = windowDefault_;
    return state;
}

QStringList ButtonAccessible::actionNames() const
{
    QStringList names;
    if (button()->isEnabled())
        names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString& actionName)
{
    if (!button()->isEnabled())
        return;
    if (actionName == pressAction())
        button()->animateClick();
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace quorelle
