/*
 * Checks the help text and the version caption as plain strings, with no window involved. The
 * fixed part of the help must match character for character, while the two closing paragraphs are
 * held only to their indent, their ending and the line breaks around them, so their wording can
 * change freely.
 */
#include "numbers/WindowTexts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace quorelle;

namespace {

// Returns one piece more than there are separators, so text ending in a separator yields a last
// empty piece: "a--b--" split at "--" gives "a", "b" and "". The separator must not be empty, or
// the search position would never advance.
std::vector<std::string> splitAt(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    std::string::size_type from = 0;
    for (;;) {
        const std::string::size_type at = text.find(separator, from);
        pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return pieces;
        from = at + separator.size();
    }
}

} // namespace

TEST(WindowTexts, HelpTextIsExact)
{
    const std::string mail = "someone@example.org";
    const std::string site = "https://elsewhere.example.org/";
    const std::string breaks = "\r\n\r\n";
    const std::string expected =
        std::string(39, ' ') + "HOW TO USE QUORELLE." + breaks + std::string(4, ' ') +
        "QUORELLE is very simple to use with various settings to customize your selections." + breaks +
        " 1. You can calculate how many selections you can get for X amount money." + breaks +
        " 2. You can make your own selections by changing the values of L1 to L6 and then press START, with "
        "option (I want to pick my own numbers..)." +
        breaks +
        " 3. You can let QUORELLE make one random selection at a time for you with option (Randomly select "
        "one "
        "selection.)" +
        breaks +
        " 4. You can let QUORELLE choose randomly X amount of selections for you with option (Randomly "
        "select X "
        "selection/s)." +
        breaks +
        " 5. QUORELLE can also garantee a correct bet on L1 and pick random numbers for L2, L3, L4, L5 & L6, "
        "wich "
        "all together is 49 selections with option (Select 49 sets with L1 SPOT-ON)." +
        breaks + " 6. QUORELLE can also include popular used numbers in your selection." + breaks +
        " 7. QUORELLE can also print your selections for you." + breaks;

    const std::string text = helpText(mail, site);
    // A shorter text fails here as a plain mismatch, since substr clamps the length. Stopping at
    // that point matters: the next substr throws when its start lies past the end.
    ASSERT_EQ(text.substr(0, expected.size()), expected);
    const std::vector<std::string> closing = splitAt(text.substr(expected.size()), breaks);
    ASSERT_EQ(closing.size(), 3u); // two pieces, and nothing after the last line breaks
    // The indent is exactly two spaces, as the third character must differ.
    EXPECT_TRUE(closing[0].starts_with("  ") && closing[0][2] != ' ' && closing[0].ends_with(mail))
        << closing[0];
    EXPECT_TRUE(closing[1].starts_with(std::string(20, ' ')) && closing[1][20] != ' ' &&
                closing[1].ends_with(site))
        << closing[1];
    EXPECT_TRUE(closing[2].empty());
    // The split consumes only double line breaks, so a single one inside a paragraph would still
    // be found here.
    EXPECT_EQ(closing[0].find('\n'), std::string::npos);
    EXPECT_EQ(closing[1].find('\n'), std::string::npos);
}

TEST(WindowTexts, VersionCaption)
{
    EXPECT_EQ(versionCaption(1, 0, 10), "Version 1.0.10");
    EXPECT_EQ(versionCaption(2, 10, 3), "Version 2.10.3"); // no leading zeros or fill
}
