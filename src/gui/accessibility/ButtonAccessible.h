#pragma once

#include "gui/accessibility/CaptionedButtonAccessible.h"

class QPushButton;

namespace quorelle {

// A push button of a window whose default button is fixed, as assistive tools see it. Qt moves
// the default state with the focus (a focused auto-default button takes Enter, and the window's
// default gives it up meanwhile) but its AT-SPI bridge never tells of the change, so a screen
// reader keeps every default state it once read and names the last button visited as the
// window's default. Here the state does not move: the window's default button has it, the others
// never. Role, name, the other states and the Press action are those Qt gives a push button.
class ButtonAccessible : public CaptionedButtonAccessible
{
public:
    ButtonAccessible(QPushButton* button, bool windowDefault);

    // Makes button use this interface, as its window's default button or not. Call while building
    // the window; an interface Qt made for the button before gives way to this one.
    static void use(QPushButton* button, bool windowDefault);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    bool windowDefault_;
};

} // namespace quorelle
