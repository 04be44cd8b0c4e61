/*
 * Signals through an unnamed event whose handle is kept as an integer; posts made before a wait
 * collapse into one.
 */
#include "gui/printing/HandOverSignal.h"

#include <windows.h>

namespace quorelle {

namespace {

HANDLE handle(std::intptr_t native)
{
    return reinterpret_cast<HANDLE>(native);
}

} // namespace

// Auto-reset: the notifier's wait takes the post back.
HandOverSignal::HandOverSignal()
    : native_(reinterpret_cast<std::intptr_t>(::CreateEventW(nullptr, FALSE, FALSE, nullptr)))
{}

HandOverSignal::~HandOverSignal()
{
    if (valid())
        ::CloseHandle(handle(native_));
}

bool HandOverSignal::valid() const
{
    // CreateEventW reports failure as null, not as INVALID_HANDLE_VALUE, so zero marks the failed
    // case.
    return native_ != 0;
}

void HandOverSignal::post()
{
    ::SetEvent(handle(native_));
}

void HandOverSignal::clear()
{
    ::ResetEvent(handle(native_));
}

} // namespace quorelle
