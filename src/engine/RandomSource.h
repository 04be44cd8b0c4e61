#pragma once

#include <random>

namespace quorelle {

// Uniform values r with 0 <= r < 1, one per call.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// Never seeded: every run of the program, on every platform, meets the same sequence. The
// 64-bit Mersenne Twister's output for its default state is fixed by the C++ standard, and the
// top 53 bits of each output make the double exactly, without the library's own conversion.
class FixedSequenceRandom final : public RandomSource
{
public:
    // In the header, so that a caller that knows it holds this source draws without a call.
    double next() override { return double(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

} // namespace quorelle
