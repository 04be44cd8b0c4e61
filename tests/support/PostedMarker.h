#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>

namespace quorelle::test {

// An event posted behind everything already waiting, at the lowest priority. Once it has arrived,
// the events posted before it have been handled, and so have those that they posted in turn.
class PostedMarker final : public QObject
{
public:
    PostedMarker() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority); }

    [[nodiscard]] bool waitForArrival()
    {
        return QTest::qWaitFor([this] { return arrived_; });
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        arrived_ = true;
        return true;
    }

private:
    bool arrived_ = false;
};

// True once every event posted so far has been handled: a check that something did not happen
// comes after everything that could have made it happen.
[[nodiscard]] inline bool postedEventsHandled()
{
    PostedMarker marker;
    return marker.waitForArrival();
}

} // namespace quorelle::test
