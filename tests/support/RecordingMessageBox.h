#pragma once

#include "gui/mainwindow/QtMessageBox.h"
#include "gui/text/QtText.h"
#include "numbers/MessageBox.h"

#include <QList>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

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
// window, and the test closes it as a user would, or the program does. A box's id is its place in
// shown, from 1.
class RecordingMessageBox final : public MessageBox
{
public:
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text) override
    {
        shown.append({icon, qtext(title), qtext(text)});
        const MessageId id = MessageId(shown.size());
        if (whileShown)
            whileShown();
        if (realBoxes) {
            if (!real)
                real = std::make_unique<QtMessageBox>(window);
            realIds[id] = real->nextMessageId();
            real->showMessage(icon, title, text);
        }
    }
    MessageId nextMessageId() const override { return MessageId(shown.size()) + 1; }
    void closeMessage(MessageId id) override
    {
        closed.append(shown.at(qsizetype(id) - 1));
        if (const auto r = realIds.find(id); r != realIds.end())
            real->closeMessage(r->second);
    }

    QList<ShownMessage> shown;
    QList<ShownMessage> closed; // the boxes closed by the program, in order
    std::function<void()> whileShown;
    bool realBoxes = false;
    QWidget* window = nullptr; // the real boxes' parent

private:
    std::unique_ptr<QtMessageBox> real;
    std::map<MessageId, MessageId> realIds; // the real box of each box shown
};

} // namespace quorelle::test
