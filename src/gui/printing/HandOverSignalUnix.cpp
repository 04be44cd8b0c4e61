/*
 * Signals through an eventfd counter: each post adds one, and a single clear reads the whole total
 * back to zero.
 */
#include "gui/printing/HandOverSignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

namespace quorelle {

HandOverSignal::HandOverSignal()
    : native_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{}

HandOverSignal::~HandOverSignal()
{
    if (valid())
        ::close(int(native_));
}

bool HandOverSignal::valid() const
{
    return native_ >= 0;
}

void HandOverSignal::post()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(int(native_), &one, sizeof one);
}

void HandOverSignal::clear()
{
    std::uint64_t count = 0;
    // With the counter at zero, the non-blocking read fails at once instead of waiting.
    [[maybe_unused]] const ssize_t read = ::read(int(native_), &count, sizeof count);
}

} // namespace quorelle
