#pragma once

#include <cstdint>

namespace quorelle {

// How workers tell the window's thread that a hand-over has news: an event file descriptor (on
// Windows an event object) that a notifier on the window's thread watches. Posting is a plain
// system call, no Qt object is touched, so a worker may post at any time, also once the notifier
// and QApplication are gone (queued Qt calls would need the receiver's thread data alive). The
// workers and the printer share one signal, and it closes with the last of them, so a late post
// never reaches a descriptor opened again for something else.
class HandOverSignal
{
public:
    HandOverSignal();
    ~HandOverSignal();
    HandOverSignal(const HandOverSignal&) = delete;
    HandOverSignal& operator=(const HandOverSignal&) = delete;

    // False where the system gave none.
    bool valid() const;
    // The descriptor, or the event object's handle, for the notifier.
    std::intptr_t native() const { return native_; }
    // Any thread.
    void post();
    // The window's thread, before it looks for news.
    void clear();

private:
    std::intptr_t native_;
};

} // namespace quorelle
