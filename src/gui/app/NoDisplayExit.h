#pragma once

#include <QtGlobal>

namespace quorelle {

// While it lives (around the application's construction), a platform that cannot be opened ends
// the program with one line that says so and how to run it, and status 1, instead of Qt's abort.
class NoDisplayExit
{
public:
    NoDisplayExit();
    ~NoDisplayExit();
    NoDisplayExit(const NoDisplayExit&) = delete;
    NoDisplayExit& operator=(const NoDisplayExit&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace quorelle
