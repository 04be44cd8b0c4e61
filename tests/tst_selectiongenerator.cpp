/*
 * Checks how SelectionGenerator turns clock seconds and random values into six different numbers
 * from 1 to 49. DrawPosition reads the clock once to fix the length of a pass, takes that many
 * random values and keeps the last; a value that rounds to 0 starts a nested pass with a clock
 * reading of its own. GenerateSelection goes from L6 to L1, leaves fixed positions alone and
 * starts over when a number repeats. The scripted clock and random source count what is taken from
 * them, so the tests can check the cost of a draw as well as its result. The last tests compare
 * FixedSequenceRandom with the standard library's engine and with the generator's path through the
 * plain interface.
 */
#include "engine/FixedSequenceRandom.h"
#include "engine/SelectionGenerator.h"
#include "support/ScriptedClock.h"
#include "support/ScriptedRandom.h"
#include "support/SelectionChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace quorelle;
using namespace quorelle::test;
using quorelle::test::valueFor;

namespace {

// Wraps a number the way a box write holds it. A position that was not written is an empty
// optional, so it never compares equal to this.
std::optional<std::int16_t> written(std::int16_t number)
{
    return number;
}

} // namespace

TEST(SelectionGenerator, PassCountFollowsTheClock)
{
    struct Row
    {
        std::string name;
        Position position;
        int second;
        // The length of the pass, which is also the number of random values it takes.
        int draws;
    };
    std::vector<Row> rows;
    // Written out rather than taken from the generator, so a wrong constant there shows up here.
    const std::array<int, PositionCount> fallback{42, 35, 28, 21, 14, 7};
    // Positions count from 0, hence p + 1 in the names. The fallback falls by 7 with each
    // position: 42 at L1, 28 at L3, 7 at L6.
    for (Position p : AllPositions) {
        std::string at = "L";
        at += std::to_string(p + 1);
        rows.push_back({"second 0 uses the fallback count at " + at, p, 0, fallback[p]});
        rows.push_back({"second 37 makes 37 draws at " + at, p, 37, 37});
    }
    rows.push_back({"second 1 makes one draw", L4, 1, 1});
    rows.push_back({"second 59 makes 59 draws", L1, 59, 59});

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedClock clock({row.second});
        // Exactly as many values as the pass should take, each of which gives 5; random.taken
        // shows a pass that is too short or too long.
        ScriptedRandom random(std::deque<double>(static_cast<std::size_t>(row.draws), valueFor(5)));
        SelectionGenerator generator(random, clock);
        PickerState state;
        NumberBoxWrites boxes;
        const Position p = row.position;

        generator.DrawPosition(state, p, false, boxes);

        EXPECT_EQ(random.taken, row.draws);
        // One reading per pass, not per draw: 37 draws still read the clock once.
        EXPECT_EQ(clock.reads, 1);
        EXPECT_EQ(state.DrawCounts[p], row.draws);
        EXPECT_EQ(state.CurrentNumbers[p], 5);
        EXPECT_EQ(boxes[p], written(5));
    }
}

