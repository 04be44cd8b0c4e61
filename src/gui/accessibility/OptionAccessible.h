#pragma once

#include "gui/accessibility/CaptionedButtonAccessible.h"

class QRadioButton;

namespace quorelle {

// A radio button as assistive tools see it. Qt's own Toggle action checks the option without a
// click, so nothing connected to the click runs; here it is a click, as the mouse and Space
// make it, and the Press action a click as Qt's is. Role, name, states and the other actions
// are those Qt gives a radio button.
class OptionAccessible : public CaptionedButtonAccessible
{
public:
    explicit OptionAccessible(QRadioButton* option);

    // Makes every radio button of the program use this interface. Call once the application
    // exists (Qt's own factory would come first otherwise) and before anything asks for a radio
    // button's interface; calling again changes nothing.
    static void install();

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QRadioButton* option() const;
};

} // namespace quorelle
