#pragma once

#include <QObject>
#include <QSet>

namespace quorelle {

// Remembers, for each key, whether its last press came while one of the program's message boxes
// was open. Such a press went to the box; the release that follows it, once the box has closed,
// lands in whatever control has the focus then, and must not count as typed there.
class MessageKeyTracker : public QObject
{
    Q_OBJECT

public:
    explicit MessageKeyTracker(QObject* parent);

    void boxOpened() { ++openBoxes_; }
    void boxClosed() { --openBoxes_; }

    bool lastPressWentToBox(int key) const { return pressedInBox_.contains(key); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int openBoxes_ = 0;
    QSet<int> pressedInBox_;
};

} // namespace quorelle
