// Numbers of any size through the formats "00", "000" and "###,###.00", currency to text and the
// selection line, read back where a reading exists.
#include "FuzzCheck.h"
#include "list/SelectionLine.h"
#include "numbers/Formats.h"
#include "numbers/NumberText.h"
#include "support/NumberLocales.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

using namespace quorelle;
using namespace quorelle::test;

namespace {

// Copies up to sizeof(T) bytes from the front of the input and moves data and size past them, so
// successive calls read successive fields. Bytes the input lacks stay zero: a short input still
// gives a value, and an empty one gives 0.
template <typename T>
T take(const std::uint8_t*& data, std::size_t& size)
{
    T value{};
    const std::size_t n = std::min(size, sizeof(T));
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

// The whole text as unsigned digits, or nothing.
std::optional<std::uint64_t> digitsValue(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit and still reports success, so "12a"
    // is caught only by comparing end with the end of the text.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void checkDigits(std::int64_t value, int minimumDigits)
{
    const std::string text = formatDigits(value, minimumDigits);
    // The sign does not count towards the minimum: -5 with a minimum of 3 needs three digits after
    // the minus.
    const std::string_view digits = std::string_view(text).substr(value < 0 ? 1 : 0);
    FUZZ_CHECK((value < 0) == text.starts_with('-'));
    FUZZ_CHECK(digits.size() >= std::size_t(minimumDigits));
    // Compared as an unsigned magnitude, since the lowest 64-bit value has no positive counterpart
    // in its own type.
    FUZZ_CHECK(digitsValue(digits) == magnitudeOf(value));
}

void checkAmount(std::int64_t tenThousandths, const NumberLocale& locale)
{
    const std::string text = formatAmount(Currency{tenThousandths}, locale);
    const std::string& point = locale.decimalPoint;
    const std::size_t at = text.rfind(point);
    FUZZ_CHECK(at != std::string::npos && text.size() - at - point.size() == 2);
    std::string_view whole = std::string_view(text).substr(0, at);
    const bool negative = whole.starts_with('-');
    if (negative)
        whole.remove_prefix(1);
    // Groups of three, separated by the locale's group separator.
    std::string units;
    for (std::size_t from = 0, group = 0; !whole.empty(); ++group) {
        const std::size_t end = std::min(whole.find(locale.groupSeparator, from), whole.size());
        const std::string_view digits = whole.substr(from, end - from);
        // A trailing separator leaves an empty last group, which fails here.
        FUZZ_CHECK(group == 0 ? (digits.size() >= 1 && digits.size() <= 3 && digits[0] != '0')
                              : digits.size() == 3);
        units += digits;
        if (end == whole.size())
            break;
        from = end + locale.groupSeparator.size();
    }
    // Below one unit nothing may stand before the decimal point, as in ".50"; that counts as 0.
    const std::optional<std::uint64_t> unitValue = units.empty() ? 0 : digitsValue(units);
    const std::optional<std::uint64_t> cents = digitsValue(std::string_view(text).substr(at + point.size()));
    FUZZ_CHECK(unitValue && cents);
    // Halves of a cent go away from zero.
    const std::uint64_t magnitude = magnitudeOf(tenThousandths);
    // Ten-thousandths to cents: 12349 gives 123, 12350 gives 124. Working on the magnitude makes
    // -12350 round to -124.
    const std::uint64_t expected = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    FUZZ_CHECK(*unitValue * 100 + *cents == expected);
    // An amount that rounds to zero, such as -49, must carry no minus.
    FUZZ_CHECK(negative == (tenThousandths < 0 && expected != 0));
}

void checkCurrencyText(std::int64_t tenThousandths, const NumberLocale& locale)
{
    const std::string text = currencyToText(Currency{tenThousandths}, locale);
    FUZZ_CHECK(!text.ends_with(locale.decimalPoint));
    // Only a fraction must drop its final zeros; a whole number such as 100 keeps them.
    if (text.find(locale.decimalPoint) != std::string::npos)
        FUZZ_CHECK(!text.ends_with('0'));
    FUZZ_CHECK(toDoubleStrict(text, locale).has_value());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto value = take<std::int64_t>(data, size);
    // 0 to 23, past the 19 digits the longest value has, so padding is exercised too. Even at 0,
    // the value 0 must give a digit.
    const auto digits = int(take<std::uint8_t>(data, size) % 24);
    checkDigits(value, digits);
    checkAmount(value, english);
    checkAmount(value, german);
    checkCurrencyText(value, english);
    checkCurrencyText(value, german);

    const auto count = take<std::int32_t>(data, size);
    Selection numbers{};
    for (std::int16_t& number : numbers)
        number = take<std::int16_t>(data, size);
    const std::string line = selectionLineText(count, numbers);
    FUZZ_CHECK(line.starts_with(formatDigits(count, 3) + ".  "));
    // A lower bound, because negative numbers add their own minus signs.
    FUZZ_CHECK(std::count(line.begin(), line.end(), '-') >= 5);
    FUZZ_CHECK(costCaption(count, english).starts_with('R'));
    return 0;
}