TEST(SelectionGenerator, DrawKeepsTheLastValue)
{
    struct Row
    {
        std::string name;
        std::deque<int> seconds;
        std::deque<double> values;
        int number;
        // The length of the pass started last, since a nested pass overwrites the count of the one
        // around it.
        int drawCount;
        // Counts the values of all passes together, rejected ones included.
        int valuesTaken;
        int clockReads;
    };
    // The single draw of the outer pass gives 0, then a nested pass at second 0 makes the 42
    // fallback draws of L1: 43 values in all, with a draw count of 42.
    std::deque<double> zeroThenEights(42, valueFor(8));
    zeroThenEights.push_front(0.0);
    // A value r becomes r * 49 rounded to the nearest whole number, so 48.75 gives 49, 0.51 gives
    // 1, and 0.001 gives 0.049, which rounds to 0 and is rejected. A rejected draw still uses up
    // its turn in the pass. With seconds 2, 1, 4 the outer pass draws 0, the nested pass of one
    // draws 0 too, the innermost takes 7, 8, 9, 11, and the outer pass ends with its second draw,
    // 12: seven values and three readings.
    const std::vector<Row> rows{
        {"last of three draws", {3}, {valueFor(3), valueFor(9), valueFor(17)}, 17, 3, 3, 1},
        {"product above 48.5 gives 49", {1}, {48.75 / 49.0}, 49, 1, 1, 1},
        {"product just above 0.5 gives 1", {1}, {0.51 / 49.0}, 1, 1, 1, 1},
        // Pass of 3: 10, then 0 is rejected and a nested pass of 2 gives 20, 30; the outer pass
        // then makes its last draw.
        {"rejected 0 mid-pass: nested pass, then the outer pass goes on",
         {3, 2},
         {valueFor(10), 0.0, valueFor(20), valueFor(30), valueFor(40)},
         40,
         2,
         5,
         2},
        {"rejected 0 on the last draw: the nested pass decides",
         {2, 3},
         {valueFor(10), 0.001, valueFor(20), valueFor(30), valueFor(44)},
         44,
         3,
         5,
         2},
        {"nested pass inside a nested pass",
         {2, 1, 4},
         {0.0, 0.0, valueFor(7), valueFor(8), valueFor(9), valueFor(11), valueFor(12)},
         12,
         4,
         7,
         3},
        {"nested pass at second 0 uses the fallback count", {1, 0}, zeroThenEights, 8, 42, 43, 2},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedClock clock(row.seconds);
        ScriptedRandom random(row.values);
        SelectionGenerator generator(random, clock);
        PickerState state;
        NumberBoxWrites boxes;

        generator.DrawPosition(state, L1, false, boxes);

        EXPECT_EQ(state.CurrentNumbers[L1], row.number);
        EXPECT_EQ(boxes[L1], written(state.CurrentNumbers[L1]));
        EXPECT_EQ(state.DrawCounts[L1], row.drawCount);
        EXPECT_EQ(random.taken, row.valuesTaken);
        EXPECT_EQ(clock.reads, row.clockReads);
    }
}

TEST(SelectionGenerator, PositionsAreDrawnFromL6ToL1)
{
    // A single scripted second serves every reading, so each position makes one draw and the six
    // values land one to a position.
    ScriptedClock clock({1});
    ScriptedRandom random({valueFor(1), valueFor(2), valueFor(3), valueFor(4), valueFor(5), valueFor(6)});
    SelectionGenerator generator(random, clock);
    PickerState state;

    const NumberBoxWrites boxes = generator.GenerateSelection(state, false);

    // The values were scripted as 1 to 6, so L6, drawn first, holds 1 and L1, drawn last, holds 6.
    EXPECT_EQ(state.CurrentNumbers, (Selection{6, 5, 4, 3, 2, 1}));
    for (Position p : AllPositions)
        EXPECT_EQ(boxes[p], written(state.CurrentNumbers[p])) << "at L" << p + 1;
    EXPECT_EQ(random.taken, 6);
}

