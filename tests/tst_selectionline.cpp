/*
 * Checks the two texts made for a listed selection: the line from its count and six numbers, and
 * the cost caption from the count alone. The line takes no locale and reads the same everywhere,
 * while the caption follows the locale it is given.
 */
#include "list/SelectionLine.h"
#include "support/NumberLocales.h"

#include <gtest/gtest.h>
#include <string>

using namespace quorelle;
using namespace quorelle::test;

TEST(SelectionLine, LineAndCost)
{
    struct Row
    {
        std::string name;
        int count;
        // In position order from L1 to L6, which is the order the line keeps.
        Selection numbers;
        std::string line;
        std::string cost;
    };
    // The count is padded to at least three digits and each number to at least two, and longer
    // values are shown in full. A minus sign stands before the padding, so -5 becomes -05 and
    // follows a 5 as "05--05". The cost is 2.50 for each selection: 399 give 997.50 and 400 give
    // 1,000.00, the first amount with a group separator.
    const Row rows[] = {
        {"first selection", 1, {5, 12, 23, 34, 41, 49}, "001.  05-12-23-34-41-49", "R2.50"},
        {"second selection", 2, {1, 2, 3, 4, 5, 6}, "002.  01-02-03-04-05-06", "R5.00"},
        {"position order, not sorted", 42, {7, 3, 49, 18, 26, 1}, "042.  07-03-49-18-26-01", "R105.00"},
        {"below a thousand", 399, {10, 20, 30, 40, 45, 49}, "399.  10-20-30-40-45-49", "R997.50"},
        {"a thousand, grouped", 400, {11, 22, 33, 44, 1, 2}, "400.  11-22-33-44-01-02", "R1,000.00"},
        {"999", 999, {1, 2, 3, 4, 5, 6}, "999.  01-02-03-04-05-06", "R2,497.50"},
        {"1000 has four digits", 1000, {1, 2, 3, 4, 5, 6}, "1000.  01-02-03-04-05-06", "R2,500.00"},
        {"beyond the list's bound the line still carries its number",
         1001,
         {1, 2, 3, 4, 5, 6},
         "1001.  01-02-03-04-05-06",
         "R2,502.50"},
        {"repeated numbers listed unchanged", 1, {5, 5, 12, 23, 34, 41}, "001.  05-05-12-23-34-41", "R2.50"},
        {"negative at L1", 1, {-5, 12, 23, 34, 41, 49}, "001.  -05-12-23-34-41-49", "R2.50"},
        {"negative after L1 stands beside the hyphen",
         1,
         {5, -5, 23, 34, 41, 49},
         "001.  05--05-23-34-41-49",
         "R2.50"},
        {"three digits shown in full", 1, {123, 1, 2, 3, 4, 5}, "001.  123-01-02-03-04-05", "R2.50"},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(selectionLineText(row.count, row.numbers), row.line);
        EXPECT_EQ(costCaption(row.count, english), row.cost);
    }
}

TEST(SelectionLine, CostInADecimalCommaLocale)
{
    struct Row
    {
        std::string name;
        int count;
        std::string cost;
    };
    // The same amounts as above with the separators exchanged: a comma before the cents and a
    // point between the groups.
    const Row rows[] = {
        {"one selection", 1, "R2,50"},
        {"below a thousand", 399, "R997,50"},
        {"a thousand", 400, "R1.000,00"},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(costCaption(row.count, german), row.cost);
    }
}
