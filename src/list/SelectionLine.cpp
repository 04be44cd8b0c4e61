/*
 * Builds the texts for numbered selections and their total cost from the shared number formats.
 */
#include "list/SelectionLine.h"

#include "numbers/Formats.h"
#include "numbers/NumberText.h"

namespace quorelle {

std::string selectionLineText(int selectionCount, const Selection& numbers)
{
    std::string line = formatDigits(selectionCount, 3) + ".  ";
    for (Position p : AllPositions) {
        // The hyphen goes before each number but the first, so none trails the last.
        if (p != L1)
            line += '-';
        line += formatDigits(numbers[p], 2);
    }
    return line;
}

Currency runningCost(int selectionCount)
{
    // Any int count times 2.5 lies far inside the currency range.
    return toCurrency(selectionCount * SelectionPrice).value_or(Currency{});
}

// With the default locale, 3 selections cost 7.5 and give "R7.50"; 0 give "R.00".
std::string costCaption(int selectionCount, const NumberLocale& locale)
{
    std::string caption = "R";
    caption += formatAmount(runningCost(selectionCount), locale);
    return caption;
}

} // namespace quorelle
