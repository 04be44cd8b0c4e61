#pragma once

#include <memory>

namespace quorelle {

// SIGTERM (what a session's end sends), SIGINT and SIGHUP close the program's windows, a message
// box among them, as File > Exit closes the main window, and end the application's event loop,
// instead of killing the process where it stands: what main does after the loop (finishing a list
// still being handed over to the print system) still runs, and the program ends with status 0. A
// signal that was ignored when the program started (as nohup leaves SIGHUP) stays ignored. Once
// the loop is over, the signals are taken and dropped while this lives, so a repeated one does not
// cut that finish short. On Windows, which has none of these signals, it does nothing.
class TerminationSignals
{
public:
    // One at a time, on the window's thread, once the application exists.
    TerminationSignals();
    // The signals are handled as before again.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_; // null where nothing is handled
};

} // namespace quorelle
