#include "list/SelectionLine.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace quorelle;

class SelectionLineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineAndCost_data();
    void lineAndCost();
    void costInADecimalCommaLocale_data();
    void costInADecimalCommaLocale();
};

void SelectionLineTest::lineAndCost_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<Selection>("numbers");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cost");

    QTest::newRow("first selection") << 1 << Selection{5, 12, 23, 34, 41, 49} << u"001.  05-12-23-34-41-49"_s
                                     << u"R2.50"_s;
    QTest::newRow("second selection")
        << 2 << Selection{1, 2, 3, 4, 5, 6} << u"002.  01-02-03-04-05-06"_s << u"R5.00"_s;
    QTest::newRow("position order, not sorted")
        << 42 << Selection{7, 3, 49, 18, 26, 1} << u"042.  07-03-49-18-26-01"_s << u"R105.00"_s;
    QTest::newRow("below a thousand")
        << 399 << Selection{10, 20, 30, 40, 45, 49} << u"399.  10-20-30-40-45-49"_s << u"R997.50"_s;
    QTest::newRow("a thousand, grouped")
        << 400 << Selection{11, 22, 33, 44, 1, 2} << u"400.  11-22-33-44-01-02"_s << u"R1,000.00"_s;
    QTest::newRow("999") << 999 << Selection{1, 2, 3, 4, 5, 6} << u"999.  01-02-03-04-05-06"_s
                         << u"R2,497.50"_s;
    QTest::newRow("1000 has four digits")
        << 1000 << Selection{1, 2, 3, 4, 5, 6} << u"1000.  01-02-03-04-05-06"_s << u"R2,500.00"_s;
    QTest::newRow("beyond the list's bound the line still carries its number")
        << 1001 << Selection{1, 2, 3, 4, 5, 6} << u"1001.  01-02-03-04-05-06"_s << u"R2,502.50"_s;
    QTest::newRow("repeated numbers listed unchanged")
        << 1 << Selection{5, 5, 12, 23, 34, 41} << u"001.  05-05-12-23-34-41"_s << u"R2.50"_s;
    QTest::newRow("negative at L1") << 1 << Selection{-5, 12, 23, 34, 41, 49} << u"001.  -05-12-23-34-41-49"_s
                                    << u"R2.50"_s;
    QTest::newRow("negative after L1 stands beside the hyphen")
        << 1 << Selection{5, -5, 23, 34, 41, 49} << u"001.  05--05-23-34-41-49"_s << u"R2.50"_s;
    QTest::newRow("three digits shown in full")
        << 1 << Selection{123, 1, 2, 3, 4, 5} << u"001.  123-01-02-03-04-05"_s << u"R2.50"_s;
}

void SelectionLineTest::lineAndCost()
{
    QFETCH(int, count);
    QFETCH(Selection, numbers);
    QFETCH(QString, line);
    QFETCH(QString, cost);

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QCOMPARE(selectionLineText(count, numbers), line);
    QCOMPARE(costCaption(count, english), cost);
}

void SelectionLineTest::costInADecimalCommaLocale_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("cost");

    QTest::newRow("one selection") << 1 << u"R2,50"_s;
    QTest::newRow("below a thousand") << 399 << u"R997,50"_s;
    QTest::newRow("a thousand") << 400 << u"R1.000,00"_s;
}

void SelectionLineTest::costInADecimalCommaLocale()
{
    QFETCH(int, count);
    QFETCH(QString, cost);
    QCOMPARE(costCaption(count, QLocale(QLocale::German, QLocale::Germany)), cost);
}

QTEST_GUILESS_MAIN(SelectionLineTest)
#include "tst_selectionline.moc"
