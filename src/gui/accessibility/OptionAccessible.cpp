#include "gui/accessibility/OptionAccessible.h"

#include "gui/accessibility/CaptionText.h"

#include <QKeySequence>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

QAccessibleInterface* optionFactory(const QString& className, QObject* object)
{
    if (className == u"QRadioButton"_s && object && object->isWidgetType())
        return new OptionAccessible(static_cast<QRadioButton*>(object));
    return nullptr;
}

} // namespace

OptionAccessible::OptionAccessible(QRadioButton* option)
    : QAccessibleWidget(option, QAccessible::RadioButton)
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
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = option()->isChecked();
    state.pressed = option()->isDown();
    return state;
}

QString OptionAccessible::text(QAccessible::Text t) const
{
    QString text;
    if (t == QAccessible::Name) {
        text = option()->accessibleName();
        if (text.isEmpty())
            text = withoutMnemonicMarks(option()->text());
    } else if (t == QAccessible::Accelerator) {
        text = QKeySequence::mnemonic(option()->text()).toString(QKeySequence::NativeText);
    }
    return text.isEmpty() ? QAccessibleWidget::text(t) : text;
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
    if (actionName == toggleAction())
        option()->click();
    else if (actionName == pressAction())
        option()->animateClick();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList OptionAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == toggleAction() || actionName == pressAction()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(option()->text());
        if (!mnemonic.isEmpty())
            return {mnemonic.toString(QKeySequence::NativeText)};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

} // namespace quorelle
