// Text as a person may type it, through the strict conversion, the leading-number value and the
// rounding conversions, in English, in decimal-comma locales and in a locale with its own digits.
#include "FuzzCheck.h"
#include "numbers/NumberText.h"
#include "support/NumberLocales.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace quorelle;
using namespace quorelle::test;

namespace {

// Equal to 15 significant digits, the precision number-to-text keeps.
bool sameTo15Digits(double a, double b)
{
    return a == b || std::fabs(a - b) <= std::fabs(b) * 1e-14;
}

// Digits with an optional sign and an optional decimal point followed by digits: the same number
// in both readings where the locale writes a decimal point.
bool isPlainNumber(std::string_view text)
{
    std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start;
    };
    if (!digits())
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    return i == text.size();
}

template <typename Int>
void checkRounding(double value, std::optional<Int> rounded)
{
    if (!rounded)
        return;
    FUZZ_CHECK(std::isfinite(value));
    FUZZ_CHECK(std::fabs(double(*rounded) - value) <= 0.5);
    if (std::fabs(double(*rounded) - value) == 0.5)
        FUZZ_CHECK(*rounded % 2 == 0); // ties go to the even neighbour
}

void checkText(std::string_view text, const NumberLocale& locale)
{
    const double leading = leadingNumberValue(text);
    FUZZ_CHECK(!std::isnan(leading));
    checkRounding(leading, roundToInt16(leading));
    checkRounding(leading, roundToInt32(leading));

    const std::optional<double> strict = toDoubleStrict(text, locale);
    if (!strict)
        return;
    FUZZ_CHECK(std::isfinite(*strict));
    checkRounding(*strict, roundToInt32(*strict));

    if (locale.decimalPoint == "." && isPlainNumber(text))
        FUZZ_CHECK(leading == *strict);

    // Number to text and back.
    const std::string written = numberToText(*strict, locale);
    const std::optional<double> reread = toDoubleStrict(written, locale);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(sameTo15Digits(*reread, *strict));

    // Currency to text and back.
    if (const std::optional<Currency> money = toCurrency(*strict)) {
        const std::optional<double> back = toDoubleStrict(currencyToText(*money, locale), locale);
        FUZZ_CHECK(back.has_value());
        if (std::fabs(*strict) < 1e11) // below that a double holds every ten-thousandth exactly enough
            FUZZ_CHECK(std::fabs(*back - *strict) <= 0.00005 + std::fabs(*strict) * 1e-15);
        FUZZ_CHECK(toCurrency(*back) == money);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkText(text, english);
    checkText(text, german);
    checkText(text, french);
    checkText(text, marathi);
    return 0;
}
