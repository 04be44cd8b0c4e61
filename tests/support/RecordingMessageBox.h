#pragma once

#include "gui/mainwindow/QtMessageBox.h"
#include "gui/text/QtText.h"
#include "numbers/MessageBox.h"

#include <QList>
#include <QTest>

#include <functional>

namespace quorelle::test {

struct ShownMessage
{
    MessageIcon icon;
    QString title;
    QString text;

    friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

// For failure messages of QCOMPARE.
inline char* toString(const ShownMessage& message)
{
    const char* icon = message.icon == MessageIcon::Error ? "error" : "information";
    return QTest::toString(
        QStringLiteral("%1: \"%2\": \"%3\"").arg(QLatin1StringView(icon), message.title, message.text));
}

// Records each box; whileShown runs where the user would be looking at the box, for tests that
// act while one is open. With realBoxes set, each box is also shown for real, modal, over the
// window, and the test closes it as a user would.
class RecordingMessageBox final : public MessageBox
{
public:
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text) override
    {
        shown.append({icon, qtext(title), qtext(text)});
        if (whileShown)
            whileShown();
        if (realBoxes)
            QtMessageBox(window).showMessage(icon, title, text);
    }

    QList<ShownMessage> shown;
    std::function<void()> whileShown;
    bool realBoxes = false;
    QWidget* window = nullptr; // the real boxes' parent
};

} // namespace quorelle::test
