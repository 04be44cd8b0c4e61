#include "calculator/Affordable.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace quorelle;

class AffordableTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void budgetToCount_data();
    void budgetToCount();
    void unreadableBudgets_data();
    void unreadableBudgets();
};

void AffordableTest::budgetToCount_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("budget");
    QTest::addColumn<qint64>("tenThousandths");
    QTest::addColumn<QString>("caption");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("25") << english << u"25"_s << qint64(100000) << u"10"_s;
    QTest::newRow("26") << english << u"26"_s << qint64(104000) << u"10.4"_s;
    QTest::newRow("1") << english << u"1"_s << qint64(4000) << u"0.4"_s;
    QTest::newRow("26.25") << english << u"26.25"_s << qint64(105000) << u"10.5"_s;
    QTest::newRow("28.75") << english << u"28.75"_s << qint64(115000) << u"11.5"_s;
    QTest::newRow("2000000") << english << u"2000000"_s << qint64(8000000000) << u"800000"_s;
    QTest::newRow("0.0001") << english << u"0.0001"_s << qint64(0) << u"0"_s;
    QTest::newRow("-25") << english << u"-25"_s << qint64(-100000) << u"-10"_s;
    QTest::newRow("3000000, not limited here")
        << english << u"3000000"_s << qint64(12000000000) << u"1200000"_s;
    QTest::newRow("26 with a decimal comma becomes whole") << german << u"26"_s << qint64(100000) << u"10"_s;
    QTest::newRow("26,25 with a decimal comma") << german << u"26,25"_s << qint64(100000) << u"10"_s;
}

void AffordableTest::budgetToCount()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, budget);
    QFETCH(qint64, tenThousandths);
    QFETCH(QString, caption);

    const std::optional<Affordable> result = affordableSelections(budget, locale);
    QVERIFY(result);
    QCOMPARE(result->selections.tenThousandths, tenThousandths);
    QCOMPARE(result->caption, caption);
}

void AffordableTest::unreadableBudgets_data()
{
    QTest::addColumn<QString>("budget");

    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << u"abc"_s;
    QTest::newRow("only blanks") << u"  "_s;
    QTest::newRow("lone sign") << u"-"_s;
    QTest::newRow("count beyond the currency range") << u"1e300"_s;
    QTest::newRow("negative count beyond the currency range") << u"-1e300"_s;
}

void AffordableTest::unreadableBudgets()
{
    QFETCH(QString, budget);
    QVERIFY(!affordableSelections(budget, QLocale(QLocale::English, QLocale::UnitedStates)));
}

QTEST_GUILESS_MAIN(AffordableTest)
#include "tst_affordable.moc"
