// Numbers of any size through the formats "00", "000" and "###,###.00", currency to text and the
// selection line, read back where a reading exists.
#include "FuzzCheck.h"
#include "list/SelectionLine.h"
#include "numbers/Formats.h"
#include "numbers/NumberText.h"

#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace Qt::StringLiterals;
using namespace quorelle;

namespace {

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

quint64 magnitude(qint64 value)
{
    return value < 0 ? 0ULL - quint64(value) : quint64(value);
}

void checkDigits(qint64 value, int minimumDigits)
{
    const QString text = formatDigits(value, minimumDigits);
    const QString digits = value < 0 ? text.mid(1) : text;
    FUZZ_CHECK((value < 0) == text.startsWith(u'-'));
    FUZZ_CHECK(digits.size() >= minimumDigits);
    bool ok = false;
    FUZZ_CHECK(digits.toULongLong(&ok) == magnitude(value) && ok);
}

void checkAmount(qint64 tenThousandths, const QLocale& locale)
{
    const QString text = formatAmount(Currency{tenThousandths}, locale);
    const QString point = locale.decimalPoint();
    const qsizetype at = text.lastIndexOf(point);
    FUZZ_CHECK(at >= 0 && text.size() - at - point.size() == 2);
    QString whole = text.left(at);
    const bool negative = whole.startsWith(u'-');
    if (negative)
        whole.remove(0, 1);
    // Groups of three, separated by the locale's group separator.
    const QStringList groups = whole.isEmpty() ? QStringList() : whole.split(locale.groupSeparator());
    for (qsizetype i = 0; i < groups.size(); ++i)
        FUZZ_CHECK(i == 0 ? (groups[i].size() >= 1 && groups[i].size() <= 3 && groups[i][0] != u'0')
                          : groups[i].size() == 3);
    bool ok = true;
    const quint64 units = whole.isEmpty() ? 0 : groups.join(QString()).toULongLong(&ok);
    FUZZ_CHECK(ok);
    const quint64 cents = text.mid(at + point.size()).toULongLong(&ok);
    FUZZ_CHECK(ok);
    // Halves of a cent go away from zero.
    const quint64 expected =
        magnitude(tenThousandths) / 100 + (magnitude(tenThousandths) % 100 >= 50 ? 1 : 0);
    FUZZ_CHECK(units * 100 + cents == expected);
    FUZZ_CHECK(negative == (tenThousandths < 0 && expected != 0));
}

void checkCurrencyText(qint64 tenThousandths, const QLocale& locale)
{
    const QString text = currencyToText(Currency{tenThousandths}, locale);
    FUZZ_CHECK(!text.endsWith(locale.decimalPoint()));
    if (text.contains(locale.decimalPoint()))
        FUZZ_CHECK(!text.endsWith(u'0'));
    FUZZ_CHECK(toDoubleStrict(text, locale).has_value());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    static const QLocale german(QLocale::German, QLocale::Germany);
    const auto value = take<qint64>(data, size);
    const auto digits = int(take<std::uint8_t>(data, size) % 24);
    checkDigits(value, digits);
    checkAmount(value, english);
    checkAmount(value, german);
    checkCurrencyText(value, english);
    checkCurrencyText(value, german);

    const auto count = take<qint32>(data, size);
    Selection numbers{};
    for (qint16& number : numbers)
        number = take<qint16>(data, size);
    const QString line = selectionLineText(count, numbers);
    FUZZ_CHECK(line.startsWith(formatDigits(count, 3) + u".  "_s));
    FUZZ_CHECK(line.count(u'-') >= 5);
    FUZZ_CHECK(costCaption(count, english).startsWith(u'R'));
    return 0;
}