TEST(SelectionGenerator, FixedPositions)
{
    struct Row
    {
        std::string name;
        Selection includes;
        bool spotOn;
        int selectionCount;
        Selection fixed; // 0: drawn
    };
    // An include number counts when it is above 0, and the SPOT-ON counter when it is from 1 to
    // 49. Where two include numbers are equal, the lower position keeps its number: with 12 at L2
    // and L5, L5 is drawn. The counter gives way to any include number: with counter 12 and 12 at
    // L3, L1 is drawn although it is the lower position.
    const Row rows[] = {
        {"six include numbers are taken as they are", {7, 3, 49, 18, 26, 1}, false, 5, {7, 3, 49, 18, 26, 1}},
        {"SPOT-ON takes the counter at L1", {}, true, 1, {1, 0, 0, 0, 0, 0}},
        {"SPOT-ON at selection 49", {}, true, 49, {49, 0, 0, 0, 0, 0}},
        {"an include number at L1 wins over SPOT-ON", {12, 0, 0, 0, 0, 0}, true, 3, {12, 0, 0, 0, 0, 0}},
        {"negative include numbers are unset", {-3, 0, -1, 0, 0, 8}, false, 1, {0, 0, 0, 0, 0, 8}},
        {"SPOT-ON fixes only L1", {0, 0, 0, 0, 0, 40}, true, 2, {2, 0, 0, 0, 0, 40}},
        {"SPOT-ON counter above 49 is drawn", {}, true, 50, {}},
        {"SPOT-ON counter 0 is drawn", {}, true, 0, {}},
        // Fixed numbers that collide could never give six different ones: a hang here ends in
        // the test's time limit.
        {"of two equal include numbers the lower position keeps its number",
         {0, 12, 0, 0, 12, 0},
         false,
         1,
         {0, 12, 0, 0, 0, 0}},
        {"six include numbers, two equal", {1, 2, 3, 4, 5, 5}, false, 1, {1, 2, 3, 4, 5, 0}},
        {"SPOT-ON counter equal to an include number: L1 is drawn",
         {0, 0, 12, 0, 0, 0},
         true,
         12,
         {0, 0, 12, 0, 0, 0}},
        {"three equal include numbers", {9, 0, 9, 0, 9, 0}, false, 1, {9, 0, 0, 0, 0, 0}},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedClock clock({13});
        // Nothing is scripted, so drawn positions get values of the fixed sequence; the rows
        // therefore check them by rule and not by number.
        ScriptedRandom random;
        SelectionGenerator generator(random, clock);
        PickerState state;
        state.IncludeNumbers = row.includes;
        state.SelectionCount = row.selectionCount;
        // A marker that differs from the 13 the clock gives, so an untouched count can be told
        // from one written by a pass.
        state.DrawCounts = {9, 9, 9, 9, 9, 9};

        const NumberBoxWrites boxes = generator.GenerateSelection(state, row.spotOn);

        // Holds for every row, so a drawn position must also avoid the numbers of the fixed ones.
        EXPECT_TRUE(sixDifferentFrom1To49(state.CurrentNumbers))
            << testing::PrintToString(state.CurrentNumbers);
        int drawn = 0;
        for (Position p : AllPositions) {
            SCOPED_TRACE("at L" + std::to_string(p + 1));
            if (row.fixed[p] != 0) {
                EXPECT_EQ(state.CurrentNumbers[p], row.fixed[p]);
                EXPECT_FALSE(boxes[p].has_value()) << "a fixed position's box keeps its text";
                EXPECT_EQ(state.DrawCounts[p], 9);
            } else {
                ++drawn;
                EXPECT_EQ(boxes[p], written(state.CurrentNumbers[p]));
                EXPECT_EQ(state.DrawCounts[p], 13);
            }
        }
        // With all six positions fixed, the generator must not touch the clock or the random
        // source at all.
        if (drawn == 0) {
            EXPECT_EQ(clock.reads, 0);
            EXPECT_EQ(random.taken, 0);
        }
    }
}

TEST(SelectionGenerator, RepeatRedrawsOnlyTheFreePosition)
{
    // L6 first draws 3, which L3 already holds, so the whole set is handled again.
    ScriptedClock clock({1});
    ScriptedRandom random({valueFor(3), valueFor(9)});
    SelectionGenerator generator(random, clock);
    PickerState state;
    state.IncludeNumbers = {1, 2, 3, 4, 5, 0};

    const NumberBoxWrites boxes = generator.GenerateSelection(state, false);

    EXPECT_EQ(state.CurrentNumbers, (Selection{1, 2, 3, 4, 5, 9}));
    EXPECT_EQ(boxes[L6], written(9));
    // Handling the set again costs only L6 a new draw: one value and one clock reading for the 3,
    // one of each for the 9. The five include numbers take nothing.
    EXPECT_EQ(random.taken, 2);
    EXPECT_EQ(clock.reads, 2);
}

TEST(SelectionGenerator, SelectionsAreAlwaysSixDifferentNumbers)
{
    // Cycling through seconds 0 to 59 brings in the fallback counts as well as every other pass
    // length.
    std::deque<int> seconds;
    for (int i = 0; i < 20000; ++i)
        seconds.push_back(i % 60);
    ScriptedClock clock(seconds);
    FixedSequenceRandom random;
    SelectionGenerator generator(random, clock);
    PickerState state;

    // Stops at the first bad selection: the ones after it would only repeat the report.
    for (int i = 0; i < 5000; ++i) {
        const NumberBoxWrites boxes = generator.GenerateSelection(state, false);
        ASSERT_TRUE(sixDifferentFrom1To49(state.CurrentNumbers))
            << "selection " << i << ": " << testing::PrintToString(state.CurrentNumbers);
        for (Position p : AllPositions)
            ASSERT_EQ(boxes[p], written(state.CurrentNumbers[p])) << "selection " << i << " at L" << p + 1;
    }
}

