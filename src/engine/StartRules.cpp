/*
 * Turns box texts into numbers by two routes: include boxes take a lenient leading-number
 * conversion, own numbers a strict, locale-aware one that can fail. Refused own numbers come back
 * as a verdict with every number 0, so the verdict has to be read first. The functions share no
 * state.
 */
#include "engine/StartRules.h"

#include "engine/SelectionGenerator.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quorelle {

Selection includeNumbersFrom(const BoxTexts& texts)
{
    Selection includes{};
    for (Position p : AllPositions) {
        // The boxes hold two characters at most, so the value always fits; 0 would mean unset.
        includes[p] = roundToInt16(leadingNumberValue(texts[p])).value_or(0);
    }
    return includes;
}

bool hasRepeatedIncludeNumber(const Selection& includes)
{
    return holdsRepeat(includes, true);
}

bool includeAboveHighest(const BoxTexts& texts)
{
    return std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return leadingNumberValue(text) > SelectionGenerator::HighestNumber;
    });
}

OwnNumbersCheck checkOwnNumbers(const BoxTexts& texts, const NumberLocale& locale)
{
    std::array<double, PositionCount> values{};
    for (Position p : AllPositions) {
        const std::optional<double> value = toDoubleStrict(texts[p], locale);
        if (!value)
            return {OwnNumbersVerdict::NotANumber, {}};
        values[p] = *value;
    }
    auto any = [&values](auto predicate) {
        return std::any_of(values.begin(), values.end(), predicate);
    };
    // Each test covers all six values before the next starts, so a 0 in the last box outranks a 50
    // in the first.
    if (any([](double v) { return v == 0.0; }))
        return {OwnNumbersVerdict::Zero, {}};
    if (any([](double v) { return v > SelectionGenerator::HighestNumber; }))
        return {OwnNumbersVerdict::AboveHighest, {}};
    // Negatives are refused here, while 49.5 has already gone as above 49.
    if (any([](double v) { return v < 1.0 || v != std::floor(v); }))
        return {OwnNumbersVerdict::NotWhole, {}};

    OwnNumbersCheck check{OwnNumbersVerdict::Accepted, {}};
    // The cast is exact, as only whole values from 1 to 49 get this far.
    for (Position p : AllPositions)
        check.numbers[p] = static_cast<std::int16_t>(values[p]);
    if (holdsRepeat(check.numbers))
        return {OwnNumbersVerdict::Repeated, {}};
    return check;
}

} // namespace quorelle
