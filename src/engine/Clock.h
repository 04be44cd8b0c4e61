#pragma once

namespace quorelle {

class Clock
{
public:
    virtual ~Clock() = default;
    // The second of the current minute, 0 to 59, local time.
    virtual int secondOfMinute() = 0;
};

} // namespace quorelle
