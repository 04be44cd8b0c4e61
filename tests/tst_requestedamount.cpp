/*
 * Checks the two ways requestedAmount turns a text into a whole number held in a double. Without a
 * locale it reads the leading number; with one it tries the whole text by the locale's rules first
 * and falls back to the leading number. Rounding comes last in both, with ties going to the even
 * neighbour.
 */
#include "numbers/RequestedAmount.h"
#include "support/NumberLocales.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace quorelle;
using namespace quorelle::test;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

// Both readings side by side: the amount field's own (the leading number) and the activation's
// (the whole text in the locale first). Neither limits the range; their callers do.
TEST(RequestedAmount, TheTwoReadings)
{
    struct Row
    {
        std::string name;
        std::string text;
        NumberLocale locale;
        double leading;     // requestedAmount(text)
        double localeFirst; // requestedAmount(text, locale)
    };
    // Two German rows show the order of the steps. "3,5" is a whole number text there, 3.5, and
    // rounds to 4, while the leading reading stops at the comma with 3. In "2.5" the point is a
    // group separator without three digits after it, so the locale reading fails and the leading
    // 2.5 ties to 2.
    const std::vector<Row> rows{
        {"a whole number", "7", english, 7, 7},
        {"negative", "-7", english, -7, -7},
        {"2.5 ties to the even 2", "2.5", english, 2, 2},
        {"3.5 ties to the even 4", "3.5", english, 4, 4},
        {"-2.5 ties to the even -2", "-2.5", english, -2, -2},
        {"0.5 ties to 0", "0.5", english, 0, 0},
        {"past a half rounds up", "2.51", english, 3, 3},
        {"blanks around the number", " 7 ", english, 7, 7},
        {"an exponent", "1e3", english, 1000, 1000},
        {"empty is 0", "", english, 0, 0},
        {"letters are 0", "abc", english, 0, 0},
        {"trailing letters: the leading number for both", "12abc", english, 12, 12},
        {"a group separator ends the leading number only", "1,000", english, 1, 1000},
        {"a decimal comma ends the leading number only", "3,5", german, 3, 4},
        {"a decimal comma of 1.5 rounds to 2 in the locale", "1,5", german, 1, 2},
        {"a misplaced group separator is no number in the locale: the leading number", "2.5", german, 2, 2},
        {"grouped far beyond 32 bits, read whole in the locale", "1,000,000,000,000", english, 1, 1e12},
        {"beyond 32 bits, not limited", "2147483648", english, 2147483648.0, 2147483648.0},
        {"beyond a double: infinite, also through the fallback", "1e400", english, infinity, infinity},
        {"below a double: minus infinity", "-1e400", english, -infinity, -infinity},
        {"the locale's own digits are read whole only", "\xE0\xA5\xAD", marathi, 0, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Exact comparison is fine here: the results are whole numbers or infinities, and equal
        // infinities compare equal.
        EXPECT_EQ(requestedAmount(row.text), row.leading);
        EXPECT_EQ(requestedAmount(row.text, row.locale), row.localeFirst);
    }
}
