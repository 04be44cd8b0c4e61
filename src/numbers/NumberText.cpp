#include "numbers/NumberText.h"

#include <charconv>
#include <system_error>

namespace quorelle {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The blanks of leadingNumberValue: those a person types before a number.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Written as bytes, so the text does not depend on a compiler's source or execution character set.
constexpr std::string_view noBreakSpace = "\xC2\xA0";           // U+00A0
constexpr std::string_view narrowNoBreakSpace = "\xE2\x80\xAF"; // U+202F

// Every white space character in UTF-8 (the ASCII ones, U+0085, and Unicode's space, line and
// paragraph separators): the strict conversion allows any of them around the number.
std::size_t whiteSpaceAt(std::string_view text, std::size_t at, bool fromEnd)
{
    static constexpr std::string_view unicodeSpaces[] = {
        "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
        "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
        "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
        "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
    const std::string_view rest = fromEnd ? text.substr(0, at) : text.substr(at);
    if (rest.empty())
        return 0;
    const char c = fromEnd ? rest.back() : rest.front();
    if (c == ' ' || (c >= '\t' && c <= '\r'))
        return 1;
    for (std::string_view space : unicodeSpaces) {
        if (fromEnd ? rest.ends_with(space) : rest.starts_with(space))
            return space.size();
    }
    return 0;
}

std::string_view trimmed(std::string_view text)
{
    std::size_t begin = 0;
    while (const std::size_t n = whiteSpaceAt(text, begin, false))
        begin += n;
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t n = whiteSpaceAt(text, end, true);
        if (n == 0)
            break;
        end -= n;
    }
    return text.substr(begin, end - begin);
}

// 2^63 as a double: the first value past the 64-bit range.
constexpr double twoTo63 = 9223372036854775808.0;

} // namespace

std::optional<double> toDoubleStrict(std::string_view text, const NumberLocale& locale)
{
    text = trimmed(text);
    const std::string_view decimal = locale.decimalPoint;
    const std::string_view group = locale.groupSeparator;
    const bool blankGroups = group == noBreakSpace || group == narrowNoBreakSpace;

    std::string number; // the same number in C notation
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            number += '-';
        ++i;
    }

    // The mantissa. Group separators stand only between digits before the decimal separator: the
    // first group holds one to three digits, every later one exactly three.
    bool anyDigit = false;
    bool point = false;
    bool grouped = false;
    int digitsInGroup = 0;
    auto lastGroupComplete = [&] {
        return !grouped || digitsInGroup == 3;
    };
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (isDigit(rest.front())) {
            number += rest.front();
            anyDigit = true;
            ++digitsInGroup;
            ++i;
        } else if (!decimal.empty() && rest.starts_with(decimal)) {
            if (point || !lastGroupComplete())
                return std::nullopt;
            point = true;
            grouped = false;
            number += '.';
            i += decimal.size();
        } else if (!point &&
                   ((!group.empty() && rest.starts_with(group)) || (blankGroups && rest.front() == ' '))) {
            if (grouped ? digitsInGroup != 3 : digitsInGroup < 1 || digitsInGroup > 3)
                return std::nullopt;
            grouped = true;
            digitsInGroup = 0;
            i += rest.front() == ' ' ? 1 : group.size();
        } else if (rest.front() == 'e' || rest.front() == 'E') {
            break;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit || !lastGroupComplete())
        return std::nullopt;

    if (i < text.size()) { // the exponent: its letter, an optional sign, at least one digit
        number += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            number += text[i++];
        if (i == text.size())
            return std::nullopt;
        for (; i < text.size(); ++i) {
            if (!isDigit(text[i]))
                return std::nullopt;
            number += text[i];
        }
    }

    double value = 0.0;
    const char* const end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // Out of range covers both overflow and a magnitude that would round to 0.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double leadingNumberValue(std::string_view text)
{
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && isBlank(text[i]))
        ++i;

    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The mantissa, with the place of its leading digit kept for telling overflow from underflow.
    std::string number;
    std::int64_t digitsBeforePoint = 0;
    std::int64_t firstSignificant = -1; // index among all mantissa digits
    std::int64_t digitCount = 0;
    bool point = false;
    for (; i < size; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (firstSignificant < 0 && c != '0')
                firstSignificant = digitCount;
            ++digitCount;
            if (!point)
                ++digitsBeforePoint;
            number += c;
        } else if (c == '.' && !point) {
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
    std::int64_t exponent = 0;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < size && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        if (j < size && isDigit(text[j])) {
            number += negativeExponent ? "e-" : "e";
            for (; j < size && isDigit(text[j]); ++j) {
                number += text[j];
                // Saturate: far beyond any double's range, the exact value no longer matters.
                if (exponent < 1'000'000'000)
                    exponent = exponent * 10 + (text[j] - '0');
            }
            if (negativeExponent)
                exponent = -exponent;
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const std::int64_t leadingDigitPower = digitsBeforePoint - firstSignificant - 1 + exponent;
        value = leadingDigitPower > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::string numberToText(double value, const NumberLocale& locale)
{
    if (value == 0.0)
        return "0"; // never "-0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // 64 characters hold any double at 15 digits, so the result needs no check.
    std::string text;
    for (const char* c = buffer; c != result.ptr; ++c) {
        if (*c == '.')
            text += locale.decimalPoint;
        else
            text += *c == 'e' ? 'E' : *c;
    }
    return text;
}

std::optional<Currency> toCurrency(double value)
{
    const double scaled = roundHalfEven(value * double(Currency::scale));
    if (!std::isfinite(scaled) || scaled < -twoTo63 || scaled >= twoTo63)
        return std::nullopt;
    return Currency{static_cast<std::int64_t>(scaled)};
}

std::string currencyToText(Currency value, const NumberLocale& locale)
{
    const std::uint64_t magnitude = magnitudeOf(value.tenThousandths);
    std::string text = value.tenThousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / Currency::scale);
    if (std::uint64_t fraction = magnitude % Currency::scale; fraction != 0) {
        std::string decimals = std::to_string(fraction);
        decimals.insert(0, 4 - decimals.size(), '0');
        while (decimals.back() == '0')
            decimals.pop_back();
        text += locale.decimalPoint;
        text += decimals;
    }
    return text;
}

} // namespace quorelle
