#include "numbers/Formats.h"
#include "numbers/NumberText.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace quorelle;

Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint32>)
Q_DECLARE_METATYPE(std::optional<Currency>)

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

class NumberTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void strictConversion_data();
    void strictConversion();
    void leadingNumberValue_data();
    void leadingNumberValue();
    void roundingToIntegers_data();
    void roundingToIntegers();
    void numberToText_data();
    void numberToText();
    void toCurrency_data();
    void toCurrency();
    void currencyToText_data();
    void currencyToText();
    void formatDigits_data();
    void formatDigits();
    void formatAmount_data();
    void formatAmount();
};

void NumberTextTest::strictConversion_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");

    const std::optional<double> none;
    QTest::newRow("whole number") << english << u"25"_s << std::optional(25.0);
    QTest::newRow("decimal point in English") << english << u"2.5"_s << std::optional(2.5);
    QTest::newRow("decimal comma in German") << german << u"2,5"_s << std::optional(2.5);
    QTest::newRow("negative") << english << u"-25"_s << std::optional(-25.0);
    QTest::newRow("blanks around the number") << english << u"  26 "_s << std::optional(26.0);
    QTest::newRow("exponent") << english << u"1e3"_s << std::optional(1000.0);
    QTest::newRow("lone decimal point") << english << u".5"_s << std::optional(0.5);
    QTest::newRow("empty") << english << QString() << none;
    QTest::newRow("only blanks") << english << u"   "_s << none;
    QTest::newRow("letters") << english << u"abc"_s << none;
    QTest::newRow("trailing letters") << english << u"12abc"_s << none;
    QTest::newRow("lone sign") << english << u"-"_s << none;
    QTest::newRow("lone point") << english << u"."_s << none;
    QTest::newRow("point is not the German separator") << german << u"2.5"_s << none;
    QTest::newRow("infinity is not a number") << english << u"inf"_s << none;
    QTest::newRow("nan is not a number") << english << u"nan"_s << none;
    QTest::newRow("beyond the range of a double") << english << u"1e999"_s << none;
}

void NumberTextTest::strictConversion()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(toDoubleStrict(text, locale), expected);
}

void NumberTextTest::leadingNumberValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("whole number") << u"10"_s << 10.0;
    QTest::newRow("digits then letters") << u"12abc"_s << 12.0;
    QTest::newRow("no number") << u"abc"_s << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("decimal point") << u"2.5"_s << 2.5;
    QTest::newRow("decimal comma ends the number") << u"10,4"_s << 10.0;
    QTest::newRow("leading blanks and tabs skipped") << u" \t 7x"_s << 7.0;
    QTest::newRow("sign") << u"-25"_s << -25.0;
    QTest::newRow("plus sign") << u"+3"_s << 3.0;
    QTest::newRow("point without leading digit") << u".4"_s << 0.4;
    QTest::newRow("second point ends the number") << u"1.2.3"_s << 1.2;
    QTest::newRow("exponent") << u"4E-05"_s << 4e-05;
    QTest::newRow("exponent with plus") << u"1E+15"_s << 1e15;
    QTest::newRow("letter e without digits is not an exponent") << u"3e"_s << 3.0;
    QTest::newRow("exponent sign without digits") << u"3e-x"_s << 3.0;
    QTest::newRow("blank inside ends the number") << u"1 2"_s << 1.0;
    QTest::newRow("lone sign") << u"-"_s << 0.0;
    QTest::newRow("lone point") << u"."_s << 0.0;
    QTest::newRow("leading zeros") << u"007"_s << 7.0;
    QTest::newRow("overflow gives infinity") << u"1e400"_s << infinity;
    QTest::newRow("negative overflow") << u"-9e99999999999999999999"_s << -infinity;
    QTest::newRow("many digits overflow") << (QString(400, u'9') + u"e-10"_s) << infinity;
    QTest::newRow("underflow gives zero") << u"1e-400"_s << 0.0;
}

void NumberTextTest::leadingNumberValue()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(quorelle::leadingNumberValue(text), expected);
}

