// Text as a person may type it, through the strict conversion, the leading-number value and the
// rounding conversions, in an English and in a decimal-comma locale.
#include "FuzzCheck.h"
#include "numbers/NumberText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;
using namespace quorelle;

namespace {

// Equal to 15 significant digits, the precision number-to-text keeps.
bool sameTo15Digits(double a, double b)
{
    return a == b || std::fabs(a - b) <= std::fabs(b) * 1e-14;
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

void checkText(const QString& text, const QLocale& locale)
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

    // A plain number, the same in both readings where the locale writes a decimal point.
    static const QRegularExpression plain(u"^[+-]?[0-9]+(\\.[0-9]+)?$"_s);
    if (locale.decimalPoint() == u"."_s && plain.match(text).hasMatch())
        FUZZ_CHECK(leading == *strict);

    // Number to text and back.
    const QString written = numberToText(*strict, locale);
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
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    static const QLocale german(QLocale::German, QLocale::Germany);
    checkText(text, english);
    checkText(text, german);
    return 0;
}
