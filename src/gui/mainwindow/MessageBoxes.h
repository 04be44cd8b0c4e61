#pragma once

#include "numbers/MessageBox.h"

#include <QString>

class QWidget;

namespace quorelle {

// Modal message boxes with a single OK button. The answer is never used, so showing one only
// waits for the user to close it. Tests put a scripted implementation in its place.
class MessageBoxes
{
public:
    using Icon = MessageIcon;

    virtual ~MessageBoxes() = default;
    virtual void show(QWidget* parent, Icon icon, const QString& title, const QString& text) = 0;
};

class QtMessageBoxes final : public MessageBoxes
{
public:
    void show(QWidget* parent, Icon icon, const QString& title, const QString& text) override;
};

} // namespace quorelle
