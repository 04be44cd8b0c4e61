/*
 * Drives the picker against a fake window with scripted random numbers and a scripted clock, and
 * checks the list lines, messages, boxes, cost and state it leaves behind. A Session joins picker,
 * budget calculator and window, with the calculator working on the picker's own state. Tests
 * choose an option first, then adjust the window or the state, then call start or a single
 * operation, because choosing an option resets the include row. To act in the middle of a run they
 * use the window's hook that is called around each selection. Tests without scripted numbers check
 * the form of the lines by reading them back.
 */
#include "calculator/BudgetCalculator.h"
#include "engine/Picker.h"
#include "support/FakeWindow.h"
#include "support/ScriptedClock.h"
#include "support/ScriptedRandom.h"
#include "support/SelectionChecks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace quorelle;
using namespace quorelle::test;

namespace {

// These texts are compared with what the window recorded, so a change of wording in the picker has
// to be made here as well.
const ShownMessage zeroValues = refusal("Value not allowed", "Lotto do not except 0 values.");
const ShownMessage higherThan49 = refusal("Value not allowed", "Lotto do not except numbers higher than 49.");
// Covers unreadable or empty text as well as readable numbers that are negative or have a
// fraction.
const ShownMessage wholeNumbers =
    refusal("Value not allowed", "Lotto only accepts whole numbers from 1 to 49.");
// Used for the six own numbers and for the include numbers alike.
const ShownMessage sameNumbers =
    refusal("Double Selection", "You selected two of the same numbers, reselect.");
// Shown when Start finds the counter at 999 or more. It does not end the Start: the picker resets
// and then goes on in the chosen mode.
const ShownMessage limitReached = notice("Maximum", "999 is the maximum selection.");
// Shown when a run would need a selection beyond number 1000. It takes the place of the usual
// finishing message.
const ShownMessage listFull = notice("Maximum", "1000 is the maximum selection.");
const ShownMessage spotOnDone =
    notice("Finished Selection", "Lotto sellected 49 sets with level one SPOT-ON for you.");
// Answers an amount such as 3000000 typed into the window; the amount then reads 10 again.
const ShownMessage amountTooHigh = refusal("Maximum Selections", "2,000,000 is the maximum selections");

// The amount is the one in force when the run ends, not a count of the lines. A run of 10 that is
// reset after three selections leaves 7 lines and still reports 10.
ShownMessage runDone(int amount)
{
    return notice("Finished Selection", "Lotto sellected " + std::to_string(amount) + " sets for you.");
}

// "00" means unset. In the include boxes it leaves the position to the draw, while as an own
// number it counts as 0 and is refused.
const BoxTexts emptyBoxes{"00", "00", "00", "00", "00", "00"};

// A list line taken apart, so that tests can compare numbers instead of text.
struct Listed
{
    int number = 0;
    Selection numbers{};
};

// "042.  07-03-49-18-26-01" back into its number and six numbers.
Listed parse(const std::string& line)
{
    // In the example the point is found at index 3, so the numbers start at index 6: "07" at 6,
    // "03" at 9 and so on. Only lines of this form can be read; std::stoi throws where it finds no
    // digits, which fails the test.
    Listed parsed;
    const std::size_t point = line.find(".  ");
    parsed.number = std::stoi(line.substr(0, point));
    // Skips the point and the two blanks searched for above.
    std::size_t at = point + 3;
    for (Position p : AllPositions) {
        parsed.numbers[p] = static_cast<std::int16_t>(std::stoi(line.substr(at, 2)));
        // Two digits and the hyphen after them.
        at += 3;
    }
    return parsed;
}

// Every line numbered 1, 2, 3 ... with six different numbers from 1 to 49.
testing::AssertionResult wellFormedRun(const std::vector<std::string>& lines)
{
    // An empty list passes, since there is no line to object to. Tests that expect lines must
    // therefore check the size as well.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Listed listed = parse(lines[i]);
        // The numbering is compared with the index, so a gap, a repeated number or a list that
        // does not start at 001 fails at the first wrong line.
        if (listed.number != static_cast<int>(i) + 1 || !sixDifferentFrom1To49(listed.numbers))
            return testing::AssertionFailure() << "line " << i + 1 << " reads \"" << lines[i] << '"';
    }
    return testing::AssertionSuccess();
}

// The 49 SPOT-ON sets: a well-formed run whose L1 counts from 1 to 49.
testing::AssertionResult spotOnSets(const std::vector<std::string>& lines)
{
    // Checked first, since a shorter run could be well formed and count correctly as far as it
    // goes.
    if (lines.size() != 49)
        return testing::AssertionFailure() << lines.size() << " lines";
    // The failed result is passed on as it is, so its message still names the line at fault.
    if (testing::AssertionResult run = wellFormedRun(lines); !run)
        return run;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Line k carries k + 1 at L1, so over 49 lines each number from 1 to 49 leads one set.
        if (parse(lines[k]).numbers[L1] != static_cast<int>(k) + 1)
            return testing::AssertionFailure() << "line " << k + 1 << " reads \"" << lines[k] << '"';
    }
    return testing::AssertionSuccess();
}

// The texts the number boxes show for these numbers: drawn numbers are written without zeros.
BoxTexts shownAs(const Selection& numbers)
{
    // A 7 becomes "7" here, while the list writes it as "07"; the two forms must not be compared
    // with each other.
    BoxTexts texts;
    for (Position p : AllPositions)
        texts[p] = std::to_string(numbers[p]);
    return texts;
}

