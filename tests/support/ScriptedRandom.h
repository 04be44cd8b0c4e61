#pragma once

#include "engine/FixedSequenceRandom.h"

#include <deque>

namespace quorelle::test {

// Gives the scripted values in order; once they run out, the program's own fixed sequence
// carries on. Counts every value taken.
class ScriptedRandom final : public RandomSource
{
public:
    explicit ScriptedRandom(std::deque<double> values = {})
        : values_(std::move(values))
    {}

    void script(std::deque<double> values) { values_ = std::move(values); }

    double next() override
    {
        ++taken;
        if (values_.empty())
            return fallback_.next();
        const double value = values_.front();
        values_.pop_front();
        return value;
    }

    int taken = 0;

private:
    std::deque<double> values_;
    FixedSequenceRandom fallback_;
};

// The generator value whose product with 49 rounds to number (1 to 49).
inline double valueFor(int number)
{
    return number == 49 ? 48.75 / 49.0 : double(number) / 49.0;
}

} // namespace quorelle::test
