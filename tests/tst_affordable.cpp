/*
 * Checks affordableSelections on its own, without a window: a budget text and a locale go in, and
 * a count in ten-thousandths with its caption comes out, or nothing. The first test covers budgets
 * that give a count, the second those that give none. The rows work out at 2.5 per selection.
 */
#include "calculator/Affordable.h"
#include "support/NumberLocales.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace quorelle;
using namespace quorelle::test;

TEST(Affordable, BudgetToCount)
{
    struct Row
    {
        const char* name;
        const NumberLocale& locale;
        std::string budget;
        // 26 / 2.5 is 10.4, held as 104000. The larger rows, such as 8000000000, need the 64 bits.
        std::int64_t tenThousandths;
        std::string caption;
    };
    // With the decimal comma only the whole part of a count is left, cut towards zero: 26 gives 10
    // and not 10.4, and -26,25 gives -10.
    const Row rows[] = {
        {"25", english, "25", 100000, "10"},
        {"26", english, "26", 104000, "10.4"},
        {"1", english, "1", 4000, "0.4"},
        {"26.25", english, "26.25", 105000, "10.5"},
        {"28.75", english, "28.75", 115000, "11.5"},
        {"2000000", english, "2000000", 8000000000, "800000"},
        {"0.0001", english, "0.0001", 0, "0"},
        {"-25", english, "-25", -100000, "-10"},
        {"3000000, not limited here", english, "3000000", 12000000000, "1200000"},
        {"26 with a decimal comma becomes whole", german, "26", 100000, "10"},
        {"26,25 with a decimal comma", german, "26,25", 100000, "10"},
        {"-26,25 with a decimal comma: the whole part", german, "-26,25", -100000, "-10"},
        {"a count below one ten-thousandth", english, "0.000123", 0, "0"},
        {"a count written with an exponent after the comma buys none", german, "0,000123", 0, "0"},
        {"a longer one too", german, "0,00012345", 0, "0"},
        {"a large count without exponent after the comma", german, "2000000", 8000000000, "800000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<Affordable> result = affordableSelections(row.budget, row.locale);
        EXPECT_TRUE(result.has_value());
        // EXPECT_TRUE does not end the test, so this keeps an empty result from being dereferenced
        // while later rows still run.
        if (!result)
            continue;
        EXPECT_EQ(result->selections.tenThousandths, row.tenThousandths);
        EXPECT_EQ(result->caption, row.caption);
    }
}

TEST(Affordable, UnreadableBudgets)
{
    struct Row
    {
        const char* name;
        const NumberLocale& locale;
        std::string budget;
    };
    // 3750000000000000 / 2.5 is 1.5e15, or 1.5e19 ten-thousandths, more than the roughly 9.22e18 a
    // signed 64-bit integer holds.
    const Row rows[] = {
        {"empty", english, ""},
        {"letters", english, "abc"},
        {"only blanks", english, "  "},
        {"lone sign", english, "-"},
        {"count beyond the currency range", english, "1e300"},
        {"negative count beyond the currency range", english, "-1e300"},
        {"a negative count just beyond the currency range", english, "-3750000000000000"},
        {"the same with a decimal comma", german, "-3750000000000000"},
        {"a count just beyond the currency range with a decimal comma", german, "3750000000000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<Affordable> result = affordableSelections(row.budget, row.locale);
        // The message is built only on failure, when there is a result to show.
        EXPECT_FALSE(result.has_value()) << "read as " << result->caption;
    }
}
