/*
 * Checks how a typed budget becomes a count of affordable selections and how that count reaches
 * the requested amount, with a fake window and a plain state in place of a real GUI. A key release
 * in the budget checks the text, divides it, shows the count and copies it into the amount, whose
 * own handling then sets the requested number and resets the cost. A recomputation as at an
 * activation stops after the count. Most tests start from a session that has already been through
 * one activation, so a value left alone can be told from one written again.
 */
#include "calculator/BudgetCalculator.h"
#include "engine/PickerState.h"
#include "support/FakeWindow.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace quorelle;
using namespace quorelle::test;

namespace {

// Shares its title with the next refusal; only the message tells an empty budget from an
// unreadable one.
const ShownMessage notValid = refusal("Not a valid number", "You must enter a value.");
const ShownMessage notANumber =
    refusal("Not a valid number", "The budget must be a number, such as 25 or 12.50.");
const ShownMessage budgetTooHigh = refusal("Maximum Allowed", "R2000,000 is the maximum.");
const ShownMessage amountTooHigh = refusal("Maximum Selections", "2,000,000 is the maximum selections");
const ShownMessage amountTooLow = refusal("Minimum Selections", "-2,147,483,648 is the minimum selections");

// The window after its first activation: the designed budget's count shown, the amount read, and
// a cost on show from selections made since, so that a reset of it shows.
struct Session
{
    FakeWindow window;
    PickerState state;
    // Declared after the window and the state it is built on, so both are constructed before it
    // and destroyed after it. The one window fills two of its parameters.
    BudgetCalculator calculator{window, window, state};

    explicit Session(const NumberLocale& locale = english)
    {
        // Must come before the recomputation, which reads the budget in this locale.
        window.locale = locale;
        window.calculator = &calculator;
        calculator.RecomputeAffordable();
        // Set by hand, because the recomputation does not touch the amount.
        state.RequestedAmount = 10;
        window.cost = "R7.50";
    }

