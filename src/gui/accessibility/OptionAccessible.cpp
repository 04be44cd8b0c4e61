/*
 * Registers a factory through which Qt builds a radio button's accessible interface, which then
 * answers each query and action from the live widget and keeps no state of its own here.
 */
#include "gui/accessibility/OptionAccessible.h"

#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

QAccessibleInterface* optionFactory(const QString& className, QObject* object)
{
    // Qt asks with the object's own class name first and then its base classes' names, so
    // subclasses match too; null passes the question on.
    if (className == u"QRadioButton"_s && object && object->isWidgetType())
        return new OptionAccessible(static_cast<QRadioButton*>(object));
    return nullptr;
}

} // namespace

OptionAccessible::OptionAccessible(QRadioButton* option)
    : CaptionedButtonAccessible(option, QAccessible::RadioButton)
{}

void OptionAccessible::install()
{
    QAccessible::installFactory(optionFactory);
}

QRadioButton* OptionAccessible::option() const
{
    return static_cast<QRadioButton*>(widget());
}

QAccessible::State OptionAccessible::state() const
{
    QAccessible::State state = CaptionedButtonAccessible::state();
    state.checkable = true;
    state.checked = option()->isChecked();
    return state;
}

QStringList OptionAccessible::actionNames() const
{
    QStringList names;
    if (option()->isEnabled())
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void OptionAccessible::doAction(const QString& actionName)
{
    if (!option()->isEnabled())
        return;
    // Toggle clicks before this returns; Press shows the button held down first, so its click
    // comes after the call has returned.
    if (actionName == toggleAction())
        option()->click();
    else if (actionName == pressAction())
        option()->animateClick();
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace quorelle
