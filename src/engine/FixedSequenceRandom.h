#pragma once

#include "engine/RandomSource.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorelle {

// Never seeded: every run of the program, on every platform, meets the same sequence, the
// output of the 64-bit Mersenne Twister (mt19937_64) from its default state, which the C++
// standard fixes. The top 53 bits of each output make the value exactly.
//
// Written out here rather than taken from <random>: a long run draws up to a million values,
// and producing a whole state's worth of outputs at once, in loops the compiler can vectorize,
// takes well under half the time of the library's engine.
class FixedSequenceRandom final : public RandomSource
{
public:
    FixedSequenceRandom();

    // In the header, so that a caller that knows it holds this source draws without a call.
    double next() override { return valueOf(nextBits()); }

    // The next output, all 64 bits.
    std::uint64_t nextBits()
    {
        if (next_ == stateSize)
            refill();
        return outputs_[next_++];
    }

    // Takes outputs until `count` are taken or one has its top 53 bits at most `stopAtOrBelow`,
    // which is taken too and ends it. Gives the last output taken, and in `taken` how many.
    // The same outputs as that many calls of nextBits(), looked through a block at a time.
    std::uint64_t takeUntilAtMost(int count, std::uint64_t stopAtOrBelow, int& taken);

    // How many outputs have been taken so far.
    std::uint64_t taken() const { return refills_ * stateSize - (stateSize - next_); }

    // The value an output stands for.
    static constexpr double valueOf(std::uint64_t bits) { return double(bits >> 11) * 0x1.0p-53; }

private:
    void refill();

    static constexpr std::size_t stateSize = 312;

    std::array<std::uint64_t, stateSize + 1> state_;
    std::array<std::uint64_t, stateSize> outputs_{};
    std::size_t next_ = stateSize;
    std::uint64_t refills_ = 0;
};

} // namespace quorelle
