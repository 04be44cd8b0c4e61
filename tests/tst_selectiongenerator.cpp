#include "engine/SelectionGenerator.h"
#include "support/ScriptedClock.h"
#include "support/ScriptedRandom.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace quorelle;
using quorelle::test::ScriptedClock;
using quorelle::test::ScriptedRandom;
using quorelle::test::valueFor;

Q_DECLARE_METATYPE(std::deque<int>)
Q_DECLARE_METATYPE(std::deque<double>)

namespace {

bool allDifferentInRange(const Selection& numbers)
{
    const std::set<qint16> distinct(numbers.begin(), numbers.end());
    return distinct.size() == PositionCount &&
           std::all_of(numbers.begin(), numbers.end(), [](qint16 n) { return n >= 1 && n <= 49; });
}

} // namespace

class SelectionGeneratorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passCountFollowsTheClock_data();
    void passCountFollowsTheClock();
    void drawKeepsTheLastValue_data();
    void drawKeepsTheLastValue();
    void positionsAreDrawnFromL6ToL1();
    void fixedPositions_data();
    void fixedPositions();
    void repeatRedrawsOnlyTheFreePosition();
    void collidingFixedPositionsDoNotHang_data();
    void collidingFixedPositionsDoNotHang();
    void selectionsAreAlwaysSixDifferentNumbers();
    void fortyNineComesUpHalfAsOften();
    void fixedSequenceIsTheStandardOne();
};

void SelectionGeneratorTest::passCountFollowsTheClock_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("draws");

    const int fallback[] = {42, 35, 28, 21, 14, 7};
    for (int p = 0; p < 6; ++p) {
        QTest::addRow("second 0 uses the fallback count at L%d", p + 1) << p << 0 << fallback[p];
        QTest::addRow("second 37 makes 37 draws at L%d", p + 1) << p << 37 << 37;
    }
    QTest::newRow("second 1 makes one draw") << 3 << 1 << 1;
    QTest::newRow("second 59 makes 59 draws") << 0 << 59 << 59;
}

void SelectionGeneratorTest::passCountFollowsTheClock()
{
    QFETCH(int, position);
    QFETCH(int, second);
    QFETCH(int, draws);

    ScriptedClock clock({second});
    ScriptedRandom random({std::deque<double>(std::size_t(draws), valueFor(5))});
    SelectionGenerator generator(random, clock);
    PickerState state;
    NumberBoxWrites boxes;
    const auto p = Position(position);

    generator.DrawPosition(state, p, false, boxes);

    QCOMPARE(random.taken, draws);
    QCOMPARE(clock.reads, 1);
    QCOMPARE(state.DrawCounts[p], draws);
    QCOMPARE(state.CurrentNumbers[p], 5);
    QCOMPARE(boxes[p], std::optional<qint16>(5));
}

void SelectionGeneratorTest::drawKeepsTheLastValue_data()
{
    QTest::addColumn<std::deque<int>>("seconds");
    QTest::addColumn<std::deque<double>>("values");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("drawCount");
    QTest::addColumn<int>("valuesTaken");
    QTest::addColumn<int>("clockReads");

    QTest::newRow("last of three draws")
        << std::deque{3} << std::deque{valueFor(3), valueFor(9), valueFor(17)} << 17 << 3 << 3 << 1;
    QTest::newRow("product above 48.5 gives 49")
        << std::deque{1} << std::deque{48.75 / 49.0} << 49 << 1 << 1 << 1;
    QTest::newRow("product just above 0.5 gives 1")
        << std::deque{1} << std::deque{0.51 / 49.0} << 1 << 1 << 1 << 1;
    // Pass of 3: 10, then 0 is rejected and a nested pass of 2 gives 20, 30; the outer pass then
    // makes its last draw.
    QTest::newRow("rejected 0 mid-pass: nested pass, then the outer pass goes on")
        << std::deque{3, 2} << std::deque{valueFor(10), 0.0, valueFor(20), valueFor(30), valueFor(40)} << 40
        << 2 << 5 << 2;
    QTest::newRow("rejected 0 on the last draw: the nested pass decides")
        << std::deque{2, 3} << std::deque{valueFor(10), 0.001, valueFor(20), valueFor(30), valueFor(44)} << 44
        << 3 << 5 << 2;
    QTest::newRow("nested pass inside a nested pass")
        << std::deque{2, 1, 4}
        << std::deque{0.0, 0.0, valueFor(7), valueFor(8), valueFor(9), valueFor(11), valueFor(12)} << 12 << 4
        << 7 << 3;
    std::deque<double> zeroThenEights(42, valueFor(8));
    zeroThenEights.push_front(0.0);
    QTest::newRow("nested pass at second 0 uses the fallback count")
        << std::deque{1, 0} << zeroThenEights << 8 << 42 << 43 << 2;
}

