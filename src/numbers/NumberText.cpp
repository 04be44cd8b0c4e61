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

// The code point at the start of a non-empty text and its length in bytes. A malformed sequence
// reads as U+FFFD, one byte long.
char32_t codePointAt(std::string_view text, std::size_t& length)
{
    const auto byte = [text](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    length = 1;
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return lead;
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (size == 0 || text.size() < size)
        return U'\uFFFD';
    char32_t codePoint = lead & (0x7Fu >> size);
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return U'\uFFFD';
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    length = size;
    return codePoint;
}

// The value of the digit at the start of a non-empty text, ASCII or the locale's own, or -1.
int digitAt(std::string_view text, char32_t zeroDigit, std::size_t& length)
{
    length = 1;
    if (isDigit(text.front()))
        return text.front() - '0';
    if (zeroDigit == U'0' || static_cast<unsigned char>(text.front()) < 0x80)
        return -1;
    const char32_t codePoint = codePointAt(text, length);
    return codePoint >= zeroDigit && codePoint <= zeroDigit + 9 ? int(codePoint - zeroDigit) : -1;
}

// -1 for a minus sign at the start of the text, 1 for a plus sign, 0 for neither.
int signAt(std::string_view text, const NumberLocale& locale, std::size_t& length)
{
    constexpr std::string_view minusSign = "\xE2\x88\x92"; // U+2212
    for (std::string_view sign : {std::string_view("-"), minusSign, std::string_view(locale.minusSign)}) {
        if (!sign.empty() && text.starts_with(sign)) {
            length = sign.size();
            return -1;
        }
    }
    for (std::string_view sign : {std::string_view("+"), std::string_view(locale.plusSign)}) {
        if (!sign.empty() && text.starts_with(sign)) {
            length = sign.size();
            return 1;
        }
    }
    return 0;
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
    std::size_t length = 0;
    if (const int sign = signAt(text, locale, length); sign != 0) {
        if (sign < 0)
            number += '-';
        i += length;
    }

    // The mantissa. Group separators stand only between digits before the decimal separator.
    bool anyDigit = false;
    bool point = false;
    int groups = 0; // separators so far
    int digitsInGroup = 0;
    auto lastGroupComplete = [&] {
        return groups == 0 || digitsInGroup == locale.lastGroupSize;
    };
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (const int digit = digitAt(rest, locale.zeroDigit, length); digit >= 0) {
            number += char('0' + digit);
            anyDigit = true;
            ++digitsInGroup;
            i += length;
        } else if (!decimal.empty() && rest.starts_with(decimal)) {
            if (point || !lastGroupComplete())
                return std::nullopt;
            point = true;
            groups = 0;
            number += '.';
            i += decimal.size();
        } else if (!point &&
                   ((!group.empty() && rest.starts_with(group)) || (blankGroups && rest.front() == ' '))) {
            const bool fits = groups == 0 ? digitsInGroup >= locale.firstGroupMinimum &&
                                                digitsInGroup < locale.groupSize + locale.firstGroupMinimum
                                          : digitsInGroup == locale.groupSize;
            if (!fits || digitsInGroup == 0)
                return std::nullopt;
            ++groups;
            digitsInGroup = 0;
            i += rest.starts_with(group) ? group.size() : 1;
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
        if (const int sign = signAt(text.substr(i), locale, length); sign != 0) {
            number += sign < 0 ? '-' : '+';
            i += length;
        }
        if (i == text.size())
            return std::nullopt;
        while (i < text.size()) {
            const int digit = digitAt(text.substr(i), locale.zeroDigit, length);
            if (digit < 0)
                return std::nullopt;
            number += char('0' + digit);
            i += length;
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
