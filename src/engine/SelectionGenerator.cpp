#include "engine/SelectionGenerator.h"

#include "engine/Clock.h"
#include "engine/FixedSequenceRandom.h"
#include "numbers/NumberText.h"

namespace quorelle {

SelectionGenerator::SelectionGenerator(RandomSource& random, Clock& clock)
    : random_(random)
    , fixedSequence_(dynamic_cast<FixedSequenceRandom*>(&random))
    , clock_(clock)
{}

NumberBoxWrites SelectionGenerator::GenerateSelection(PickerState& state, bool spotOnSelected)
{
    // Include numbers that collide could never pass the distinctness test, and the repeat would
    // never end. Of two equal ones the lower position keeps its number and the other is drawn.
    std::array<bool, PositionCount> drawnInstead{};
    for (std::size_t p = 0; p < PositionCount; ++p) {
        for (std::size_t q = 0; q < p && !drawnInstead[p]; ++q) {
            drawnInstead[p] = state.IncludeNumbers[p] > 0 && !drawnInstead[q] &&
                              state.IncludeNumbers[q] == state.IncludeNumbers[p];
        }
    }

    NumberBoxWrites boxes;
    for (;;) {
        for (Position p : {L6, L5, L4, L3, L2, L1}) {
            if (drawnInstead[p])
                draw(state, p, boxes);
            else
                DrawPosition(state, p, spotOnSelected, boxes);
        }
        if (!holdsRepeat(state.CurrentNumbers))
            return boxes;
    }
}

void SelectionGenerator::DrawPosition(PickerState& state, Position p, bool spotOnSelected,
                                      NumberBoxWrites& boxes)
{
    if (state.IncludeNumbers[p] > 0) {
        state.CurrentNumbers[p] = state.IncludeNumbers[p];
        return;
    }
    if (p == L1 && spotOnSelected && spotOnCounterFits(state)) {
        state.CurrentNumbers[L1] = static_cast<std::int16_t>(state.SelectionCount);
        return;
    }
    draw(state, p, boxes);
}

bool SelectionGenerator::spotOnCounterFits(const PickerState& state)
{
    // Only a counter that is a valid number and free of the include numbers in force can stand at
    // L1; otherwise (after a switch to SPOT-ON in the middle of another run) L1 is drawn.
    if (state.SelectionCount < 1 || state.SelectionCount > HighestNumber)
        return false;
    for (Position p : {L2, L3, L4, L5, L6}) {
        if (state.IncludeNumbers[p] > 0 && state.IncludeNumbers[p] == state.SelectionCount)
            return false;
    }
    return true;
}

std::int16_t SelectionGenerator::drawnNumber(double value)
{
    // Every value of a proper source lies in [0, 1), so value * 49 lies in [0, 49): its whole part
    // is its truncation, and rounding half to even needs no range checks. This is the draw's
    // innermost step, taken up to 59 times for each number.
    const double scaled = value * Multiplier;
    if (!(scaled >= 0 && scaled < Multiplier))
        return roundToInt16(scaled).value_or(0);
    const int whole = static_cast<int>(scaled);
    const double fraction = scaled - whole;
    const bool up = (fraction > 0.5) | ((fraction == 0.5) & ((whole & 1) != 0));
    return static_cast<std::int16_t>(whole + int(up));
}

void SelectionGenerator::startPass(PickerState& state, Position p)
{
    state.DrawCounts[p] = static_cast<std::int16_t>(clock_.secondOfMinute());
    if (state.DrawCounts[p] < 1)
        state.DrawCounts[p] = FallbackPassCounts[p];
    openPasses_.push_back(state.DrawCounts[p]);
}

int SelectionGenerator::drawPass(int remaining, std::int16_t& number)
{
    if (fixedSequence_ != nullptr)
        return fixedSequencePass(*fixedSequence_, remaining, number);
    // r * 49 < 49 for a proper source, so after rounding only 0 falls outside 1 to 49; the test
    // keeps any other source's values out of the numbers too.
    while (remaining > 0) {
        number = drawnNumber(random_.next());
        if (number < 1 || number > HighestNumber)
            break;
        --remaining;
    }
    return remaining;
}

namespace {

// A value of the program's own source is k / 2^53 for the top 53 bits k of an output, and
// value * 49 rounds to 0, a rejected draw, exactly when it is at most 0.5: when 49k is at most
// 2^52. Comparing k saves converting and rounding every value of a pass but the last.
constexpr std::uint64_t highestRejected = (std::uint64_t(1) << 52) / SelectionGenerator::Multiplier;
static_assert(FixedSequenceRandom::valueOf(highestRejected << 11) * SelectionGenerator::Multiplier <= 0.5);
static_assert(FixedSequenceRandom::valueOf((highestRejected + 1) << 11) * SelectionGenerator::Multiplier >
              0.5);

} // namespace

int SelectionGenerator::fixedSequencePass(FixedSequenceRandom& source, int remaining, std::int16_t& number)
{
    if (remaining == 0)
        return 0;
    int taken = 0;
    const std::uint64_t last = source.takeUntilAtMost(remaining, highestRejected, taken);
    number = drawnNumber(FixedSequenceRandom::valueOf(last));
    const bool rejected = (last >> 11) <= highestRejected;
    return rejected ? remaining - (taken - 1) : 0; // the rejected draw is still to make
}

void SelectionGenerator::draw(PickerState& state, Position p, NumberBoxWrites& boxes)
{
    // Kept in a local while drawing: a store to the state on every value would make the compiler
    // reload the passes after each one.
    std::int16_t number = state.CurrentNumbers[p];
    openPasses_.clear();
    startPass(state, p);
    while (!openPasses_.empty()) {
        const int remaining = drawPass(openPasses_.back(), number);
        openPasses_.back() = remaining;
        if (remaining > 0) {
            startPass(state, p); // the rejected draw waits for this nested pass's result
            continue;
        }
        openPasses_.pop_back();
        if (!openPasses_.empty())
            --openPasses_.back(); // the interrupted draw now has its number
    }
    state.CurrentNumbers[p] = number;
    // Every draw writes the box; the last write, the one that shows, is the final number.
    boxes[p] = number;
}

} // namespace quorelle
