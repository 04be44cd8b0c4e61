/*
 * Answers assistive tools from the button's current state and caption, keeping no copy of either.
 * The name comes from the accessible name or else the caption, while the accelerator and the key
 * bindings are both derived from the caption's mnemonic. What yields nothing here falls through to
 * QAccessibleWidget.
 */
#include "gui/accessibility/CaptionedButtonAccessible.h"

#include <QAbstractButton>
#include <QKeySequence>

namespace quorelle {

namespace {

// A caption as read aloud: "&&" shows as "&", a single "&" marks the mnemonic and is not shown.
QString withoutMnemonicMarks(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skipping the mark copies the next character unseen, so "&Cut && Paste&" gives "Cut &
        // Paste&".
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

} // namespace

CaptionedButtonAccessible::CaptionedButtonAccessible(QAbstractButton* button, QAccessible::Role role)
    : QAccessibleWidget(button, role)
{}

QAbstractButton* CaptionedButtonAccessible::button() const
{
    // The cast needs no check, since the constructor accepts nothing but a QAbstractButton.
    return static_cast<QAbstractButton*>(widget());
}

QAccessible::State CaptionedButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    return state;
}

QString CaptionedButtonAccessible::text(QAccessible::Text t) const
{
    QString text;
    if (t == QAccessible::Name) {
        text = button()->accessibleName();
        if (text.isEmpty())
            text = withoutMnemonicMarks(button()->text());
    } else if (t == QAccessible::Accelerator) {
        text = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
    }
    return text.isEmpty() ? QAccessibleWidget::text(t) : text;
}

QStringList CaptionedButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == toggleAction() || actionName == pressAction()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(button()->text());
        // A caption without a mnemonic leaves the answer to the base class.
        if (!mnemonic.isEmpty())
            return {mnemonic.toString(QKeySequence::NativeText)};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

} // namespace quorelle
