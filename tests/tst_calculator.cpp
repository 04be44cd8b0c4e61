#include "support/PostedMarker.h"
#include "support/TestWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <limits>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

const QString budgetTooHigh = u"R2000,000 is the maximum."_s;

// The box refusing an amount.
const ShownMessage amountTooHigh{MessageIcon::Error, u"Maximum Selections"_s,
                                 u"2,000,000 is the maximum selections"_s};

// Replaces the field's text by typing, one key at a time, as a user would.
void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

} // namespace

class CalculatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void workedExamples_data();
    void workedExamples();
    void refusedBudgetsChangeNothing_data();
    void refusedBudgetsChangeNothing();
    void everyKeyReleaseRecomputes();
    void tabIntoTheBudgetRecomputes();
    void clickIntoTheBudget_data();
    void clickIntoTheBudget();
    void heldKeyCountsOnce();
    void keyboardOnlySessionMeetsEachFaultOnce();

    void amountTexts_data();
    void amountTexts();
    void everyAmountChangeResetsTheCost();
    void activationRecomputesWithoutChecks_data();
    void activationRecomputesWithoutChecks();
};

void CalculatorTest::init()
{
    QLocale::setDefault(english);
}

void CalculatorTest::cleanup()
{
    QLocale::setDefault(english);
}

void CalculatorTest::workedExamples_data()
{
    // The sums are the core's; these rows show typed budgets reach it in the user's locale and
    // its count is shown, placed and copied.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("budget");
    QTest::addColumn<qint64>("affordable"); // ten-thousandths
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("requested");

    QTest::newRow("25") << english << u"25"_s << qint64(100000) << u"10"_s << 10;
    QTest::newRow("26") << english << u"26"_s << qint64(104000) << u"10.4"_s << 10;
    QTest::newRow("-25") << english << u"-25"_s << qint64(-100000) << u"-10"_s << -10;
    QTest::newRow("28,75 with a decimal comma") << german << u"28,75"_s << qint64(110000) << u"11"_s << 11;
}

void CalculatorTest::workedExamples()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, budget);
    QFETCH(qint64, affordable);
    QFETCH(QString, count);
    QFETCH(int, requested);

    QLocale::setDefault(locale);
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    if (budget.startsWith(u'-')) {
        // A lone "-" is no budget, so the sign goes in front once the digits are there.
        typeInto(ui.txtrandtosets, budget.mid(1));
        QTest::keyClick(ui.txtrandtosets, Qt::Key_Home);
        QTest::keyClick(ui.txtrandtosets, Qt::Key_Minus, Qt::NoModifier);
    } else {
        typeInto(ui.txtrandtosets, budget);
    }

    QCOMPARE(ui.txtrandtosets->text(), budget);
    QVERIFY(w.messages->shown.isEmpty());
    QCOMPARE(w.state().AffordableSelections.tenThousandths, affordable);
    QCOMPARE(ui.lblrandtosets->text(), count);
    QVERIFY(countLabelsPlaced(ui));
    QCOMPARE(ui.txtamount->text(), count);
    QCOMPARE(w.state().RequestedAmount, requested);
}

void CalculatorTest::refusedBudgetsChangeNothing_data()
{
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    // The refusals are the core's; this row shows a key release's refusal is shown and leaves the
    // labels where they were.
    QTest::newRow("3000000") << u"3000000"_s << u"Maximum Allowed"_s << budgetTooHigh;
}

