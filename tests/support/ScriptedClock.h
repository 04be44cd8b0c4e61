#pragma once

#include "engine/Clock.h"

#include <deque>

namespace quorelle::test {

// Reads the scripted seconds in order, then the last one for ever; counts every read.
class ScriptedClock final : public Clock
{
public:
    explicit ScriptedClock(std::deque<int> seconds = {37})
        : seconds_(std::move(seconds))
    {}

    void script(std::deque<int> seconds) { seconds_ = std::move(seconds); }

    int secondOfMinute() override
    {
        ++reads;
        const int second = seconds_.front();
        if (seconds_.size() > 1)
            seconds_.pop_front();
        return second;
    }

    int reads = 0;

private:
    std::deque<int> seconds_;
};

} // namespace quorelle::test