TEST(SelectionGenerator, FortyNineComesUpHalfAsOften)
{
    // Second 1 makes a pass of one draw, so the counts reflect single values and not the last of
    // many.
    ScriptedClock clock({1});
    // The sequence is the same on every run, so the tolerances below pass or fail the same way
    // each time.
    FixedSequenceRandom random;
    SelectionGenerator generator(random, clock);
    PickerState state;
    NumberBoxWrites boxes;

    std::array<int, 50> counts{};
    const int draws = 485000;
    for (int i = 0; i < draws; ++i) {
        generator.DrawPosition(state, L2, false, boxes);
        // at(): a number outside 0 to 49 fails the test instead of writing past the counts.
        ++counts.at(static_cast<std::size_t>(state.CurrentNumbers[L2]));
    }
    // A draw of 0 is replaced by its nested pass and never reaches the state.
    EXPECT_EQ(counts[0], 0);
    // 1 to 48 each cover a unit of the product r * 49, and 49 half of one: 48.5 units in all.
    const double unit = draws / 48.5;
    for (std::size_t n = 1; n <= 48; ++n)
        EXPECT_LT(std::abs(counts[n] - unit), 0.05 * unit) << "number " << n << " came up " << counts[n];
    EXPECT_LT(std::abs(counts[49] - unit / 2), 0.05 * unit / 2) << "49 came up " << counts[49];
}

TEST(SelectionGenerator, FixedSequenceIsTheStandardOne)
{
    // The C++ standard fixes the 10000th output of a default-constructed mt19937_64.
    FixedSequenceRandom random;
    double value = 0;
    for (int i = 0; i < 10000; ++i) {
        value = random.next();
        ASSERT_GE(value, 0.0) << "value " << i;
        ASSERT_LT(value, 1.0) << "value " << i;
    }
    // Shifting right by 11 keeps the top 53 of 64 bits, as many as a double holds exactly, and the
    // factor 2^-53 brings them into the range from 0 up to but not including 1. No rounding takes
    // place, so the values can be compared for equality.
    EXPECT_EQ(value, static_cast<double>(9981545732273789042ULL >> 11) * 0x1.0p-53);
}

TEST(SelectionGenerator, FixedSequenceIsTheLibrarysEngine)
{
    // Over many refills of its state, output for output, and each value the top 53 bits.
    FixedSequenceRandom own;
    FixedSequenceRandom values;
    std::mt19937_64 library;
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t expected = library();
        ASSERT_EQ(own.nextBits(), expected) << "output " << i;
        // The divisor is 2^53, the same scaling as the factor in the test above.
        ASSERT_EQ(values.next(), double(expected >> 11) / 9007199254740992.0) << "value " << i;
    }
    EXPECT_EQ(own.taken(), 200000U);
    EXPECT_EQ(values.taken(), 200000U);
}

TEST(SelectionGenerator, TheProgramsOwnSourceDrawsAsAnyOther)
{
    // The generator draws from its own fixed sequence on a path of its own; the same values
    // through the plain interface must give the same selections and take as many values.
    std::deque<int> seconds;
    for (int i = 0; i < 40000; ++i)
        seconds.push_back(i % 60);
    // Each generator needs its own clock, since a shared one would deal its seconds out between
    // the two.
    ScriptedClock ownClock(seconds);
    ScriptedClock otherClock(seconds);
    FixedSequenceRandom own;
    ScriptedRandom other; // nothing scripted: the same fixed sequence, through next() alone
    SelectionGenerator ownGenerator(own, ownClock);
    SelectionGenerator otherGenerator(other, otherClock);
    PickerState ownState;
    PickerState otherState;

    for (int i = 0; i < 3000; ++i) {
        const NumberBoxWrites ownBoxes = ownGenerator.GenerateSelection(ownState, false);
        const NumberBoxWrites otherBoxes = otherGenerator.GenerateSelection(otherState, false);
        ASSERT_EQ(ownState.CurrentNumbers, otherState.CurrentNumbers) << "selection " << i;
        // Equal draw counts show that the passes had the same lengths, which equal numbers alone
        // would not prove.
        ASSERT_EQ(ownState.DrawCounts, otherState.DrawCounts) << "selection " << i;
        ASSERT_EQ(ownBoxes, otherBoxes) << "selection " << i;
    }
    EXPECT_EQ(ownClock.reads, otherClock.reads);
    EXPECT_EQ(own.taken(), std::uint64_t(other.taken));
    // One more value from each source shows that both stand at the same point of the sequence
    // after the run.
    EXPECT_EQ(own.next(), other.next()) << "both took the same number of values";
}