// The window with the picker and the calculator behind it, wired as the real window wires them.
struct Session
{
    // The order of these members matters. They are built in the order of declaration, the picker
    // from the window, random source and clock, and the calculator from the picker's state, so
    // each must stand after what it is built from.
    FakeWindow window;
    ScriptedRandom random;
    ScriptedClock clock;
    // The one fake window fills two parameters, so all the picker shows and reads meets in a
    // single object.
    Picker picker{window, window, random, clock};
    BudgetCalculator calculator{window, window, picker.state()};

    // What each message box found when it was shown.
    std::vector<bool> runningAtBox;
    // Whole copies of the list, one for each message. A Start that goes on with a second run
    // replaces the lines, and only the copy still shows what the first run made.
    std::vector<std::vector<std::string>> linesAtBox;
    // Counts how often the action given to between has run. Tests expect 1, which proves that the
    // run got as far as the action.
    int acted = 0;

    Session()
    {
        window.calculator = &calculator;
        // Runs while the message is up, so it can tell a box shown in the middle of a run from one
        // shown after it.
        window.whileShown = [this](const ShownMessage&) {
            runningAtBox.push_back(picker.isRunning());
            linesAtBox.push_back(window.lines);
        };
    }

    // The window holds a pointer to this calculator and a function that captured this. A copy
    // would keep pointing into the original session, so copying is ruled out.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Returns a reference, so a test can put the counter, the amount or the include numbers
    // straight into the picker.
    PickerState& state() { return picker.state(); }

    // A click on the option: it is selected, and its set-up runs.
    void choose(SelectionMode mode)
    {
        // The picker's set-up functions are not told the mode, so the window's option is set
        // first, as a click would leave it.
        window.mode = mode;
        switch (mode) {
        case SelectionMode::OwnNumbers:
            picker.chooseOwnNumbers();
            break;
        case SelectionMode::OneRandomSelection:
            picker.chooseOneRandomSelection();
            break;
        case SelectionMode::ManyRandomSelections:
            picker.chooseManyRandomSelections();
            break;
        case SelectionMode::SpotOn:
            picker.chooseSpotOn();
            break;
        }
    }

    // Runs act where the user's next action lands once n more selections are made: between
    // selection n and the next. A window that act says is closing stays closing.
    void between(int n, std::function<bool()> act)
    {
        // The hook is first called before selection 1, when nothing has been made, so call n + 1
        // falls after selection n. With n = 3 the action runs on the fourth call. The lambda is
        // mutable because the call counter and the closing flag live in its own captures from one
        // call to the next.
        window.onBetween = [this, n, act = std::move(act), calls = 0, closing = false]() mutable {
            // An exact match, so the action runs once, even if the same Start goes on to a second
            // run that keeps calling the hook.
            if (!closing && ++calls == n + 1) {
                ++acted;
                // Once true, this is returned on each later call too, and the action is not run
                // again.
                closing = act();
            }
            return closing;
        };
    }
};

// Gives the TEST_F bodies direct access to the session's members. Tests with rows use plain TEST
// and build a new Session for each row, so that nothing carries over.
class PickerTest : public testing::Test, public Session
{};

// Option set-ups ----------------------------------------------------------------------------------

