#include "gui/app/TerminationSignals.h"

#include <QApplication>
#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quorelle {

namespace {

constexpr std::array handledSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the handler, which may run on any thread at any time.
std::atomic<int> writeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch a lock-free atomic");

void wakeWindowThread(int)
{
    // Nothing but a write is safe here. A full pipe already holds a wake-up.
    const int savedErrno = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(writeEnd.load(), &byte, 1);
    errno = savedErrno;
}

bool makePipe(int (&ends)[2])
{
    if (::pipe(ends) != 0)
        return false;
    for (const int end : ends) {
        // Neither the handler nor the window's thread may block on it, and no child inherits it.
        if (::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK) != 0 ||
            ::fcntl(end, F_SETFD, FD_CLOEXEC) != 0) {
            ::close(ends[0]);
            ::close(ends[1]);
            return false;
        }
    }
    return true;
}

} // namespace

struct TerminationSignals::Watch
{
    int ends[2] = {-1, -1};
    std::array<struct sigaction, handledSignals.size()> previous{};
    std::array<bool, handledSignals.size()> installed{};
    std::unique_ptr<QSocketNotifier> notifier;
    bool loopOver = false;

    void closeWindows();
};

void TerminationSignals::Watch::closeWindows()
{
    char bytes[64];
    while (::read(ends[0], bytes, sizeof bytes) > 0) {
    }
    if (loopOver)
        return;
    // Every window is asked to close, an open modal box first (its nested loop then returns),
    // then the main window, whose close stops a run under way, as File > Exit does.
    QApplication::closeAllWindows();
    // The last window's close ends the loop already; this also ends it where a window would not
    // close, since no one is left to answer it.
    QCoreApplication::exit(0);
}

TerminationSignals::TerminationSignals()
{
    auto watch = std::make_unique<Watch>();
    if (!makePipe(watch->ends))
        return; // the signals end the program as before
    writeEnd.store(watch->ends[1]);
    watch->notifier = std::make_unique<QSocketNotifier>(qintptr(watch->ends[0]), QSocketNotifier::Read);
    Watch* const w = watch.get();
    QObject::connect(watch->notifier.get(), &QSocketNotifier::activated, watch->notifier.get(),
                     [w] { w->closeWindows(); });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, watch->notifier.get(),
                     [w] { w->loopOver = true; });

    struct sigaction action = {};
    action.sa_handler = wakeWindowThread;
    sigemptyset(&action.sa_mask);
    // The interrupted calls of the other threads (the print system's) go on.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i) {
        struct sigaction& previous = watch->previous[i];
        if (::sigaction(handledSignals[i], nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        watch->installed[i] = ::sigaction(handledSignals[i], &action, nullptr) == 0;
    }
    watch_ = std::move(watch);
}

TerminationSignals::~TerminationSignals()
{
    if (!watch_)
        return;
    for (std::size_t i = 0; i < handledSignals.size(); ++i) {
        if (watch_->installed[i])
            ::sigaction(handledSignals[i], &watch_->previous[i], nullptr);
    }
    writeEnd.store(-1);
    watch_->notifier.reset();
    ::close(watch_->ends[0]);
    ::close(watch_->ends[1]);
}

} // namespace quorelle
