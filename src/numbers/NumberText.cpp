#include "numbers/NumberText.h"

#include <QLocale>
#include <QString>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// 2^63 as a double: the first value past the 64-bit range.
constexpr double twoTo63 = 9223372036854775808.0;

} // namespace

std::optional<double> toDoubleStrict(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(QStringView(text).trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double leadingNumberValue(const QString& text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && isBlank(text[i]))
        ++i;

    bool negative = false;
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // The mantissa, with the place of its leading digit kept for telling overflow from underflow.
    std::string number;
    qint64 digitsBeforePoint = 0;
    qint64 firstSignificant = -1; // index among all mantissa digits
    qint64 digitCount = 0;
    bool point = false;
    for (; i < size; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            if (firstSignificant < 0 && c != u'0')
                firstSignificant = digitCount;
            ++digitCount;
            if (!point)
                ++digitsBeforePoint;
            number += char(c.unicode());
        } else if (c == u'.' && !point) {
            point = true;
            number += '.';
        } else {
            break;
        }
    }
    if (digitCount == 0)
        return 0.0;
    if (firstSignificant < 0)
        return negative ? -0.0 : 0.0;

    // An exponent counts only when at least one digit follows its letter and sign.
    qint64 exponent = 0;
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < size && (text[j] == u'+' || text[j] == u'-')) {
            negativeExponent = text[j] == u'-';
            ++j;
        }
        if (j < size && isDigit(text[j])) {
            number += negativeExponent ? "e-" : "e";
            for (; j < size && isDigit(text[j]); ++j) {
                number += char(text[j].unicode());
                // Saturate: far beyond any double's range, the exact value no longer matters.
                if (exponent < 1'000'000'000)
                    exponent = exponent * 10 + (text[j].unicode() - u'0');
            }
            if (negativeExponent)
                exponent = -exponent;
        }
    }

    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    Q_UNUSED(end);
    if (error == std::errc::result_out_of_range) {
        const qint64 leadingDigitPower = digitsBeforePoint - firstSignificant - 1 + exponent;
        value = leadingDigitPower > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

QString numberToText(double value, const QLocale& locale)
{
    if (value == 0.0)
        return u"0"_s; // never "-0"
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    Q_UNUSED(error); // 64 characters hold any double at 15 digits
    QString text = QString::fromLatin1(buffer, end - buffer);
    text.replace(u'e', u'E');
    text.replace(u'.', locale.decimalPoint());
    return text;
}

std::optional<Currency> toCurrency(double value)
{
    const double scaled = roundHalfEven(value * double(Currency::scale));
    if (!std::isfinite(scaled) || scaled < -twoTo63 || scaled >= twoTo63)
        return std::nullopt;
    return Currency{static_cast<qint64>(scaled)};
}

QString currencyToText(Currency value, const QLocale& locale)
{
    const bool negative = value.tenThousandths < 0;
    const quint64 magnitude = negative ? 0ULL - quint64(value.tenThousandths) : quint64(value.tenThousandths);
    QString text = QString::number(magnitude / Currency::scale);
    if (const quint64 fraction = magnitude % Currency::scale; fraction != 0) {
        QString decimals = QString::number(fraction).rightJustified(4, u'0');
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += locale.decimalPoint() + decimals;
    }
    if (negative)
        text.prepend(u'-');
    return text;
}

} // namespace quorelle
