#pragma once

#include "engine/Clock.h"

namespace quorelle {

// The machine's local time, read through Qt so that it needs no platform's own calls.
class SystemClock final : public Clock
{
public:
    int secondOfMinute() override;
};

} // namespace quorelle
