#include "calculator/Affordable.h"

#include "list/SelectionLine.h"
#include "numbers/NumberText.h"

#include <cmath>
#include <string>

namespace quorelle {

std::optional<Affordable> affordableSelections(std::string_view budgetText, const NumberLocale& locale)
{
    const std::optional<double> budget = toDoubleStrict(budgetText, locale);
    if (!budget)
        return std::nullopt;
    // Through text and back: where the locale writes a decimal comma, the leading-number value
    // stops at it and the count becomes whole. Such a count is the quotient's whole part, also
    // when the text has an exponent after the comma ("4,92E-05"), where stopping at the comma
    // would buy selections the budget cannot pay for.
    const std::string text = numberToText(*budget / SelectionPrice, locale);
    double quotient = leadingNumberValue(text);
    if (locale.decimalPoint != ".")
        quotient = std::trunc(toDoubleStrict(text, locale).value_or(quotient));
    const std::optional<Currency> selections = toCurrency(quotient);
    if (!selections)
        return std::nullopt;
    const double shown = leadingNumberValue(currencyToText(*selections, locale));
    return Affordable{*selections, numberToText(shown, locale)};
}

} // namespace quorelle
