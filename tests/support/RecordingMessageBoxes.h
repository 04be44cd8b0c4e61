#pragma once

#include "gui/mainwindow/MessageBoxes.h"

#include <QList>
#include <QTest>

#include <functional>

namespace quorelle::test {

struct ShownMessage
{
    MessageBoxes::Icon icon;
    QString title;
    QString text;

    friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

// For failure messages of QCOMPARE.
inline char* toString(const ShownMessage& message)
{
    const char* icon = message.icon == MessageBoxes::Icon::Error ? "error" : "information";
    return QTest::toString(
        QStringLiteral("%1: \"%2\": \"%3\"").arg(QLatin1StringView(icon), message.title, message.text));
}

// Records each box; whileShown runs where the user would be looking at the box, for tests that
// act while one is open. With realBoxes set, each box is also shown for real, modal, and the
// test closes it as a user would.
class RecordingMessageBoxes final : public MessageBoxes
{
public:
    void show(QWidget* parent, Icon icon, const QString& title, const QString& text) override
    {
        shown.append({icon, title, text});
        if (whileShown)
            whileShown();
        if (realBoxes)
            QtMessageBoxes().show(parent, icon, title, text);
    }

    QList<ShownMessage> shown;
    std::function<void()> whileShown;
    bool realBoxes = false;
};

} // namespace quorelle::test
