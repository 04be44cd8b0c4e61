/*
 * Runs two tables of box texts through the start checks, one test for each way of reading the
 * boxes. The strict reading depends on the locale and gives a verdict together with six numbers.
 * The lenient one takes no locale, turns unreadable text into 0 and leaves it to two separate
 * checks to spot repeated or too high numbers. Each row is a named case, and because the tests use
 * EXPECT rather than ASSERT, a failing row doesn't keep the later ones from running.
 */
#include "engine/StartRules.h"
#include "support/NumberLocales.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace quorelle;
using namespace quorelle::test;

namespace quorelle {

// Failure messages name the verdict instead of showing its bytes.
void PrintTo(OwnNumbersVerdict verdict, std::ostream* out)
{
    // In the order of the enumeration.
    static constexpr const char* names[] = {"Accepted",     "NotANumber", "Zero",
                                            "AboveHighest", "NotWhole",   "Repeated"};
    *out << names[static_cast<int>(verdict)];
}

} // namespace quorelle

TEST(StartRules, OwnNumbers)
{
    struct Row
    {
        std::string name;
        NumberLocale locale;
        BoxTexts texts;
        OwnNumbersVerdict verdict;
        Selection numbers{}; // what an accepted check gives
    };
    const BoxTexts good{"1", "2", "3", "4", "5", "6"};
    // Each row built this way differs from the accepted texts in one box, so a rejection comes
    // from that change. Positions count from 0: with(4, "1") makes the fifth box repeat the 1 of
    // the first.
    auto with = [&good](std::size_t position, const std::string& text) {
        BoxTexts texts = good;
        texts[position] = text;
        return texts;
    };
    const Row rows[] = {
        {"six different whole numbers", english, good, OwnNumbersVerdict::Accepted, {1, 2, 3, 4, 5, 6}},
        {"blanks around a number", english, with(2, " 9"), OwnNumbersVerdict::Accepted, {1, 2, 9, 4, 5, 6}},
        {"a plus sign", english, with(0, "+9"), OwnNumbersVerdict::Accepted, {9, 2, 3, 4, 5, 6}},
        {"49 is the highest", english, with(5, "49"), OwnNumbersVerdict::Accepted, {1, 2, 3, 4, 5, 49}},
        {"not a number", english, with(3, "x1"), OwnNumbersVerdict::NotANumber},
        {"zero", english, with(1, "0"), OwnNumbersVerdict::Zero},
        {"minus zero", english, with(1, "-0"), OwnNumbersVerdict::Zero},
        {"above 49", english, with(4, "99"), OwnNumbersVerdict::AboveHighest},
        {"negative", english, with(4, "-1"), OwnNumbersVerdict::NotWhole},
        {"fraction", english, with(4, ".5"), OwnNumbersVerdict::NotWhole},
        {"repeated", english, with(4, "1"), OwnNumbersVerdict::Repeated},
        {"decimal comma fraction", german, with(0, ",5"), OwnNumbersVerdict::NotWhole},
        {"a point is no German decimal separator", german, with(0, ".5"), OwnNumbersVerdict::NotANumber},
        {"whole numbers in German", german, good, OwnNumbersVerdict::Accepted, {1, 2, 3, 4, 5, 6}},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const OwnNumbersCheck check = checkOwnNumbers(row.texts, row.locale);
        EXPECT_EQ(check.verdict, row.verdict);
        // The numbers only count once the check accepts them.
        if (row.verdict == OwnNumbersVerdict::Accepted) {
            EXPECT_EQ(check.numbers, row.numbers);
        }
    }
}

TEST(StartRules, IncludeNumbers)
{
    struct Row
    {
        std::string name;
        BoxTexts texts;
        Selection numbers;
        bool repeated;
        bool aboveHighest;
    };
    // Texts are read as far as they make a number and then rounded: "4x" gives 4, ".6" gives 1 and
    // ".5" gives 0. Zeros and negative numbers may occur twice without counting as repeated.
    const Row rows[] = {
        {"all unset", {"00", "00", "00", "00", "00", "00"}, {}, false, false},
        {"leading numbers, rounded",
         {"4x", ".6", ".5", "-5", "ab", "49"},
         {4, 1, 0, -5, 0, 49},
         false,
         false},
        {"two equal", {"00", "12", "00", "00", "12", "00"}, {0, 12, 0, 0, 12, 0}, true, false},
        {"equal negatives are unset",
         {"-1", "-1", "00", "00", "00", "00"},
         {-1, -1, 0, 0, 0, 0},
         false,
         false},
        {"50 is too high", {"00", "00", "00", "50", "00", "00"}, {0, 0, 0, 50, 0, 0}, false, true},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(includeNumbersFrom(row.texts), row.numbers);
        // The expected numbers go in here, not the ones just read, so a wrong reading fails the
        // line above without upsetting this check.
        EXPECT_EQ(hasRepeatedIncludeNumber(row.numbers), row.repeated);
        EXPECT_EQ(includeAboveHighest(row.texts), row.aboveHighest);
    }
}
