#pragma once

#include "engine/Clock.h"

namespace quorelle {

// The machine's clock. The second of the minute is the seconds since the epoch modulo 60: the
// same second as local time in every time zone in use, whose offsets from UTC are whole
// minutes, read without looking up the time zone (with TZ unset, glibc checks the system's zone
// file again at every local-time read).
class SystemClock final : public Clock
{
public:
    int secondOfMinute() override;
};

} // namespace quorelle
