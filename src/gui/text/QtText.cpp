#include "gui/text/QtText.h"

#include <QStringList>

namespace quorelle {

namespace {

qsizetype codePoints(const QString& text)
{
    return text.toUcs4().size();
}

NumberLocale derived(QLocale locale)
{
    // The grouping is read from numbers the locale writes, so they must be written grouped.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    NumberLocale numbers;
    numbers.decimalPoint = utf8(locale.decimalPoint());
    numbers.groupSeparator = utf8(locale.groupSeparator());
    numbers.minusSign = utf8(locale.negativeSign());
    numbers.plusSign = utf8(locale.positiveSign());
    if (const QList<uint> zero = locale.zeroDigit().toUcs4(); zero.size() == 1)
        numbers.zeroDigit = char32_t(zero.front());

    const QString separator = locale.groupSeparator();
    if (separator.isEmpty())
        return numbers;
    const QStringList groups = locale.toString(1234567890LL).split(separator);
    if (groups.size() < 2)
        return numbers;
    numbers.lastGroupSize = int(codePoints(groups.last()));
    numbers.groupSize =
        groups.size() > 2 ? int(codePoints(groups[groups.size() - 2])) : numbers.lastGroupSize;
    // The shortest number written grouped tells the least the first group holds.
    qlonglong power = 10;
    for (int digits = 2; digits <= 10; ++digits, power *= 10) {
        if (locale.toString(power).contains(separator)) {
            numbers.firstGroupMinimum = digits - numbers.lastGroupSize;
            break;
        }
    }
    return numbers;
}

} // namespace

NumberLocale numberLocale(const QLocale& locale)
{
    // Asked for every line the window adds; the locale all but never changes in between.
    thread_local QLocale last = QLocale::c();
    thread_local NumberLocale cached = derived(last);
    if (locale != last) {
        last = locale;
        cached = derived(locale);
    }
    return cached;
}

} // namespace quorelle
