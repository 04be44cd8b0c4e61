/*
 * Checks how a list of text lines is laid out on pages: lines that fit stay whole, wider ones are
 * split into pieces, and both fill the pages in order. Each test builds a PageLines from a width,
 * a height, a line height and a measuring function, then looks at the optional result of pagesOf.
 * As every character measures one unit here, a width is simply a number of characters.
 */
#include "list/PageLines.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace quorelle;

namespace {

using Pages = std::vector<PageLines::Page>;

// Every character one unit wide, as a fixed-pitch font is.
double fixedPitch(const std::string& text)
{
    return double(text.size());
}

// Each line is 23 characters long: four for its number and dot, two spaces, then 17 for six
// two-digit numbers and five dashes.
const std::vector<std::string> lines{"001.  10-25-13-17-22-49", "002.  01-02-03-04-05-06",
                                     "003.  44-45-46-47-48-49"};

} // namespace

TEST(PageLines, LinesThatFitAreSetWholeAndPagesBreakBetweenLines)
{
    struct Row
    {
        const char* name;
        double height;
        Pages pages;
    };
    // At line height 1, a height of 1.5 has room for one whole line, so three lines take three
    // pages.
    const Row rows[] = {
        {"all on one page", 10, {lines}},
        {"exactly two lines a page", 2, {{lines[0], lines[1]}, {lines[2]}}},
        {"a line a page, with room left over", 1.5, {{lines[0]}, {lines[1]}, {lines[2]}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PageLines layout(23, row.height, 1, fixedPitch);
        EXPECT_EQ(layout.pagesOf(lines), row.pages);
    }
}

TEST(PageLines, ALineTooWideIsBrokenAfterItsDashesWithEveryCharacterKeptInOrder)
{
    struct Row
    {
        const char* name;
        double width;
        PageLines::Page pieces;
    };
    // Width 22 ends its first piece at 21 characters, after the last dash that fits. At width 3
    // the start of the line has no dash in reach, so it breaks where the width runs out.
    const Row rows[] = {
        {"one unit short of the line", 22, {"001.  10-25-13-17-22-", "49"}},
        {"half the line", 12, {"001.  10-25-", "13-17-22-49"}},
        {"a number and its dash", 3, {"001", ".  ", "10-", "25-", "13-", "17-", "22-", "49"}},
        {"one character", 1, {"0", "0", "1", ".", " ", " ", "1", "0", "-", "2", "5", "-",
                              "1", "3", "-", "1", "7", "-", "2", "2", "-", "4", "9"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PageLines layout(row.width, 1000, 1, fixedPitch);
        const auto pages = layout.pagesOf({lines[0]});
        ASSERT_TRUE(pages.has_value());
        ASSERT_EQ(pages->size(), 1u);
        EXPECT_EQ(pages->front(), row.pieces);
        std::string joined;
        for (const std::string& piece : pages->front())
            joined += piece;
        EXPECT_EQ(joined, lines[0]);
    }
}

TEST(PageLines, PiecesOfALineContinueOnTheNextPage)
{
    // Each line makes two pieces and a page holds three, so the second line is divided between the
    // pages.
    const PageLines layout(12, 3, 1, fixedPitch);
    EXPECT_EQ(layout.pagesOf(lines), (Pages{{"001.  10-25-", "13-17-22-49", "002.  01-02-"},
                                            {"03-04-05-06", "003.  44-45-", "46-47-48-49"}}));
}

TEST(PageLines, AnAreaThatCannotHoldALineHasNoPages)
{
    struct Row
    {
        const char* name;
        double width;
        double height;
        double lineHeight;
    };
    const Row rows[] = {
        {"no area at all", 0, 0, 1},        {"no width", 0, 100, 1},   {"narrower than a digit", 0.5, 100, 1},
        {"lower than a line", 100, 0.5, 1}, {"negative", -10, -10, 1}, {"a line of no height", 100, 100, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PageLines layout(row.width, row.height, row.lineHeight, fixedPitch);
        // The answer is an empty optional, not a list of no pages.
        EXPECT_FALSE(layout.pagesOf(lines).has_value());
    }
}
