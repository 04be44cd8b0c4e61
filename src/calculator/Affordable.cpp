#include "calculator/Affordable.h"

#include "list/SelectionLine.h"
#include "numbers/NumberText.h"

namespace quorelle {

std::optional<Affordable> affordableSelections(std::string_view budgetText, const NumberLocale& locale)
{
    const std::optional<double> budget = toDoubleStrict(budgetText, locale);
    if (!budget)
        return std::nullopt;
    // Through text and back: where the locale writes a decimal comma, the leading-number value
    // stops at it and the count becomes whole.
    const double quotient = leadingNumberValue(numberToText(*budget / SelectionPrice, locale));
    const std::optional<Currency> selections = toCurrency(quotient);
    if (!selections)
        return std::nullopt;
    const double shown = leadingNumberValue(currencyToText(*selections, locale));
    return Affordable{*selections, numberToText(shown, locale)};
}

} // namespace quorelle
