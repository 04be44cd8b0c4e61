#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace quorelle {

// What the program's own button interfaces share, as Qt gives it for a button: the caption as the
// name (without its mnemonic mark) unless an accessible name is set, the mnemonic as the
// accelerator and as the key of the Press and Toggle actions, and the pressed state.
class CaptionedButtonAccessible : public QAccessibleWidget
{
public:
    CaptionedButtonAccessible(QAbstractButton* button, QAccessible::Role role);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

protected:
    QAbstractButton* button() const;
};

} // namespace quorelle
