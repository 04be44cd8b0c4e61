/*
 * Carries wake-ups over an eventfd, whose kernel counter gathers posts until a clear.
 */
#include "gui/printing/HandOverSignal.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace quorelle {

HandOverSignal::HandOverSignal()
    : descriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{}

HandOverSignal::~HandOverSignal()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void HandOverSignal::post()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(descriptor_, &one, sizeof one);
}

void HandOverSignal::clear()
{
    std::uint64_t count = 0;
    // One read empties the counter, so three posts need one clear; at zero it fails instead of
    // blocking.
    [[maybe_unused]] const ssize_t read = ::read(descriptor_, &count, sizeof count);
}

} // namespace quorelle