void NumberTextTest::roundingToIntegers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::optional<qint32>>("int16");
    QTest::addColumn<std::optional<qint32>>("int32");

    const std::optional<qint32> overflow;
    QTest::newRow("2.5 ties to 2") << 2.5 << std::optional(2) << std::optional(2);
    QTest::newRow("3.5 ties to 4") << 3.5 << std::optional(4) << std::optional(4);
    QTest::newRow("-2.5 ties to -2") << -2.5 << std::optional(-2) << std::optional(-2);
    QTest::newRow("0.5 ties to 0") << 0.5 << std::optional(0) << std::optional(0);
    QTest::newRow("below half rounds down") << 10.4 << std::optional(10) << std::optional(10);
    QTest::newRow("above half rounds up") << 48.51 << std::optional(49) << std::optional(49);
    QTest::newRow("16-bit maximum") << 32767.4 << std::optional(32767) << std::optional(32767);
    QTest::newRow("16-bit overflow after rounding") << 32767.5 << overflow << std::optional(32768);
    QTest::newRow("16-bit minimum") << -32768.5 << std::optional(-32768) << std::optional(-32768);
    QTest::newRow("32-bit maximum") << 2147483647.0 << overflow << std::optional(2147483647);
    QTest::newRow("32-bit overflow") << 2147483647.5 << overflow << overflow;
    QTest::newRow("32-bit minimum") << -2147483648.0 << overflow << std::optional(int(-2147483648LL));
    QTest::newRow("32-bit underflow") << -2147483649.0 << overflow << overflow;
    QTest::newRow("infinity") << infinity << overflow << overflow;
    QTest::newRow("nan") << std::nan("") << overflow << overflow;
}

void NumberTextTest::roundingToIntegers()
{
    QFETCH(double, value);
    QFETCH(std::optional<qint32>, int16);
    QFETCH(std::optional<qint32>, int32);
    const std::optional<qint16> rounded16 = roundToInt16(value);
    QCOMPARE(rounded16.has_value(), int16.has_value());
    if (int16)
        QCOMPARE(qint32(*rounded16), *int16);
    QCOMPARE(roundToInt32(value), int32);
}

void NumberTextTest::numberToText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << english << 10.0 << u"10"_s;
    QTest::newRow("one decimal") << english << 10.4 << u"10.4"_s;
    QTest::newRow("decimal comma") << german << 10.4 << u"10,4"_s;
    QTest::newRow("no trailing zeros") << english << 0.5 << u"0.5"_s;
    QTest::newRow("negative") << english << -10.0 << u"-10"_s;
    QTest::newRow("no group separators") << english << 800000.0 << u"800000"_s;
    QTest::newRow("negative zero") << english << -0.0 << u"0"_s;
    QTest::newRow("15 significant digits") << english << 1.0 / 3.0 << u"0.333333333333333"_s;
    QTest::newRow("rounded to 15 digits") << english << 0.1 + 0.2 << u"0.3"_s;
    QTest::newRow("largest plain form") << english << 123456789012345.0 << u"123456789012345"_s;
    QTest::newRow("exponent form when large") << english << 1e15 << u"1E+15"_s;
    QTest::newRow("exponent form when small") << english << 0.00004 << u"4E-05"_s;
    QTest::newRow("exponent form with comma") << german << 1.5e20 << u"1,5E+20"_s;
    QTest::newRow("small plain form") << english << 0.0001 << u"0.0001"_s;
}

void NumberTextTest::numberToText()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(quorelle::numberToText(value, locale), expected);
}

void NumberTextTest::toCurrency_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::optional<Currency>>("expected");

    QTest::newRow("whole") << 10.0 << std::optional(Currency{100000});
    QTest::newRow("four decimals kept") << 0.4 << std::optional(Currency{4000});
    QTest::newRow("fifth decimal rounded down") << 0.00004 << std::optional(Currency{0});
    QTest::newRow("fifth decimal rounded up") << 0.00006 << std::optional(Currency{1});
    QTest::newRow("tie to even, down") << 0.00025 << std::optional(Currency{2});
    QTest::newRow("tie to even, up") << 0.00035 << std::optional(Currency{4});
    QTest::newRow("negative") << -10.0 << std::optional(Currency{-100000});
    QTest::newRow("largest value") << 9.2e14 << std::optional(Currency{9200000000000000000LL});
    QTest::newRow("above the range") << 1e15 << std::optional<Currency>();
    QTest::newRow("below the range") << -1e15 << std::optional<Currency>();
    QTest::newRow("infinity") << infinity << std::optional<Currency>();
}

