// The strict conversion reads numbers as the user's Qt locale writes them. Every short text over
// the characters that matter, and a few longer ones, must read the same as through QLocale.
#include "gui/text/QtText.h"
#include "numbers/NumberText.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;
using namespace quorelle;

namespace {

std::optional<double> throughQt(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(QStringView(text).trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

class LocaleParityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAsQtLocaleDoes_data();
    void readsAsQtLocaleDoes();
};

void LocaleParityTest::readsAsQtLocaleDoes_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("French, a no-break space between groups") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("Swiss German, an apostrophe between groups")
        << QLocale(QLocale::German, QLocale::Switzerland);
    QTest::newRow("Spanish, two digits or more before the first separator")
        << QLocale(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("Indian English, groups of two above the last three")
        << QLocale(QLocale::English, QLocale::India);
    QTest::newRow("Polish, a no-break space between groups") << QLocale(QLocale::Polish, QLocale::Poland);
    QTest::newRow("Marathi, its own digits") << QLocale(QLocale::Marathi, QLocale::India);
    QTest::newRow("C") << QLocale::c();
}

void LocaleParityTest::readsAsQtLocaleDoes()
{
    QFETCH(QLocale, locale);

    // Every text of up to five characters from digits, both separators of the common locales, a
    // minus sign (ASCII and U+2212), the exponent letter, a blank, and the locale's own group
    // separator and digit one.
    QStringList symbols{u"1"_s, u"0"_s, u"."_s, u","_s, u"-"_s, u"\u2212"_s, u"e"_s, u" "_s};
    for (const QString& own : {locale.groupSeparator(), locale.toString(1)}) {
        if (!symbols.contains(own))
            symbols << own;
    }
    QStringList texts{QString()};
    for (qsizetype from = 0, length = 1; length <= 5; ++length) {
        const qsizetype to = texts.size();
        for (qsizetype i = from; i < to; ++i) {
            for (const QString& symbol : symbols)
                texts << texts[i] + symbol;
        }
        from = to;
    }

    // Longer numbers: many groups, decimals and exponents, the edges of the range of a double.
    // G stands for the locale's group separator, P for its decimal separator.
    const QString longer[] = {u"1G000G000"_s,
                              u"12G345G678P25"_s,
                              u"-123G456P5e-3"_s,
                              u"1G0000"_s,
                              u"1234G567"_s,
                              u"G123"_s,
                              u"1G000P"_s,
                              u"1P000G000"_s,
                              u"1G000e3"_s,
                              u"12G34G567"_s,
                              u"12G345G678"_s,
                              u"1234G567P5"_s,
                              u"G1G000"_s,
                              u"1e308"_s,
                              u"1.8e308"_s,
                              u"1e-320"_s,
                              u"2.4e-324"_s,
                              u"4.9e-324"_s,
                              u"1e-400"_s,
                              u"0e999999"_s,
                              u"1e0400"_s,
                              u"0x10"_s,
                              u"inf"_s,
                              u"nan"_s,
                              u"-inf"_s,
                              u"1E+05"_s,
                              u"+5"_s,
                              u"+-5"_s,
                              u"000000000000000000000000001"_s,
                              u"  7P5  "_s,
                              u"\u00a012\u00a0"_s,
                              u"\u20021G000\u3000"_s};
    for (QString text : longer)
        texts << text.replace(u'G', locale.groupSeparator()).replace(u'P', locale.decimalPoint());

    const NumberLocale ours = numberLocale(locale);
    for (const QString& text : texts) {
        if (toDoubleStrict(utf8(text), ours) != throughQt(text, locale))
            QFAIL(qPrintable(u"read differently from QLocale: \"%1\""_s.arg(text)));
    }
}

QTEST_GUILESS_MAIN(LocaleParityTest)
#include "tst_localeparity.moc"
