#include "engine/StartRules.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace quorelle;

Q_DECLARE_METATYPE(OwnNumbersVerdict)

namespace {

BoxTexts boxes(const QStringList& texts)
{
    BoxTexts result;
    for (std::size_t p = 0; p < PositionCount; ++p)
        result[p] = texts[qsizetype(p)];
    return result;
}

} // namespace

class StartRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownNumbers_data();
    void ownNumbers();
    void includeNumbers_data();
    void includeNumbers();
};

void StartRulesTest::ownNumbers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<OwnNumbersVerdict>("verdict");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QStringList good{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s};
    auto with = [&good](int position, const QString& text) {
        QStringList texts = good;
        texts[position] = text;
        return texts;
    };
    QTest::newRow("six different whole numbers") << english << good << OwnNumbersVerdict::Accepted;
    QTest::newRow("blanks around a number") << english << with(2, u" 9"_s) << OwnNumbersVerdict::Accepted;
    QTest::newRow("a plus sign") << english << with(0, u"+9"_s) << OwnNumbersVerdict::Accepted;
    QTest::newRow("49 is the highest") << english << with(5, u"49"_s) << OwnNumbersVerdict::Accepted;
    QTest::newRow("not a number") << english << with(3, u"x1"_s) << OwnNumbersVerdict::NotANumber;
    QTest::newRow("zero") << english << with(1, u"0"_s) << OwnNumbersVerdict::Zero;
    QTest::newRow("minus zero") << english << with(1, u"-0"_s) << OwnNumbersVerdict::Zero;
    QTest::newRow("above 49") << english << with(4, u"99"_s) << OwnNumbersVerdict::AboveHighest;
    QTest::newRow("negative") << english << with(4, u"-1"_s) << OwnNumbersVerdict::NotWhole;
    QTest::newRow("fraction") << english << with(4, u".5"_s) << OwnNumbersVerdict::NotWhole;
    QTest::newRow("repeated") << english << with(4, u"1"_s) << OwnNumbersVerdict::Repeated;
    QTest::newRow("decimal comma fraction") << german << with(0, u",5"_s) << OwnNumbersVerdict::NotWhole;
    QTest::newRow("a point is no German decimal separator")
        << german << with(0, u".5"_s) << OwnNumbersVerdict::NotANumber;
    QTest::newRow("whole numbers in German") << german << good << OwnNumbersVerdict::Accepted;
}

void StartRulesTest::ownNumbers()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, texts);
    QFETCH(OwnNumbersVerdict, verdict);

    const OwnNumbersCheck check = checkOwnNumbers(boxes(texts), locale);
    QCOMPARE(check.verdict, verdict);
    if (verdict == OwnNumbersVerdict::Accepted) {
        for (std::size_t p = 0; p < PositionCount; ++p)
            QCOMPARE(double(check.numbers[p]), locale.toDouble(texts[qsizetype(p)].trimmed()));
    }
}

void StartRulesTest::includeNumbers_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<Selection>("numbers");
    QTest::addColumn<bool>("repeated");
    QTest::addColumn<bool>("aboveHighest");

    QTest::newRow("all unset") << QStringList{u"00"_s, u"00"_s, u"00"_s, u"00"_s, u"00"_s, u"00"_s}
                               << Selection{} << false << false;
    QTest::newRow("leading numbers, rounded")
        << QStringList{u"4x"_s, u".6"_s, u".5"_s, u"-5"_s, u"ab"_s, u"49"_s} << Selection{4, 1, 0, -5, 0, 49}
        << false << false;
    QTest::newRow("two equal") << QStringList{u"00"_s, u"12"_s, u"00"_s, u"00"_s, u"12"_s, u"00"_s}
                               << Selection{0, 12, 0, 0, 12, 0} << true << false;
    QTest::newRow("equal negatives are unset")
        << QStringList{u"-1"_s, u"-1"_s, u"00"_s, u"00"_s, u"00"_s, u"00"_s} << Selection{-1, -1, 0, 0, 0, 0}
        << false << false;
    QTest::newRow("50 is too high") << QStringList{u"00"_s, u"00"_s, u"00"_s, u"50"_s, u"00"_s, u"00"_s}
                                    << Selection{0, 0, 0, 50, 0, 0} << false << true;
}

void StartRulesTest::includeNumbers()
{
    QFETCH(QStringList, texts);
    QFETCH(Selection, numbers);
    QFETCH(bool, repeated);
    QFETCH(bool, aboveHighest);

    QCOMPARE(includeNumbersFrom(boxes(texts)), numbers);
    QCOMPARE(hasRepeatedIncludeNumber(numbers), repeated);
    QCOMPARE(includeAboveHighest(boxes(texts)), aboveHighest);
}

QTEST_GUILESS_MAIN(StartRulesTest)
#include "tst_startrules.moc"