void NumberTextTest::toCurrency()
{
    QFETCH(double, value);
    QFETCH(std::optional<Currency>, expected);
    QCOMPARE(quorelle::toCurrency(value), expected);
}

void NumberTextTest::currencyToText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("tenThousandths");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << english << qint64(100000) << u"10"_s;
    QTest::newRow("one decimal") << english << qint64(104000) << u"10.4"_s;
    QTest::newRow("four decimals") << english << qint64(1) << u"0.0001"_s;
    QTest::newRow("zero") << english << qint64(0) << u"0"_s;
    QTest::newRow("negative") << english << qint64(-105000) << u"-10.5"_s;
    QTest::newRow("decimal comma") << german << qint64(104000) << u"10,4"_s;
    QTest::newRow("most negative value")
        << english << std::numeric_limits<qint64>::min() << u"-922337203685477.5808"_s;
}

void NumberTextTest::currencyToText()
{
    QFETCH(QLocale, locale);
    QFETCH(qint64, tenThousandths);
    QFETCH(QString, expected);
    QCOMPARE(quorelle::currencyToText(Currency{tenThousandths}, locale), expected);
}

void NumberTextTest::formatDigits_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");

    QTest::newRow("00: zero") << qint64(0) << 2 << u"00"_s;
    QTest::newRow("00: one digit padded") << qint64(7) << 2 << u"07"_s;
    QTest::newRow("00: two digits") << qint64(49) << 2 << u"49"_s;
    QTest::newRow("00: longer keeps all digits") << qint64(123) << 2 << u"123"_s;
    QTest::newRow("00: sign before padding") << qint64(-5) << 2 << u"-05"_s;
    QTest::newRow("000: padded") << qint64(1) << 3 << u"001"_s;
    QTest::newRow("000: three digits") << qint64(999) << 3 << u"999"_s;
    QTest::newRow("000: four digits") << qint64(1000) << 3 << u"1000"_s;
}

void NumberTextTest::formatDigits()
{
    QFETCH(qint64, value);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    QCOMPARE(quorelle::formatDigits(value, digits), expected);
}

void NumberTextTest::formatAmount_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("tenThousandths");
    QTest::addColumn<QString>("expected");

    QTest::newRow("2.5") << english << qint64(25000) << u"2.50"_s;
    QTest::newRow("below 1 has no leading digit") << english << qint64(5000) << u".50"_s;
    QTest::newRow("zero") << english << qint64(0) << u".00"_s;
    QTest::newRow("below a thousand, no group") << english << qint64(9975000) << u"997.50"_s;
    QTest::newRow("a thousand, grouped") << english << qint64(10000000) << u"1,000.00"_s;
    QTest::newRow("2497.5") << english << qint64(24975000) << u"2,497.50"_s;
    QTest::newRow("many groups") << english << qint64(12345678901230000) << u"1,234,567,890,123.00"_s;
    QTest::newRow("half a cent rounds away from zero") << english << qint64(12350) << u"1.24"_s;
    QTest::newRow("below half a cent rounds down") << english << qint64(12349) << u"1.23"_s;
    QTest::newRow("negative") << english << qint64(-25000) << u"-2.50"_s;
    QTest::newRow("German separators") << german << qint64(24975000) << u"2.497,50"_s;
    QTest::newRow("most negative value")
        << english << std::numeric_limits<qint64>::min() << u"-922,337,203,685,477.58"_s;
}

void NumberTextTest::formatAmount()
{
    QFETCH(QLocale, locale);
    QFETCH(qint64, tenThousandths);
    QFETCH(QString, expected);
    QCOMPARE(quorelle::formatAmount(Currency{tenThousandths}, locale), expected);
}

QTEST_GUILESS_MAIN(NumberTextTest)
#include "tst_numbertext.moc"