TEST(Picker, OptionsSetUpTheirMode)
{
    struct Row
    {
        std::string name;
        SelectionMode mode;
        bool includeRowEnabled;
        bool boxesLocked;
        // The value expected at L1 after the click. It starts as 4 in each row, and only the
        // SPOT-ON set-up replaces it with 0.
        std::int16_t includeAtL1;
    };
    const std::vector<Row> rows{
        {"own numbers", SelectionMode::OwnNumbers, false, false, 4},
        {"one random selection", SelectionMode::OneRandomSelection, true, true, 4},
        {"many random selections", SelectionMode::ManyRandomSelections, true, true, 4},
        {"SPOT-ON clears the include number at L1", SelectionMode::SpotOn, false, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        // The list, counter and box get contents before the click, so that an option which cleared
        // them would be noticed.
        s.window.lines = {"001.  01-02-03-04-05-06"};
        s.state().SelectionCount = 1;
        s.window.numberBoxes[L3] = "17";
        // The opposite of the mode the option sets up, so that each of its effects shows.
        auto setOpposite = [&] {
            // Starts from the wrong state on purpose. A set-up that did nothing would otherwise
            // pass, because the session might already look right.
            if (row.includeRowEnabled) {
                s.window.DisableIncludeRow();
            } else {
                s.window.EnableIncludeRow();
                s.window.include = true;
                s.window.includeBoxes[L2] = "6";
            }
            s.window.numberBoxesLocked = !row.boxesLocked;
            // The 6 at L2 must survive all four options; it shows that SPOT-ON clears L1 alone and
            // not the whole selection.
            s.state().IncludeNumbers = {4, 6, 0, 0, 0, 0};
        };
        auto checkMode = [&] {
            EXPECT_EQ(s.window.includeRowEnabled, row.includeRowEnabled);
            // Disabling the row clears it; enabling it does not tick it.
            EXPECT_FALSE(s.window.include);
            EXPECT_EQ(s.window.includeBoxes, emptyBoxes);
            EXPECT_EQ(s.window.numberBoxesLocked, row.boxesLocked);
            EXPECT_EQ(s.state().IncludeNumbers, (Selection{row.includeAtL1, 6, 0, 0, 0, 0}));
            // No option touches the list, the counter or the number boxes' texts.
            EXPECT_EQ(s.window.numberBoxes[L3], "17");
            EXPECT_EQ(s.window.lines, std::vector<std::string>{"001.  01-02-03-04-05-06"});
            EXPECT_EQ(s.state().SelectionCount, 1);
            EXPECT_TRUE(s.window.messages.empty());
        };

        // The first round shows what the option changes when it is newly chosen.
        setOpposite();
        s.choose(row.mode);
        checkMode();

        // A click on the option already selected sets the mode up again.
        setOpposite();
        s.choose(row.mode);
        checkMode();
    }
}

// Own numbers -------------------------------------------------------------------------------------

TEST(Picker, DesignedBoxesAreRefused)
{
    // Built without a Session, so the window has no calculator and keeps its designed contents.
    // Start must cope with that state: it refuses the designed boxes and adds no line.
    FakeWindow window;
    ScriptedRandom random;
    ScriptedClock clock;
    Picker picker(window, window, random, clock);
    picker.start();
    EXPECT_EQ(window.messages, (std::vector{refusal("Value not allowed", "Lotto do not except 0 values.")}));
    EXPECT_TRUE(window.lines.empty());
}

TEST(Picker, OwnNumbers)
{
    struct Row
    {
        std::string name;
        BoxTexts texts;
        std::vector<ShownMessage> messages;
        std::vector<std::string> lines;
    };
    const BoxTexts good{"5", "12", "23", "34", "45", "49"};
    // Works on a copy, so each row differs from the good boxes in one position only.
    auto with = [&good](Position position, const std::string& text) {
        BoxTexts texts = good;
        texts[position] = text;
        return texts;
    };
    // One message is shown even if several boxes are wrong, and the rows fix which one wins.
    // Unreadable text comes before a 0, a 0 before a number above 49, and a number above 49 before
    // a negative one, wherever the boxes stand. Numbers are compared by value, so "5" and "05"
    // count as the same.
    const std::vector<Row> rows{
        {"the designed 00 boxes", emptyBoxes, {zeroValues}, {}},
        {"six good numbers", good, {}, {"001.  05-12-23-34-45-49"}},
        {"kept in position order, leading zeros read",
         {"49", "07", "23", "1", "45", "12"},
         {},
         {"001.  49-07-23-01-45-12"}},
        {"50 in a box", with(L3, "50"), {higherThan49}, {}},
        {"0 and 50: the 0 comes first", {"50", "12", "0", "34", "45", "49"}, {zeroValues}, {}},
        {"letters", with(L2, "ab"), {wholeNumbers}, {}},
        {"letters come before a 0", {"0", "x", "23", "34", "45", "49"}, {wholeNumbers}, {}},
        {"an empty box", with(L3, ""), {wholeNumbers}, {}},
        {"a lone sign", with(L1, "-"), {wholeNumbers}, {}},
        {"a lone point", with(L6, "."), {wholeNumbers}, {}},
        {"a negative number", with(L1, "-5"), {wholeNumbers}, {}},
        {"a fraction", with(L3, ".4"), {wholeNumbers}, {}},
        {"a negative number comes after one above 49",
         {"-5", "50", "23", "34", "45", "49"},
         {higherThan49},
         {}},
        {"the same number twice", with(L2, "5"), {sameNumbers}, {}},
        {"the same number written two ways", with(L2, "05"), {sameNumbers}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        // No option is chosen here: a new window already stands on own numbers.
        s.window.numberBoxes = row.texts;

        s.picker.start();

        EXPECT_EQ(s.window.messages, row.messages);
        EXPECT_EQ(s.window.lines, row.lines);
        // A refused selection must not advance the counter, or the next good one would be listed
        // under the wrong number.
        EXPECT_EQ(s.state().SelectionCount, static_cast<int>(row.lines.size()));
        // One selection costs R2.50; a refusal leaves the cost at zero.
        EXPECT_EQ(s.window.cost, row.lines.empty() ? "R0.00" : "R2.50");
        EXPECT_EQ(s.window.numberBoxes, row.texts); // the user's texts stay as typed
        // Own numbers must not use up any random values.
        EXPECT_EQ(s.random.taken, 0);
    }
}

TEST_F(PickerTest, OwnSelectionUnlocksTheBoxes)
{
    window.numberBoxes = {"1", "2", "3", "4", "5", "6"};
    // Locked beforehand, so that the unlocking done by Start can be seen.
    window.LockNumberBoxes();

    picker.start();
    picker.start(); // the same six numbers again are a second selection, not a repeat within one

    EXPECT_FALSE(window.numberBoxesLocked);
    EXPECT_EQ(window.lines, (std::vector<std::string>{"001.  01-02-03-04-05-06", "002.  01-02-03-04-05-06"}));
    EXPECT_EQ(window.cost, "R5.00");
    EXPECT_TRUE(window.messages.empty());
}

// Include numbers ---------------------------------------------------------------------------------

TEST_F(PickerTest, RepeatedIncludeNumbersRefuseBeforeTheLimit)
{
    choose(SelectionMode::OneRandomSelection);
    window.include = true;
    window.includeBoxes[L2] = "12";
    window.includeBoxes[L5] = "12";
    // At 999 the limit message would appear too if the limit were checked first. Its absence shows
    // that repeated include numbers stop the Start earlier.
    state().SelectionCount = 999;

    picker.start();

    EXPECT_EQ(window.messages, std::vector{sameNumbers});
    EXPECT_EQ(state().SelectionCount, 999); // the limit check has not run
    // The include numbers have been read into the state even though the Start was refused.
    EXPECT_EQ(state().IncludeNumbers, (Selection{0, 12, 0, 0, 12, 0}));
    EXPECT_TRUE(window.lines.empty());

    // Unset positions ("00") may repeat: all six are then drawn.
    window.includeBoxes = emptyBoxes;
    // Below the limit again, so this Start can go through to a selection.
    state().SelectionCount = 0;
    picker.start();
    // The window keeps its messages, so this is still the one from the first Start and nothing was
    // added.
    EXPECT_EQ(window.messages, std::vector{sameNumbers});
    EXPECT_EQ(window.lines.size(), 1u);
    EXPECT_TRUE(sixDifferentFrom1To49(state().CurrentNumbers));
}

TEST_F(PickerTest, IncludeAbove49IsRefusedAfterTheLimit)
{
    choose(SelectionMode::ManyRandomSelections);
    window.include = true;
    window.includeBoxes[L4] = "50";
    // Two reasons to complain at once: the limit and the 50. The test fixes their order.
    state().SelectionCount = 999;
    window.lines = {"999.  01-02-03-04-05-06"};

    picker.start();

    // The range of the include numbers is checked after the limit, unlike repeated ones, which are
    // refused before it. By then the reset has already emptied the list and the counter.
    EXPECT_EQ(window.messages, (std::vector{limitReached, higherThan49}));
    EXPECT_EQ(state().SelectionCount, 0);
    EXPECT_TRUE(window.lines.empty());
    EXPECT_EQ(window.betweenCalls, 0); // no run began
}

TEST_F(PickerTest, IncludeRowUntickedClearsTheIncludeNumbers)
{
    choose(SelectionMode::OneRandomSelection);
    window.includeBoxes[L3] = "12";
    state().IncludeNumbers = {0, 0, 12, 0, 0, 0}; // left from an earlier Start
    clock.script({1});
    // Draws fill the positions from L6 down to L1, so the numbers 1 to 6 in this order end up as
    // 06-05-04-03-02-01.
    random.script({valueFor(1), valueFor(2), valueFor(3), valueFor(4), valueFor(5), valueFor(6)});

    picker.start();

    // With the row not ticked, the 12 left in the box and in the state must be gone before the
    // draw, or L3 would still be fixed to it.
    EXPECT_EQ(window.includeBoxes, emptyBoxes);
    EXPECT_EQ(state().IncludeNumbers, Selection{});
    EXPECT_EQ(state().CurrentNumbers, (Selection{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(window.lines, std::vector<std::string>{"001.  06-05-04-03-02-01"});
}

TEST_F(PickerTest, IncludeNumbersFixTheirPositions)
{
    choose(SelectionMode::ManyRandomSelections);
    window.include = true;
    window.includeBoxes[L3] = "7";
    window.includeBoxes[L6] = "40";
    // Thirty selections give a drawn number many chances to collide with the fixed 7 or 40, which
    // the check for six different numbers would catch.
    state().RequestedAmount = 30;

    picker.start();

    // Must come before the two checks below, because both pass on an empty list.
    ASSERT_EQ(window.lines.size(), 30u);
    EXPECT_TRUE(wellFormedRun(window.lines));
    for (const std::string& line : window.lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(parse(line).numbers[L3], 7);
        EXPECT_EQ(parse(line).numbers[L6], 40);
    }
    EXPECT_EQ(window.messages, std::vector{runDone(30)});
}

TEST_F(PickerTest, OneRandomSelectionEnablesTheIncludeRow)
{
    choose(SelectionMode::OneRandomSelection);
    // Choosing the option has just enabled the row, so it is disabled again to show that Start
    // enables it by itself.
    window.DisableIncludeRow(); // as a return from the Help window leaves it

    picker.start();

    EXPECT_TRUE(window.includeRowEnabled);
    // Enabling does not tick the row, so the selection is drawn without include numbers.
    EXPECT_FALSE(window.include);
    EXPECT_TRUE(window.messages.empty());
    ASSERT_EQ(window.lines.size(), 1u);
    EXPECT_EQ(parse(window.lines[0]).number, 1);
    EXPECT_TRUE(window.numberBoxesLocked);
}

// The limits --------------------------------------------------------------------------------------

TEST(Picker, LimitOf999)
{
    struct Row
    {
        std::string name;
        SelectionMode mode;
        int count;
        std::vector<ShownMessage> messages;
        std::size_t linesAfter;
        // The number on the last line, or 0 where the list ends up empty and there is nothing to
        // read.
        int lastNumber;
    };
    // After the message the picker resets and carries on with the same Start. One random selection
    // becomes number 1, many selections take the 3 from the amount box, and own numbers fail on
    // the 00 that the reset wrote. At 998 nothing is reset, so number 999 joins the line already
    // there and makes two.
    const std::vector<Row> rows{
        {"one random selection", SelectionMode::OneRandomSelection, 999, {limitReached}, 1, 1},
        {"a counter of 1000 too", SelectionMode::OneRandomSelection, 1000, {limitReached}, 1, 1},
        {"own numbers: the reset leaves 00 in the boxes",
         SelectionMode::OwnNumbers,
         999,
         {limitReached, zeroValues},
         0,
         0},
        {"many random selections: the reset reads the amount",
         SelectionMode::ManyRandomSelections,
         999,
         {limitReached, runDone(3)},
         3,
         3},
        {"SPOT-ON", SelectionMode::SpotOn, 999, {limitReached, spotOnDone}, 49, 49},
        {"998 is below the limit", SelectionMode::OneRandomSelection, 998, {}, 2, 999},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        s.choose(row.mode);
        // Good numbers, so the refusal in the own numbers row can only come from the reset putting
        // 00 in their place.
        s.window.numberBoxes = {"1", "2", "3", "4", "5", "6"};
        s.window.lines = {"998.  01-02-03-04-05-06"};
        s.state().SelectionCount = row.count;
        s.window.amount = "3"; // typed, not yet read

        s.picker.start();

        EXPECT_EQ(s.window.messages, row.messages);
        // Without a reset the list still begins with 998, which is not a run counted from 1. The
        // numbering is therefore checked only where a limit message was shown.
        if (!row.messages.empty()) {
            EXPECT_TRUE(wellFormedRun(s.window.lines));
        }
        EXPECT_EQ(s.window.lines.size(), row.linesAfter);
        if (!s.window.lines.empty()) {
            EXPECT_EQ(parse(s.window.lines.back()).number, row.lastNumber);
        }
    }
}

TEST(Picker, MultiSelectionRun)
{
    struct Row
    {
        std::string name;
        int amount;
        std::size_t lines;
        std::string cost;
    };
    // An amount of 0 or less makes no selections but still ends with the finishing message, which
    // repeats the amount as given. -40000 lies below the 16-bit minimum of -32768 and must come
    // through without wrapping.
    const std::vector<Row> rows{
        {"ten selections", 10, 10, "R25.00"},
        {"none for 0", 0, 0, "R0.00"},
        {"none for a negative amount", -3, 0, "R0.00"},
        {"none below the 16-bit range, and the message shows the amount", -40000, 0, "R0.00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        s.choose(SelectionMode::ManyRandomSelections);
        // Put straight into the state. A Start that does not reset works with this value and does
        // not read the amount box again.
        s.state().RequestedAmount = row.amount;

        s.picker.start();

        EXPECT_EQ(s.window.lines.size(), row.lines);
        EXPECT_TRUE(wellFormedRun(s.window.lines));
        EXPECT_EQ(s.window.messages, std::vector{runDone(row.amount)});
        EXPECT_EQ(s.window.cost, row.cost);
        EXPECT_FALSE(s.picker.isRunning());
    }
}

TEST(Picker, RunStopsAtTheListCapacity)
{
    struct Row
    {
        std::string name;
        int countBefore;
        int amount;
        int linesAdded;
        std::vector<ShownMessage> messages;
    };
    // From 990, ten more end exactly at 1000 and count as a finished run. Twenty would need number
    // 1001, so the run stops after ten and says that the list is full instead. Starting at 990
    // also stays below the 999 that would cause a reset.
    const std::vector<Row> rows{
        {"ends exactly at 1000", 990, 10, 10, {runDone(10)}},
        {"would go past 1000", 990, 20, 10, {listFull}},
        {"2,000,000 fills the list and stops", 0, 2'000'000, 1000, {listFull}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        s.choose(SelectionMode::ManyRandomSelections);
        // Only the counter is moved and the list stays empty, so the first line of the run is
        // number 991 and not 1.
        s.state().SelectionCount = row.countBefore;
        s.state().RequestedAmount = row.amount;

        s.picker.start();

        EXPECT_EQ(s.window.lines.size(), static_cast<std::size_t>(row.linesAdded));
        if (!s.window.lines.empty()) {
            EXPECT_EQ(parse(s.window.lines.front()).number, row.countBefore + 1);
            EXPECT_EQ(parse(s.window.lines.back()).number, 1000);
        }
        EXPECT_EQ(s.state().SelectionCount, 1000);
        // The cost follows the counter and not the number of lines: 1000 times R2.50, even in the
        // rows where only ten lines are listed.
        EXPECT_EQ(s.window.cost, "R2,500.00");
        EXPECT_EQ(s.window.messages, row.messages);
    }
}

// Runs --------------------------------------------------------------------------------------------

TEST_F(PickerTest, SpotOnRun)
{
    // Left over from earlier selections. The SPOT-ON run must replace them, leaving 49 lines
    // rather than 51, numbered from 001.
    window.lines = {"001.  01-02-03-04-05-06", "002.  07-08-09-10-11-12"};
    state().SelectionCount = 2;
    choose(SelectionMode::SpotOn);

    picker.start();

    EXPECT_TRUE(spotOnSets(window.lines));
    EXPECT_EQ(state().SelectionCount, 49);
    // 49 selections at R2.50 each.
    EXPECT_EQ(window.cost, "R122.50");
    EXPECT_EQ(window.messages, std::vector{spotOnDone});
}

TEST_F(PickerTest, BoxesShowEachSelectionsFinalNumbers)
{
    choose(SelectionMode::ManyRandomSelections);
    state().RequestedAmount = 30;
    // Between two selections the boxes show the one just made; rejected draws and redrawn sets
    // come up often enough in 30 selections of 37 draws a position.
    int checked = 0;
    // The captured references stay valid because the whole run happens inside the start call
    // below.
    window.onBetween = [&] {
        // The first call comes before any selection exists, so there is nothing to compare yet.
        if (!window.lines.empty()) {
            EXPECT_EQ(window.numberBoxes, shownAs(state().CurrentNumbers)) << window.lines.back();
            ++checked;
        }
        // False lets the run go on; true would tell the picker that the window is closing.
        return false;
    };

    picker.start();

    // Thirty selections have 29 gaps between them. A smaller count would mean that some
    // comparisons never ran.
    EXPECT_EQ(checked, 29);
    // No hook call with a comparison follows the last selection, so it is compared here.
    EXPECT_EQ(window.numberBoxes, shownAs(state().CurrentNumbers));
    EXPECT_EQ(window.lines.size(), 30u);
}

// What the user does between two selections of a run, with what it leaves.
TEST(Picker, ActingDuringARun)
{
    struct Row
    {
        std::string name;
        SelectionMode mode;
        int amount;
        std::function<void(Session&)> setUp;
        int after;                         // the selections made when the user acts
        std::function<bool(Session&)> act; // true: the window is closing
        // The lines in the list once start has returned, which may differ from the number of
        // selections made if a reset or a second run cleared the list.
        std::size_t lines;
        std::vector<ShownMessage> messages;
        std::function<void(Session&)> check;
    };
    // For rows that need no set-up or no further check.
    const auto nothing = [](Session&) {
    };
    const std::vector<Row> rows{
        {"Reset: the rest is numbered from 001",
         SelectionMode::ManyRandomSelections,
         10,
         nothing,
         3,
         [](Session& s) {
             // Empties the list and the counter but does not stop the run. Three of ten selections
             // are made by then, so the other seven follow as 001 to 007.
             s.picker.ResetPicker();
             return false;
         },
         7,
         {runDone(10)},
         [](Session& s) {
             // Seven listed selections at R2.50; the three before the reset are no longer charged.
             EXPECT_EQ(s.window.cost, "R17.50");
         }},
        {"a new amount: the bound stays, the message shows the new amount",
         SelectionMode::ManyRandomSelections,
         10,
         nothing,
         4,
         [](Session& s) {
             // The run took its bound when it began, so it still makes 10 selections. The
             // finishing message reads the amount at the end and therefore says 25.
             s.window.setAmountText("25");
             return false;
         },
         10,
         {runDone(25)},
         [](Session& s) {
             EXPECT_EQ(s.state().RequestedAmount, 25);
         }},
        {"a refused amount: its box shows while the run goes on",
         SelectionMode::ManyRandomSelections,
         20,
         nothing,
         3,
         [](Session& s) {
             // Above the maximum, so a message appears in the middle of the run and the amount
             // goes back to 10. The run still makes its 20 selections, but its last message
             // reports 10.
             s.window.setAmountText("3000000");
             return false;
         },
         20,
         {amountTooHigh, runDone(10)},
         [](Session& s) {
             // The first box was shown while the picker was running, the second after it had
             // finished.
             EXPECT_EQ(s.runningAtBox, (std::vector{true, false}));
             EXPECT_EQ(s.window.amount, "10");
         }},
        {"Start does nothing",
         SelectionMode::ManyRandomSelections,
         10,
         nothing,
         2,
         [](Session& s) {
             // A Start during a run must return at once. If it began a run of its own, there would
             // be extra lines and a second finishing message.
             s.picker.start();
             s.picker.start();
             return false;
         },
         10,
         {runDone(10)},
         [](Session& s) {
             // Once the run is over, Start works again.
             s.picker.start();
             // The second Start adds ten lines to the first ten and continues their numbering.
             EXPECT_EQ(s.window.lines.size(), 20u);
             EXPECT_TRUE(wellFormedRun(s.window.lines));
         }},
        {"own numbers chosen: the run goes on and locks the boxes again",
         SelectionMode::ManyRandomSelections,
         6,
         nothing,
         2,
         [](Session& s) {
             // The set-up takes effect at once, as the two checks below show, although the run was
             // begun in another mode.
             s.choose(SelectionMode::OwnNumbers);
             EXPECT_FALSE(s.window.numberBoxesLocked);
             EXPECT_FALSE(s.window.includeRowEnabled);
             return false;
         },
         6,
         {runDone(6)},
         [](Session& s) {
             // The selections made after the click locked the boxes again, so the unlocking did
             // not last.
             EXPECT_TRUE(s.window.numberBoxesLocked);
         }},
        {"SPOT-ON chosen with include numbers in force",
         SelectionMode::ManyRandomSelections,
         8,
         [](Session& s) {
             s.window.include = true;
             s.window.includeBoxes[L2] = "3";
             s.window.includeBoxes[L4] = "5";
         },
         1,
         [](Session& s) {
             // The click clears the include boxes and the stored L1, but the include numbers
             // already read at L2 and L4 stay in force until the current run is over.
             s.choose(SelectionMode::SpotOn);
             return false;
         },
         49,
         {runDone(8), spotOnDone},
         [](Session& s) {
             // The rest of the run takes L1 from the counter where it can, and draws it where an
             // include number in force already holds that number.
             ASSERT_EQ(s.linesAtBox.size(), 2u);
             // The list as it stood at the first finishing message, before the SPOT-ON run
             // replaced it.
             const std::vector<std::string>& run = s.linesAtBox[0];
             // If this fails, it leaves only this lambda and the loop goes on with the next row.
             ASSERT_EQ(run.size(), 8u);
             EXPECT_TRUE(wellFormedRun(run));
             for (std::size_t i = 0; i < run.size(); ++i) {
                 SCOPED_TRACE(run[i]);
                 const Selection numbers = parse(run[i]).numbers;
                 EXPECT_EQ(numbers[L2], 3);
                 EXPECT_EQ(numbers[L4], 5);
                 const int counter = static_cast<int>(i) + 1;
                 // Selection 1 was made before the click, so its L1 was drawn freely. At 3 and 5
                 // the counter's number is already held by L2 or L4, so L1 is drawn instead. In 2,
                 // 4, 6, 7 and 8 it must equal the counter.
                 if (counter != 1 && counter != 3 && counter != 5) {
                     EXPECT_EQ(numbers[L1], counter);
                 }
             }
             // Then the same Start makes the 49 SPOT-ON sets, without the include numbers.
             EXPECT_TRUE(spotOnSets(s.window.lines));
             EXPECT_EQ(s.state().IncludeNumbers, Selection{});
         }},
        {"closing the window ends a run of many without its message",
         SelectionMode::ManyRandomSelections,
         40,
         nothing,
         5,
         [](Session&) { return true; },
         5,
         {},
         nothing},
        {"closing the window ends the SPOT-ON run without its message",
         SelectionMode::SpotOn,
         40,
         nothing,
         5,
         [](Session&) { return true; },
         5,
         {},
         nothing},
        {"closing the window: the SPOT-ON chosen before it does not follow",
         SelectionMode::ManyRandomSelections,
         40,
         nothing,
         5,
         [](Session& s) {
             // SPOT-ON chosen during a run normally follows within the same Start. Closing takes
             // precedence: the five lines stay and no second run begins.
             s.choose(SelectionMode::SpotOn);
             return true;
         },
         5,
         {},
         nothing},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        s.choose(row.mode);
        s.state().RequestedAmount = row.amount;
        // After choose, because choosing an option clears the include row that a set-up may fill.
        row.setUp(s);
        s.between(row.after, [&s, &row] { return row.act(s); });

        s.picker.start();

        // Without this, a run that never reached the action could pass for one that was unaffected
        // by it.
        EXPECT_EQ(s.acted, 1);
        EXPECT_FALSE(s.picker.isRunning());
        EXPECT_EQ(s.window.lines.size(), row.lines);
        EXPECT_TRUE(wellFormedRun(s.window.lines));
        EXPECT_EQ(s.window.messages, row.messages);
        // Comes last because a check may press Start again and so change the lines and messages
        // compared above.
        row.check(s);
    }
}

// The window's operations -------------------------------------------------------------------------

TEST(Picker, AmountReadings)
{
    // The reset takes the leading number; the activation reads the text strictly in the locale
    // and falls back to the leading number. Outside the 32-bit range both leave the amount.
    constexpr int kept = 77; // the amount before the reading
    struct Row
    {
        std::string name;
        NumberLocale locale;
        std::string amount;
        int byReset;
        int byActivation;
    };
    // "1,000" gives 1 by the reset, which stops at the comma, and 1000 by the strict reading.
    // German "3,5" gives 3 by the reset, but the activation reads 3.5 and ties to 4.
    // "1,000,000,000,000" is a valid number too large for 32 bits, so the activation keeps the old
    // amount and does not fall back to the leading 1. The 32-bit minimum is written as a
    // subtraction because 2147483648 is not an int.
    const std::vector<Row> rows{
        {"a whole number", english, "7", 7, 7},
        {"2.5 ties to 2", english, "2.5", 2, 2},
        {"3.5 ties to 4", english, "3.5", 4, 4},
        {"negative", english, "-7", -7, -7},
        {"blanks around a number", english, " 7 ", 7, 7},
        {"unreadable text: its leading number", english, "12abc", 12, 12},
        {"empty gives 0", english, "", 0, 0},
        {"letters give 0", english, "abc", 0, 0},
        {"a group separator ends the reset's number only", english, "1,000", 1, 1000},
        {"a decimal comma ends the reset's number only", german, "3,5", 3, 4},
        {"grouped beyond 32 bits: the activation keeps the amount", english, "1,000,000,000,000", 1, kept},
        {"beyond 32 bits keeps the amount", english, "99999999999", kept, kept},
        {"beyond 32 bits through the fallback keeps it too", english, "99999999999x", kept, kept},
        {"below 32 bits keeps the amount", english, "-2147483649", kept, kept},
        {"the 32-bit minimum is read", english, "-2147483648", -2147483647 - 1, -2147483647 - 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both readings get the same text, each in a new session, so the first cannot influence
        // the second.
        for (bool activation : {false, true}) {
            SCOPED_TRACE(activation ? "activation" : "reset");
            Session s;
            s.window.locale = row.locale;
            s.window.amount = row.amount;
            // A value that no row's text contains, so an amount left alone can be told from one
            // set to 0.
            s.state().RequestedAmount = kept;

            if (activation)
                s.picker.activate();
            else
                s.picker.ResetPicker();

            EXPECT_EQ(s.state().RequestedAmount, activation ? row.byActivation : row.byReset);
            EXPECT_EQ(s.window.amount, row.amount); // read, never written
            EXPECT_TRUE(s.window.messages.empty());
        }
    }
}

TEST_F(PickerTest, ActivationDisablesTheIncludeRow)
{
    // Enables the include row and locks the number boxes; only then is the row ticked and filled,
    // since choosing would clear it.
    choose(SelectionMode::ManyRandomSelections);
    window.include = true;
    window.includeBoxes[L2] = "12";
    window.numberBoxes = {"1", "2", "3", "4", "5", "6"};

    picker.activate();

    EXPECT_FALSE(window.includeRowEnabled);
    EXPECT_FALSE(window.include);
    EXPECT_EQ(window.includeBoxes, emptyBoxes);
    // The rest of the window stays as it was.
    EXPECT_EQ(window.mode, SelectionMode::ManyRandomSelections);
    // Still locked by the option chosen above; the activation changes the include row only.
    EXPECT_TRUE(window.numberBoxesLocked);
    EXPECT_EQ(window.numberBoxes, (BoxTexts{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(PickerTest, ResetClearsTheSelectionState)
{
    choose(SelectionMode::OneRandomSelection);
    window.include = true;
    window.includeBoxes[L2] = "12";
    // Set by hand, because the calls below bypass Start, which would otherwise read the include
    // boxes into the state.
    state().IncludeNumbers = {0, 12, 0, 0, 0, 0};
    window.count = "10";
    for (int i = 1; i <= 3; ++i) {
        // Neither of the two calls below advances the counter, so it has to be raised before each
        // selection to give the line its number.
        ++state().SelectionCount;
        picker.GenerateSelection();
        picker.AddSelectionToList();
    }
    ASSERT_EQ(window.lines.size(), 3u);
    // Makes sure there is something to clear, or the checks after the reset would prove nothing.
    ASSERT_EQ(window.cost, "R7.50");

    picker.ResetPicker();

    EXPECT_TRUE(window.lines.empty());
    EXPECT_EQ(window.cost, "R0.00");
    EXPECT_EQ(window.numberBoxes, emptyBoxes);
    EXPECT_EQ(state().CurrentNumbers, Selection{});
    EXPECT_EQ(state().SelectionCount, 0);
    // The counts of draws for each position start from zero again along with the selection
    // counter.
    EXPECT_EQ(state().DrawCounts, (std::array<std::int16_t, PositionCount>{}));
    // What the reset leaves alone.
    EXPECT_EQ(window.mode, SelectionMode::OneRandomSelection);
    EXPECT_TRUE(window.include);
    EXPECT_TRUE(window.includeRowEnabled);
    EXPECT_EQ(window.includeBoxes[L2], "12");
    // The reset clears the selections but not the choices behind them, so the 12 stays in force
    // for what is made next.
    EXPECT_EQ(state().IncludeNumbers, (Selection{0, 12, 0, 0, 0, 0}));
    EXPECT_TRUE(window.numberBoxesLocked);
    EXPECT_EQ(window.budget, "25");
    EXPECT_EQ(window.count, "10");
    EXPECT_TRUE(window.messages.empty());

    // The next selection is number 1 again.
    ++state().SelectionCount;
    picker.GenerateSelection();
    picker.AddSelectionToList();
    ASSERT_EQ(window.lines.size(), 1u);
    EXPECT_EQ(parse(window.lines[0]).number, 1);
    // The include number kept through the reset still fixes L2.
    EXPECT_EQ(parse(window.lines[0]).numbers[L2], 12);
    EXPECT_EQ(window.cost, "R2.50");
}

TEST_F(PickerTest, GeneratedSelectionIsShownAndListed)
{
    clock.script({1});
    // Five values for six positions, because L1 is fixed and takes none. Filled from L6 downwards,
    // they give 40, 9, 5, 33 and 21 at L2.
    random.script({valueFor(40), valueFor(9), valueFor(5), valueFor(33), valueFor(21)});
    state().IncludeNumbers = {7, 0, 0, 0, 0, 0};

    ++state().SelectionCount;
    picker.GenerateSelection();
    picker.AddSelectionToList();

    EXPECT_EQ(state().CurrentNumbers, (Selection{7, 21, 33, 5, 9, 40}));
    // The fixed L1 keeps its text; drawn numbers show without a leading zero.
    EXPECT_EQ(window.numberBoxes, (BoxTexts{"00", "21", "33", "5", "9", "40"}));
    EXPECT_TRUE(window.numberBoxesLocked);
    // The list pads each number to two digits and includes the fixed 7, which the box at L1 does
    // not show.
    EXPECT_EQ(window.lines, std::vector<std::string>{"001.  07-21-33-05-09-40"});
    EXPECT_EQ(window.cost, "R2.50");
}

TEST(Picker, AddSelectionToListAppendsTheLineAndShowsTheTotal)
{
    struct Row
    {
        std::string name;
        NumberLocale locale;
        int count;
        Selection numbers;
        std::string line;
        std::string cost;
    };
    // The total is the counter times R2.50, whatever the list holds: 400 gives 1,000.00, written
    // with German separators, and 1001 gives 2,502.50. The line number is padded to three digits
    // at least, so 1001 keeps all four. Adding a line does not apply the bound of 1000; that is
    // left to the run.
    const std::vector<Row> rows{
        {"English total", english, 2, {1, 2, 3, 4, 5, 6}, "002.  01-02-03-04-05-06", "R5.00"},
        {"German total", german, 400, {11, 22, 33, 44, 1, 2}, "400.  11-22-33-44-01-02", "R1.000,00"},
        {"beyond the list bound the line keeps its number",
         english,
         1001,
         {1, 2, 3, 4, 5, 6},
         "1001.  01-02-03-04-05-06",
         "R2,502.50"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        s.window.locale = row.locale;
        // An earlier line, to show that the new one is added after it and does not replace it.
        s.window.lines = {"001.  07-08-09-10-11-12"};
        s.state().SelectionCount = row.count;
        s.state().CurrentNumbers = row.numbers;

        s.picker.AddSelectionToList();

        EXPECT_EQ(s.window.lines, (std::vector<std::string>{"001.  07-08-09-10-11-12", row.line}));
        EXPECT_EQ(s.window.cost, row.cost);
    }
}

} // namespace
