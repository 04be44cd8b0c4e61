/*
 * Reduces system time to a second from 0 to 59; half a second before the epoch floors to -1,
 * giving 59.
 */
#include "engine/SystemClock.h"

#include <chrono>

namespace quorelle {

int SystemClock::secondOfMinute()
{
    using namespace std::chrono;
    const auto seconds = floor<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
    const auto second = seconds % 60;
    return int(second < 0 ? second + 60 : second); // before 1970 too
}

} // namespace quorelle
