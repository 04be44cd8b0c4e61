/*
 * Parses text, then rounds ties to even: 2.5 becomes 2, 3.5 becomes 4.
 */
#include "numbers/RequestedAmount.h"

#include "numbers/NumberText.h"

#include <optional>

namespace quorelle {

double requestedAmount(std::string_view text)
{
    return roundHalfEven(leadingNumberValue(text));
}

double requestedAmount(std::string_view text, const NumberLocale& locale)
{
    if (const std::optional<double> whole = toDoubleStrict(text, locale))
        return roundHalfEven(*whole);
    // Text such as "12 abc" ends here, giving 12.
    return requestedAmount(text);
}

} // namespace quorelle
