#pragma once

namespace quorelle {

// How workers tell the window's thread that a hand-over has news: an event file descriptor that a
// socket notifier on the window's thread watches. Posting is a plain write to that descriptor, no
// Qt object is touched, so a worker may post at any time, also once the notifier and QApplication
// are gone (queued Qt calls would need the receiver's thread data alive). The workers and the
// printer share one signal, and the descriptor closes with the last of them, so a late post never
// reaches a descriptor opened again for something else.
class HandOverSignal
{
public:
    HandOverSignal();
    ~HandOverSignal();
    HandOverSignal(const HandOverSignal&) = delete;
    HandOverSignal& operator=(const HandOverSignal&) = delete;

    // -1 where the system gave none.
    int descriptor() const { return descriptor_; }
    // Any thread.
    void post();
    // The window's thread, before it looks for news.
    void clear();

private:
    int descriptor_ = -1;
};

} // namespace quorelle
