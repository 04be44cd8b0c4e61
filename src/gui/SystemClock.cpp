/*
 * Gives the seconds of the current local time, 0 to 59.
 */
#include "gui/SystemClock.h"

#include <QTime>

namespace quorelle {

int SystemClock::secondOfMinute()
{
    return QTime::currentTime().second();
}

} // namespace quorelle
