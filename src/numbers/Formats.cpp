#include "numbers/Formats.h"

#include <QLocale>
#include <QString>

namespace quorelle {

namespace {

quint64 magnitudeOf(qint64 value)
{
    return value < 0 ? 0ULL - quint64(value) : quint64(value);
}

} // namespace

QString formatDigits(qint64 value, int minimumDigits)
{
    QString text = QString::number(magnitudeOf(value)).rightJustified(minimumDigits, u'0');
    if (value < 0)
        text.prepend(u'-');
    return text;
}

QString formatAmount(Currency value, const QLocale& locale)
{
    const quint64 magnitude = magnitudeOf(value.tenThousandths);
    const quint64 cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    const quint64 whole = cents / 100;

    QString text;
    if (whole != 0) {
        const QString digits = QString::number(whole);
        const QString group = locale.groupSeparator();
        for (qsizetype i = 0; i < digits.size(); ++i) {
            if (i != 0 && (digits.size() - i) % 3 == 0)
                text += group;
            text += digits[i];
        }
    }
    text += locale.decimalPoint() + QString::number(cents % 100).rightJustified(2, u'0');
    if (value.tenThousandths < 0 && cents != 0)
        text.prepend(u'-');
    return text;
}

} // namespace quorelle
