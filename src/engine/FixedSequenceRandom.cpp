#include "engine/FixedSequenceRandom.h"

#include <algorithm>

namespace quorelle {

namespace {

constexpr std::size_t shift = 156; // the twister's middle word
constexpr std::uint64_t upperBits = ~std::uint64_t(0) << 31;
constexpr std::uint64_t lowerBits = ~upperBits;
constexpr std::uint64_t twistMatrix = 0xB5026F5AA96619E9ULL;

constexpr std::uint64_t twisted(std::uint64_t word, std::uint64_t next, std::uint64_t far)
{
    const std::uint64_t y = (word & upperBits) | (next & lowerBits);
    // A mask instead of a branch on the low bit, so the loops vectorize.
    return far ^ (y >> 1) ^ ((0 - (y & 1)) & twistMatrix);
}

constexpr std::uint64_t tempered(std::uint64_t z)
{
    z ^= (z >> 29) & 0x5555555555555555ULL;
    z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
    z ^= (z << 37) & 0xFFF7EEE000000000ULL;
    return z ^ (z >> 43);
}

} // namespace

FixedSequenceRandom::FixedSequenceRandom()
{
    // The standard's default seed, 5489, spread over the state.
    state_[0] = 5489;
    for (std::size_t i = 1; i < stateSize; ++i)
        state_[i] = 6364136223846793005ULL * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
}

void FixedSequenceRandom::refill()
{
    // In the first half every word read lies ahead of the words written, in the second every
    // word read ahead of its position is still unwritten: no step waits for the one before. The
    // last word twists with the new first one, kept once more past the end so that the second
    // half is one loop as long as the first.
    for (std::size_t k = 0; k < stateSize - shift; ++k)
        state_[k] = twisted(state_[k], state_[k + 1], state_[k + shift]);
    state_[stateSize] = state_[0];
    for (std::size_t k = stateSize - shift; k < stateSize; ++k)
        state_[k] = twisted(state_[k], state_[k + 1], state_[k + shift - stateSize]);
    for (std::size_t k = 0; k < stateSize; ++k)
        outputs_[k] = tempered(state_[k]);
    next_ = 0;
    ++refills_;
}

std::uint64_t FixedSequenceRandom::takeUntilAtMost(int count, std::uint64_t stopAtOrBelow, int& taken)
{
    taken = 0;
    std::uint64_t last = 0;
    while (taken < count) {
        if (next_ == stateSize)
            refill();
        const std::size_t end = std::min(stateSize, next_ + std::size_t(count - taken));
        std::size_t at = next_;
        while (at < end && (outputs_[at] >> 11) > stopAtOrBelow)
            ++at;
        const std::size_t through = at < end ? at + 1 : end;
        taken += int(through - next_);
        last = outputs_[through - 1];
        next_ = through;
        if (at < end)
            break;
    }
    return last;
}

} // namespace quorelle