void CalculatorTest::refusedBudgetsChangeNothing()
{
    QFETCH(QString, budget);
    QFETCH(QString, title);
    QFETCH(QString, message);

    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    const QPoint placed = ui.lblsnglsets->pos();
    ui.txtrandtosets->setText(budget);
    ui.txtrandtosets->setFocus(Qt::OtherFocusReason);

    QTest::keyClick(ui.txtrandtosets, Qt::Key_End);

    QCOMPARE(w.messages->shown, (QList<ShownMessage>{{MessageIcon::Error, title, message}}));
    QCOMPARE(ui.lblrandtosets->text(), u"10"_s);
    QCOMPARE(ui.lblsnglsets->pos(), placed);
    QCOMPARE(w.state().AffordableSelections, Currency{100000});
    QCOMPARE(ui.txtamount->text(), u"10"_s);
    QCOMPARE(ui.txtrandtosets->text(), budget);

    // Every further key release meets the same refusal.
    QTest::keyClick(ui.txtrandtosets, Qt::Key_Left);
    QCOMPARE(w.messages->shown.size(), 2);
}

void CalculatorTest::everyKeyReleaseRecomputes()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    typeInto(ui.txtamount, u"7"_s);
    QCOMPARE(w.state().RequestedAmount, 7);

    // Keys that change nothing in the budget still run the whole handling.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_Shift}) {
        typeInto(ui.txtamount, u"7"_s);
        ui.txtrandtosets->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(ui.txtrandtosets, key);
        QCOMPARE(ui.txtamount->text(), u"10"_s);
        QCOMPARE(w.state().RequestedAmount, 10);
    }
    QVERIFY(w.messages->shown.isEmpty());
}

void CalculatorTest::tabIntoTheBudgetRecomputes()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    typeInto(ui.txtamount, u"7"_s);
    ui.txtrandtosets->setText(u"30"_s);

    // The option before the budget in the tab order: Tab moves the focus, its release lands in
    // the budget field.
    ui.optpickmyownnum->setFocus(Qt::TabFocusReason);
    QTest::keyPress(ui.optpickmyownnum, Qt::Key_Tab);
    QVERIFY(ui.txtrandtosets->hasFocus());
    QTest::keyRelease(ui.txtrandtosets, Qt::Key_Tab);

    QCOMPARE(ui.lblrandtosets->text(), u"12"_s);
    QCOMPARE(ui.txtamount->text(), u"12"_s);
}

void CalculatorTest::clickIntoTheBudget_data()
{
    QTest::addColumn<QString>("budget");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("amount");

    QTest::newRow("a budget: recomputed and copied") << u"30"_s << 0 << u"12"_s;
    QTest::newRow("empty: one box, not one per injected key") << QString() << 1 << u"7"_s;
}

void CalculatorTest::clickIntoTheBudget()
{
    QFETCH(QString, budget);
    QFETCH(int, boxes);
    QFETCH(QString, amount);

    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    typeInto(ui.txtamount, u"7"_s);
    ui.txtrandtosets->setText(budget);

    QTest::mouseClick(ui.txtrandtosets, Qt::LeftButton);
    QTRY_COMPARE(ui.txtrandtosets->selectedText(), budget);
    QVERIFY(postedEventsHandled()); // every injected key delivered

    QCOMPARE(w.messages->shown.size(), boxes);
    QCOMPARE(ui.txtamount->text(), amount);
}

void CalculatorTest::heldKeyCountsOnce()
{
    TestWindow w;
    QVERIFY(w.open());
    QLineEdit* budget = w.ui().txtrandtosets;
    budget->setText(QString());
    budget->setFocus(Qt::OtherFocusReason);

    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(budget, &release);
    }
    QVERIFY(w.messages->shown.isEmpty());
    QTest::keyRelease(budget, Qt::Key_Left);
    QCOMPARE(w.messages->shown.size(), 1);
}