    // A copied window would still point at the calculator of the session it was copied from.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// Lets a TEST_F use the session's members directly, in the default English locale. It needs a
// suite name of its own, since GoogleTest does not allow TEST and TEST_F to share one.
class BudgetCalculatorTest : public testing::Test, public Session
{};

// Works without a session, so no activation has filled in the count and no amount was set by hand
// before the release.
TEST(BudgetCalculator, BudgetBuysItsCount)
{
    FakeWindow window;
    PickerState state;
    BudgetCalculator calculator(window, window, state);
    window.calculator = &calculator;
    calculator.budgetKeyReleased();
    EXPECT_EQ(window.count, "10");
    EXPECT_EQ(state.RequestedAmount, 10);
    EXPECT_TRUE(window.messages.empty());
}

// A good budget: its count shown and copied into the amount, whose handling reads it.
TEST(BudgetCalculator, WorkedExamples)
{
    struct Row
    {
        std::string name;
        NumberLocale locale;
        std::string budget;
        // 64 bits are needed: a budget of 2000000 gives 800000 selections, held as 8000000000.
        std::int64_t affordable; // ten-thousandths
        std::string count;
        int requested;
    };
    // A selection costs 2.50. So 26 buys 10.4, held as 104000, and requests 10; 26.25 buys 10.5
    // and 28.75 buys 11.5, which round to the even 10 and 12. 0.0001 buys 0.00004, less than half
    // a ten-thousandth, hence 0. With a decimal comma the count keeps its whole part only: 28,75
    // gives 11, not 11.5.
    const std::vector<Row> rows{
        {"25: the amount already reads 10", english, "25", 100000, "10", 10},
        {"26", english, "26", 104000, "10.4", 10},
        {"1", english, "1", 4000, "0.4", 0},
        {"26.25 ties to even", english, "26.25", 105000, "10.5", 10},
        {"28.75 ties to even", english, "28.75", 115000, "11.5", 12},
        {"2000000 is accepted", english, "2000000", 8000000000, "800000", 800000},
        {"0.0001", english, "0.0001", 0, "0", 0},
        {"-25", english, "-25", -100000, "-10", -10},
        {"26 with a decimal comma", german, "26", 100000, "10", 10},
        {"28,75 with a decimal comma", german, "28,75", 110000, "11", 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s(row.locale);
        s.window.budget = row.budget;
        s.state.RequestedAmount = 77; // so that a read of the amount shows

        s.calculator.budgetKeyReleased();

        EXPECT_TRUE(s.window.messages.empty());
        EXPECT_EQ(s.state.AffordableSelections, Currency{row.affordable});
        EXPECT_EQ(s.window.count, row.count);
        // The amount receives the count's text, fraction included; only the requested number is
        // rounded.
        EXPECT_EQ(s.window.amount, row.count);
        EXPECT_EQ(s.state.RequestedAmount, row.requested);
        // Down from the session's R7.50, which proves that the amount's handling ran.
        EXPECT_EQ(s.window.cost, "R0.00");
        EXPECT_EQ(s.window.budget, row.budget);
    }
}

TEST(BudgetCalculator, RefusedBudgetsChangeNothing)
{
    struct Row
    {
        std::string name;
        std::string budget;
        ShownMessage message;
    };
    // Blanks do not count as empty and get the other message. The maximum is checked before the
    // currency range: 1e300 is too high, while -1e300 passes the maximum and fails only on the
    // range.
    const std::vector<Row> rows{
        {"empty", "", notValid},
        {"letters", "abc", notANumber},
        {"a number and letters", "25abc", notANumber},
        {"only blanks", "   ", notANumber},
        {"a lone sign", "-", notANumber},
        {"a lone point", ".", notANumber},
        {"a count beyond the currency range", "-1e300", notANumber},
        {"just above 2000000", "2000000.01", budgetTooHigh},
        {"3000000", "3000000", budgetTooHigh},
        {"above the maximum comes before beyond the range", "1e300", budgetTooHigh},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        s.window.budget = row.budget;

        s.calculator.budgetKeyReleased();

        EXPECT_EQ(s.window.messages, std::vector{row.message});
        EXPECT_EQ(s.window.count, "10");
        EXPECT_EQ(s.state.AffordableSelections, Currency{100000});
        EXPECT_EQ(s.window.amount, "10");
        EXPECT_EQ(s.state.RequestedAmount, 10);
        EXPECT_EQ(s.window.cost, "R7.50"); // the amount's handling has not run
        EXPECT_EQ(s.window.budget, row.budget);

        // Every further key release meets the same refusal.
        s.calculator.budgetKeyReleased();
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(s.window.messages, (std::vector{row.message, row.message}));
    }
}

TEST(BudgetCalculator, ATextThatIsNoNumberIsToldInTheLocalesWriting)
{
    Session s(german);
    s.window.budget = "zwanzig";
    s.calculator.budgetKeyReleased();
    EXPECT_EQ(s.window.messages, std::vector{refusal("Not a valid number",
                                                     "The budget must be a number, such as 25 or 12,50.")});
}

TEST_F(BudgetCalculatorTest, EveryReleaseCopiesTheCountAgain)
{
    // Goes through the setter, not the plain field, so that the amount's handling runs and the
    // state follows.
    window.setAmountText("7");
    ASSERT_EQ(state.RequestedAmount, 7);

    // A release with the budget unchanged still puts the count over the typed amount.
    calculator.budgetKeyReleased();
    EXPECT_EQ(window.amount, "10");
    EXPECT_EQ(state.RequestedAmount, 10);
    EXPECT_EQ(window.cost, "R0.00");

    // With the amount already the count, its handling runs all the same: the cost goes back.
    window.cost = "R10.00";
    calculator.budgetKeyReleased();
    EXPECT_EQ(window.amount, "10");
    EXPECT_EQ(state.RequestedAmount, 10);
    EXPECT_EQ(window.cost, "R0.00");
    EXPECT_TRUE(window.messages.empty());
}

TEST(BudgetCalculator, AmountTexts)
{
    struct Row
    {
        std::string name;
        NumberLocale locale;
        std::string amount;
        int requested;
        std::vector<ShownMessage> messages;
        std::string textAfter;
    };
    // Unlike a budget, an amount is read as far as it makes a number: 12abc is 12, and abc or
    // nothing is 0. The limits apply after rounding, so 2000000.5 becomes 2000000 and passes.
    const std::vector<Row> rows{
        {"12abc", english, "12abc", 12, {}, "12abc"},
        {"abc", english, "abc", 0, {}, "abc"},
        {"empty", english, "", 0, {}, ""},
        {"10.5 ties to 10", english, "10.5", 10, {}, "10.5"},
        {"11.5 ties to 12", english, "11.5", 12, {}, "11.5"},
        {"2000000 is accepted", english, "2000000", 2000000, {}, "2000000"},
        {"2000000.5 ties down to the maximum", english, "2000000.5", 2000000, {}, "2000000.5"},
        {"2000001 is refused", english, "2000001", 10, {amountTooHigh}, "10"},
        {"an exponent is read", english, "1e7", 10, {amountTooHigh}, "10"},
        {"the 32-bit minimum is accepted",
         english,
         "-2147483648",
         std::numeric_limits<int>::min(),
         {},
         "-2147483648"},
        {"below the 32-bit range is refused", english, "-2147483649", 10, {amountTooLow}, "10"},
        {"a decimal comma ends the number", german, "10,5", 10, {}, "10,5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s(row.locale);
        s.state.RequestedAmount = 77; // so that a read of the amount shows

        s.window.setAmountText(row.amount);

        EXPECT_EQ(s.state.RequestedAmount, row.requested);
        // A refused amount is replaced by 10, not by the 77 held before, and the requested number
        // follows it.
        EXPECT_EQ(s.window.amount, row.textAfter);
        EXPECT_EQ(s.window.messages, row.messages);
        // Holds for refused amounts too.
        EXPECT_EQ(s.window.cost, "R0.00");
        // The amount is not the budget's business.
        EXPECT_EQ(s.window.count, "10");
        EXPECT_EQ(s.state.AffordableSelections, Currency{100000});
    }
}

// As at an activation: no checks, no copy into the amount.
TEST(BudgetCalculator, RecomputeAffordable)
{
    struct Row
    {
        std::string name;
        NumberLocale locale;
        std::string budget;
        std::string count;
        std::int64_t affordable; // ten-thousandths
    };
    // Without the maximum check, 3000000 / 2.50 gives 1200000. Where no count can be worked out,
    // the 10 from the session's own activation stays, in the label and in the state.
    const std::vector<Row> rows{
        {"a budget above the maximum is divided all the same", english, "3000000", "1200000", 12'000'000'000},
        {"a budget that is no number leaves the count", english, "abc", "10", 100000},
        {"an empty budget leaves the count", english, "", "10", 100000},
        {"a count beyond the currency range leaves it", english, "1e300", "10", 100000},
        {"28,75 with a decimal comma", german, "28,75", "11", 110000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s(row.locale);
        s.window.budget = row.budget;

        s.calculator.RecomputeAffordable();

        EXPECT_EQ(s.window.count, row.count);
        EXPECT_EQ(s.state.AffordableSelections, Currency{row.affordable});
        EXPECT_EQ(s.window.amount, "10");
        EXPECT_EQ(s.state.RequestedAmount, 10);
        EXPECT_EQ(s.window.cost, "R7.50");
        EXPECT_TRUE(s.window.messages.empty());
    }
}

} // namespace