void SelectionGeneratorTest::drawKeepsTheLastValue()
{
    QFETCH(std::deque<int>, seconds);
    QFETCH(std::deque<double>, values);
    QFETCH(int, number);
    QFETCH(int, drawCount);
    QFETCH(int, valuesTaken);
    QFETCH(int, clockReads);

    ScriptedClock clock(seconds);
    ScriptedRandom random(values);
    SelectionGenerator generator(random, clock);
    PickerState state;
    NumberBoxWrites boxes;

    generator.DrawPosition(state, L1, false, boxes);

    QCOMPARE(state.CurrentNumbers[L1], number);
    QCOMPARE(boxes[L1], std::optional<qint16>(state.CurrentNumbers[L1]));
    QCOMPARE(state.DrawCounts[L1], drawCount);
    QCOMPARE(random.taken, valuesTaken);
    QCOMPARE(clock.reads, clockReads);
}

void SelectionGeneratorTest::positionsAreDrawnFromL6ToL1()
{
    ScriptedClock clock({1});
    ScriptedRandom random({valueFor(1), valueFor(2), valueFor(3), valueFor(4), valueFor(5), valueFor(6)});
    SelectionGenerator generator(random, clock);
    PickerState state;

    const NumberBoxWrites boxes = generator.GenerateSelection(state, false);

    QCOMPARE(state.CurrentNumbers, (Selection{6, 5, 4, 3, 2, 1}));
    for (Position p : AllPositions)
        QCOMPARE(boxes[p], std::optional<qint16>(state.CurrentNumbers[p]));
    QCOMPARE(random.taken, 6);
}

void SelectionGeneratorTest::fixedPositions_data()
{
    QTest::addColumn<Selection>("includes");
    QTest::addColumn<bool>("spotOn");
    QTest::addColumn<int>("selectionCount");
    QTest::addColumn<Selection>("fixed"); // 0: drawn

    QTest::newRow("six include numbers are taken as they are")
        << Selection{7, 3, 49, 18, 26, 1} << false << 5 << Selection{7, 3, 49, 18, 26, 1};
    QTest::newRow("SPOT-ON takes the counter at L1")
        << Selection{} << true << 1 << Selection{1, 0, 0, 0, 0, 0};
    QTest::newRow("SPOT-ON at selection 49") << Selection{} << true << 49 << Selection{49, 0, 0, 0, 0, 0};
    QTest::newRow("an include number at L1 wins over SPOT-ON")
        << Selection{12, 0, 0, 0, 0, 0} << true << 3 << Selection{12, 0, 0, 0, 0, 0};
    QTest::newRow("negative include numbers are unset")
        << Selection{-3, 0, -1, 0, 0, 8} << false << 1 << Selection{0, 0, 0, 0, 0, 8};
    QTest::newRow("SPOT-ON fixes only L1")
        << Selection{0, 0, 0, 0, 0, 40} << true << 2 << Selection{2, 0, 0, 0, 0, 40};
    QTest::newRow("SPOT-ON counter above 49 is drawn") << Selection{} << true << 50 << Selection{};
    QTest::newRow("SPOT-ON counter 0 is drawn") << Selection{} << true << 0 << Selection{};
}

void SelectionGeneratorTest::fixedPositions()
{
    QFETCH(Selection, includes);
    QFETCH(bool, spotOn);
    QFETCH(int, selectionCount);
    QFETCH(Selection, fixed);

    ScriptedClock clock({13});
    ScriptedRandom random;
    SelectionGenerator generator(random, clock);
    PickerState state;
    state.IncludeNumbers = includes;
    state.SelectionCount = selectionCount;
    state.DrawCounts = {9, 9, 9, 9, 9, 9};

    const NumberBoxWrites boxes = generator.GenerateSelection(state, spotOn);

    QVERIFY(allDifferentInRange(state.CurrentNumbers));
    int drawn = 0;
    for (Position p : AllPositions) {
        if (fixed[p] != 0) {
            QCOMPARE(state.CurrentNumbers[p], fixed[p]);
            QVERIFY2(!boxes[p], "a fixed position's box keeps its text");
            QCOMPARE(state.DrawCounts[p], 9);
        } else {
            ++drawn;
            QCOMPARE(boxes[p], std::optional<qint16>(state.CurrentNumbers[p]));
            QCOMPARE(state.DrawCounts[p], 13);
        }
    }
    if (drawn == 0) {
        QCOMPARE(clock.reads, 0);
        QCOMPARE(random.taken, 0);
    }
}