void CalculatorTest::keyboardOnlySessionMeetsEachFaultOnce()
{
    TestWindow w;
    w.messages->realBoxes = true;
    QVERIFY(w.open());
    QLineEdit* budget = w.ui().txtrandtosets;

    // The user answers every box with Enter; its press closes the box.
    int closedByEnter = 0;
    QTimer responder;
    QObject::connect(&responder, &QTimer::timeout, &responder, [&closedByEnter] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++closedByEnter;
            QTest::keyPress(box, Qt::Key_Return);
        }
    });
    responder.start(5);
    if (QGuiApplication::platformName() == u"offscreen"_s)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"propagateSizeHints"_s));

    // Empty the budget: its release shows the box, Enter closes it, and the Enter's release lands
    // back in the budget field.
    budget->setFocus(Qt::OtherFocusReason);
    budget->selectAll();
    QTest::keyClick(budget, Qt::Key_Backspace);
    QCOMPARE(w.messages->shown.size(), 1);
    QTest::keyRelease(budget, Qt::Key_Return);
    QCOMPARE(w.messages->shown.size(), 1);

    // Typing on works.
    QTest::keyClicks(budget, u"5"_s);
    QCOMPARE(w.messages->shown.size(), 1);
    QCOMPARE(w.ui().txtamount->text(), u"2"_s);
    QCOMPARE(closedByEnter, 1);
}

void CalculatorTest::amountTexts_data()
{
    // The amount's rules are the core's; these rows show typing reaches them and a refusal
    // writes the amount back.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("requested");
    QTest::addColumn<QList<ShownMessage>>("messages");
    QTest::addColumn<QString>("textAfter");

    const QList<ShownMessage> none;
    QTest::newRow("2000000 is accepted") << english << u"2000000"_s << 2000000 << none << u"2000000"_s;
    QTest::newRow("2000001 is refused") << english << u"2000001"_s << 10 << QList{amountTooHigh} << u"10"_s;
}

void CalculatorTest::amountTexts()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, amount);
    QFETCH(int, requested);
    QFETCH(QList<ShownMessage>, messages);
    QFETCH(QString, textAfter);

    QLocale::setDefault(locale);
    TestWindow w;
    QVERIFY(w.open());
    typeInto(w.ui().txtamount, amount);

    QCOMPARE(w.state().RequestedAmount, requested);
    QCOMPARE(w.ui().txtamount->text(), textAfter);
    QCOMPARE(w.messages->shown, messages);
    QCOMPARE(w.ui().lblrands->text(), u"R0.00"_s);
}

void CalculatorTest::everyAmountChangeResetsTheCost()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    QTest::mouseClick(ui.optrnd, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(ui.cmdstart, Qt::LeftButton);
    QCOMPARE(ui.lblrands->text(), u"R7.50"_s);

    // A copy from the budget resets the cost, even when it writes the text already there.
    ui.txtrandtosets->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(ui.txtrandtosets, Qt::Key_End);
    QCOMPARE(ui.txtamount->text(), u"10"_s);
    QCOMPARE(ui.lblrands->text(), u"R0.00"_s);
    QCOMPARE(ui.lstlottolist->count(), 3);

    // The next selection shows the full total again.
    QTest::mouseClick(ui.cmdstart, Qt::LeftButton);
    QCOMPARE(ui.lblrands->text(), u"R10.00"_s);

    // And so does a refused amount, whose "10" is a change of its own.
    typeInto(ui.txtamount, u"3000000"_s);
    QCOMPARE(ui.lblrands->text(), u"R0.00"_s);
    QCOMPARE(ui.lstlottolist->count(), 4);
}

void CalculatorTest::activationRecomputesWithoutChecks_data()
{
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QString>("count");

    // The rules are the core's; this row shows a return to the window recomputes and places the
    // count, and touches nothing else.
    QTest::newRow("a budget above the maximum is divided all the same") << u"3000000"_s << u"1200000"_s;
}

void CalculatorTest::activationRecomputesWithoutChecks()
{
    QFETCH(QString, budget);
    QFETCH(QString, count);

    TestWindow w;
    QVERIFY(w.open());
    w.ui().txtrandtosets->setText(budget);

    QVERIFY(w.returnFromACompanion());

    QCOMPARE(w.ui().lblrandtosets->text(), count);
    QVERIFY(countLabelsPlaced(w.ui()));
    QCOMPARE(w.ui().txtamount->text(), u"10"_s);
    QVERIFY(w.messages->shown.isEmpty());
}

QTEST_MAIN(CalculatorTest)
#include "tst_calculator.moc"
