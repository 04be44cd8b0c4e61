#pragma once

#include "app/MessageBoxes.h"

#include <QList>

#include <functional>

namespace quorelle::test {

struct ShownMessage
{
    MessageBoxes::Icon icon;
    QString title;
    QString text;
};

// Records each box instead of showing it; whileShown runs where the user would be looking at
// the box, for tests that act while one is open.
class RecordingMessageBoxes final : public MessageBoxes
{
public:
    void show(QWidget*, Icon icon, const QString& title, const QString& text) override
    {
        shown.append({icon, title, text});
        if (whileShown)
            whileShown();
    }

    QList<ShownMessage> shown;
    std::function<void()> whileShown;
};

} // namespace quorelle::test