void SelectionGeneratorTest::repeatRedrawsOnlyTheFreePosition()
{
    // L6 first draws 3, which L3 already holds, so the whole set is handled again.
    ScriptedClock clock({1});
    ScriptedRandom random({valueFor(3), valueFor(9)});
    SelectionGenerator generator(random, clock);
    PickerState state;
    state.IncludeNumbers = {1, 2, 3, 4, 5, 0};

    const NumberBoxWrites boxes = generator.GenerateSelection(state, false);

    QCOMPARE(state.CurrentNumbers, (Selection{1, 2, 3, 4, 5, 9}));
    QCOMPARE(boxes[L6], std::optional<qint16>(9));
    QCOMPARE(random.taken, 2);
    QCOMPARE(clock.reads, 2);
}

void SelectionGeneratorTest::collidingFixedPositionsDoNotHang_data()
{
    QTest::addColumn<Selection>("includes");
    QTest::addColumn<bool>("spotOn");
    QTest::addColumn<int>("selectionCount");
    QTest::addColumn<Selection>("kept"); // fixed values that stay; 0: drawn

    QTest::newRow("two equal include numbers")
        << Selection{0, 12, 0, 0, 12, 0} << false << 1 << Selection{0, 12, 0, 0, 0, 0};
    QTest::newRow("six include numbers, two equal")
        << Selection{1, 2, 3, 4, 5, 5} << false << 1 << Selection{1, 2, 3, 4, 5, 0};
    QTest::newRow("SPOT-ON counter equal to an include number: L1 is drawn")
        << Selection{0, 0, 12, 0, 0, 0} << true << 12 << Selection{0, 0, 12, 0, 0, 0};
    QTest::newRow("three equal include numbers")
        << Selection{9, 0, 9, 0, 9, 0} << false << 1 << Selection{9, 0, 0, 0, 0, 0};
}

void SelectionGeneratorTest::collidingFixedPositionsDoNotHang()
{
    QFETCH(Selection, includes);
    QFETCH(bool, spotOn);
    QFETCH(int, selectionCount);
    QFETCH(Selection, kept);

    ScriptedClock clock({5});
    FixedSequenceRandom random;
    SelectionGenerator generator(random, clock);
    PickerState state;
    state.IncludeNumbers = includes;
    state.SelectionCount = selectionCount;

    generator.GenerateSelection(state, spotOn);

    QVERIFY(allDifferentInRange(state.CurrentNumbers));
    for (Position p : AllPositions) {
        if (kept[p] != 0)
            QCOMPARE(state.CurrentNumbers[p], kept[p]);
    }
}

void SelectionGeneratorTest::selectionsAreAlwaysSixDifferentNumbers()
{
    std::deque<int> seconds;
    for (int i = 0; i < 20000; ++i)
        seconds.push_back(i % 60);
    ScriptedClock clock(seconds);
    FixedSequenceRandom random;
    SelectionGenerator generator(random, clock);
    PickerState state;

    for (int i = 0; i < 5000; ++i) {
        const NumberBoxWrites boxes = generator.GenerateSelection(state, false);
        QVERIFY2(allDifferentInRange(state.CurrentNumbers), qPrintable(QString::number(i)));
        for (Position p : AllPositions)
            QCOMPARE(boxes[p], std::optional<qint16>(state.CurrentNumbers[p]));
    }
}

void SelectionGeneratorTest::fortyNineComesUpHalfAsOften()
{
    ScriptedClock clock({1});
    FixedSequenceRandom random;
    SelectionGenerator generator(random, clock);
    PickerState state;
    NumberBoxWrites boxes;

    std::array<int, 50> counts{};
    const int draws = 485000;
    for (int i = 0; i < draws; ++i) {
        generator.DrawPosition(state, L2, false, boxes);
        ++counts[std::size_t(state.CurrentNumbers[L2])];
    }
    QCOMPARE(counts[0], 0);
    // 1 to 48 each cover a unit of the product r * 49, and 49 half of one: 48.5 units in all.
    const double unit = draws / 48.5;
    for (int n = 1; n <= 48; ++n)
        QVERIFY2(std::abs(counts[std::size_t(n)] - unit) < 0.05 * unit, qPrintable(QString::number(n)));
    QVERIFY(std::abs(counts[49] - unit / 2) < 0.05 * unit / 2);
}

void SelectionGeneratorTest::fixedSequenceIsTheStandardOne()
{
    // The C++ standard fixes the 10000th output of a default-constructed mt19937_64.
    FixedSequenceRandom random;
    double value = 0;
    for (int i = 0; i < 10000; ++i) {
        value = random.next();
        QVERIFY(value >= 0.0 && value < 1.0);
    }
    QCOMPARE(value, double(9981545732273789042ULL >> 11) * 0x1.0p-53);
}

QTEST_GUILESS_MAIN(SelectionGeneratorTest)
#include "tst_selectiongenerator.moc"
