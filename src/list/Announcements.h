#pragma once

#include <string>

namespace quorelle {

// Speaks a result that shows nowhere else (no box, no change where the focus is) to the user of a
// screen reader. Tests put a recording one in its place.
class Announcements
{
public:
    virtual ~Announcements() = default;
    virtual void announce(const std::string& text) = 0;
};

} // namespace quorelle
