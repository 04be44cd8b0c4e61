#pragma once

#include "engine/PickerState.h"
#include "numbers/Position.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorelle {

class Clock;
class FixedSequenceRandom;
class RandomSource;

// What the draws of one call wrote into each number box: the last number written, or nothing
// when no draw touched that box. Only the last write of a call can ever be seen on screen.
using NumberBoxWrites = std::array<std::optional<std::int16_t>, PositionCount>;

// Draws selections of six different numbers from 1 to 49. A draw reads the clock's second, takes
// that many values from the generator and keeps the last one.
class SelectionGenerator
{
public:
    SelectionGenerator(RandomSource& random, Clock& clock);

    // Fills state.CurrentNumbers with six different numbers, drawing L6 first and L1 last and
    // repeating the whole set until no two are equal.
    NumberBoxWrites GenerateSelection(PickerState& state, bool spotOnSelected);

    // One position: its include number if set, else the counter at L1 while SPOT-ON is selected
    // (when the counter lies in 1 to 49 and no include number at L2 to L6 holds it), else a draw,
    // which also updates state.DrawCounts[p] and the box write of p.
    void DrawPosition(PickerState& state, Position p, bool spotOnSelected, NumberBoxWrites& boxes);

    static constexpr int Multiplier = 49;
    static constexpr int HighestNumber = 49;
    // Pass counts for a clock that reads second 0: seven per position from this one to L6.
    static constexpr std::array<std::int16_t, PositionCount> FallbackPassCounts{42, 35, 28, 21, 14, 7};

private:
    static bool spotOnCounterFits(const PickerState& state);
    // A value of the generator, times 49 and rounded half to even: 0 to 49.
    static std::int16_t drawnNumber(double value);
    void draw(PickerState& state, Position p, NumberBoxWrites& boxes);
    // The rest of the innermost pass: draws until `remaining` values are taken or one is rejected
    // (its number outside 1 to 49), leaving the last number drawn in `number`. Gives the draws
    // still to make, 0 when the pass is done.
    int drawPass(int remaining, std::int16_t& number);
    static int fixedSequencePass(FixedSequenceRandom& source, int remaining, std::int16_t& number);
    void startPass(PickerState& state, Position p);

    RandomSource& random_;
    // The same source when it is the program's own: its values are drawn without a virtual call,
    // as a long run takes up to a few hundred of them for each number.
    FixedSequenceRandom* fixedSequence_;
    Clock& clock_;
    // Draws still to make by each pass under way at one position: a rejected draw opens a nested
    // pass on top. Kept as a member so its storage is reused from one draw to the next.
    std::vector<int> openPasses_;
};

} // namespace quorelle
