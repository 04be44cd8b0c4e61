/*
 * Builds padded whole numbers and grouped amounts from the magnitude, adding the sign separately.
 */
#include "numbers/Formats.h"

#include "numbers/NumberText.h"

namespace quorelle {

std::string formatDigits(std::int64_t value, int minimumDigits)
{
    // Padding counts digits only, so -7 with three digits becomes "007" and then "-007".
    std::string text = std::to_string(magnitudeOf(value));
    if (std::string::size_type(minimumDigits) > text.size())
        text.insert(0, std::string::size_type(minimumDigits) - text.size(), '0');
    if (value < 0)
        text.insert(0, 1, '-');
    return text;
}

std::string formatAmount(Currency value, const NumberLocale& locale)
{
    const std::uint64_t magnitude = magnitudeOf(value.tenThousandths);
    // Rounds ten-thousandths to cents: 12350 gives 123 plus 1, so 1.24.
    const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    const std::uint64_t whole = cents / 100;

    std::string text;
    // Checked after rounding, so -49 ten-thousandths gives ".00" without a sign.
    if (value.tenThousandths < 0 && cents != 0)
        text += '-';
    if (whole != 0) {
        const std::string digits = std::to_string(whole);
        for (std::string::size_type i = 0; i < digits.size(); ++i) {
            // A separator goes where the digits left are a multiple of three: "1234567" gets them
            // before the 2 and the 5.
            if (i != 0 && (digits.size() - i) % 3 == 0)
                text += locale.groupSeparator;
            text += digits[i];
        }
    }
    const std::uint64_t fraction = cents % 100;
    text += locale.decimalPoint;
    text += char('0' + fraction / 10);
    text += char('0' + fraction % 10);
    return text;
}

} // namespace quorelle
