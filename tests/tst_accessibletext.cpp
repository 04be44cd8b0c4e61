/*
 * Checks how a line edit's text is told to assistive tools: text before, at and after an offset
 * for each boundary type, attribute runs, selections and ranges that run outside the text. The
 * accessible interface under test is installed once before the first test, so the boxes each test
 * then builds are queried through it. One test checks relations between neighbouring pieces at
 * every offset, and another pins exact pieces and offsets for chosen cases. The last confirms that
 * the installed class is the one in use and that role, name, value, states, actions and editing
 * still work.
 */
#include "gui/accessibility/LineEditAccessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using namespace quorelle;

namespace {

using Boundary = QAccessible::TextBoundaryType;

const Boundary allBoundaries[] = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                  QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                  QAccessible::LineBoundary,     QAccessible::NoBoundary};

// Both offsets begin at -1, which no valid piece has, so a call that leaves them unwritten fails
// the range checks instead of passing as an empty piece at 0.
struct Piece
{
    QString text;
    int start = -1;
    int end = -1;
};

enum class Side
{
    Before,
    At,
    After
};

// Gives the three text calls one shape, so a test can take the side as data. The offsets come from
// the interface itself and are not corrected here.
Piece pieceOf(QAccessibleTextInterface* text, Side side, int offset, Boundary boundary)
{
    Piece piece;
    if (side == Side::Before)
        piece.text = text->textBeforeOffset(offset, boundary, &piece.start, &piece.end);
    else if (side == Side::At)
        piece.text = text->textAtOffset(offset, boundary, &piece.start, &piece.end);
    else
        piece.text = text->textAfterOffset(offset, boundary, &piece.start, &piece.end);
    return piece;
}

} // namespace

// These declarations let the enums travel as test data columns. They specialise a Qt template, so
// they must stand at global scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Side)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class AccessibleTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyBoundaryAtEveryOffset_data();
    void everyBoundaryAtEveryOffset();
    void exactPieces_data();
    void exactPieces();
    void wholeTextInOneAttributeRun_data();
    void wholeTextInOneAttributeRun();
    void fullySelectedBoxReportsItsWholeText();
    void rangesOutsideTheText_data();
    void rangesOutsideTheText();
    void keepsWhatQtGivesALineEdit();
};

// Qt Test runs this once, before the other tests. The install has to come before a box is first
// queried, because Qt keeps the interface it made for an object and hands it out again.
void AccessibleTextTest::initTestCase()
{
    LineEditAccessible::install();
}

void AccessibleTextTest::everyBoundaryAtEveryOffset_data()
{
    QTest::addColumn<QString>("content");
    for (const QString& content :
         {u""_s, u"00"_s, u"5"_s, u"12"_s, u"2000000"_s, u"12 34"_s, u"R7.50 . Go"_s})
        QTest::addRow("\"%s\"", qPrintable(content)) << content;
}

// Pieces lie inside the text, hold what the text holds there, and the piece at an offset spans
// it; the one before ends where that one starts, the one after starts where it ends.
void AccessibleTextTest::everyBoundaryAtEveryOffset()
{
    QFETCH(QString, content);
    QLineEdit box(content);
    // Qt owns the interface and drops it with the box, so this pointer is good only while the box
    // lives.
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&box)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), content.size());
    const int length = int(content.size());
    for (const Boundary boundary : allBoundaries) {
        // The end of the text counts as an offset too, since a cursor can stand there. For empty
        // content this still gives one pass, at offset 0.
        for (int offset = 0; offset <= length; ++offset) {
            const QString where = u"boundary %1 offset %2"_s.arg(int(boundary)).arg(offset);
            const Piece at = pieceOf(text, Side::At, offset, boundary);
            const Piece before = pieceOf(text, Side::Before, offset, boundary);
            const Piece after = pieceOf(text, Side::After, offset, boundary);
            for (const Piece& piece : {at, before, after}) {
                QVERIFY2(0 <= piece.start && piece.start <= piece.end && piece.end <= length,
                         qPrintable(where));
                QVERIFY2(piece.text == content.mid(piece.start, piece.end - piece.start), qPrintable(where));
            }
            QVERIFY2(at.start <= offset && offset <= at.end, qPrintable(where));
            // With word boundaries in "12 34", offset 5 lies in "34" (3 to 5) and the piece before
            // is the blank (2 to 3), so 3 meets 3. An empty piece before is accepted only where
            // one of the two starts at 0.
            QVERIFY2(before.text.isEmpty() ? at.start == 0 || before.start == 0 : before.end == at.start,
                     qPrintable(where));
            QVERIFY2(after.text.isEmpty() ? after.start == length : after.start == at.end, qPrintable(where));
            // Only the end may have an empty piece: no character stands at offset 2 of "12", while
            // offsets 0 and 1 must each give one.
            if (offset < length)
                QVERIFY2(!at.text.isEmpty(), qPrintable(where));
            // A piece found again from any offset inside it is the same piece.
            for (int inside = at.start; inside < at.end; ++inside) {
                // The end offset is left out because it belongs to the next piece; an empty piece
                // gives no passes.
                const Piece again = pieceOf(text, Side::At, inside, boundary);
                QVERIFY2(again.start == at.start && again.end == at.end, qPrintable(where));
            }
        }
        // -1 stands for the text's end, as Qt's bridge sends it.
        const Piece atEnd = pieceOf(text, Side::At, length, boundary);
        const Piece minusOne = pieceOf(text, Side::At, -1, boundary);
        QCOMPARE(minusOne.start, atEnd.start);
        QCOMPARE(minusOne.end, atEnd.end);
    }
}

void AccessibleTextTest::exactPieces_data()
{
    // The column types must be the very types that QFETCH names in the test, or the fetch fails.
    QTest::addColumn<QString>("content");
    QTest::addColumn<Side>("side");
    QTest::addColumn<int>("offset");
    QTest::addColumn<Boundary>("boundary");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const Boundary word = QAccessible::WordBoundary;
    const Boundary line = QAccessible::LineBoundary;
    const Boundary character = QAccessible::CharBoundary;
    QTest::newRow("empty text: no word") << u""_s << Side::At << 0 << word << u""_s << 0 << 0;
    QTest::newRow("empty text: no line") << u""_s << Side::At << 0 << line << u""_s << 0 << 0;
    QTest::newRow("word at the end of 00 is 00") << u"00"_s << Side::At << 2 << word << u"00"_s << 0 << 2;
    QTest::newRow("word at the start of 00 is 00") << u"00"_s << Side::At << 0 << word << u"00"_s << 0 << 2;
    QTest::newRow("line at the end of 5 is 5") << u"5"_s << Side::At << 1 << line << u"5"_s << 0 << 1;
    QTest::newRow("no character at the end of 12")
        << u"12"_s << Side::At << 2 << character << u""_s << 2 << 2;
    // The piece at offset 2 is empty and starts at 2, so the one before it is the last character,
    // 1 to 2.
    QTest::newRow("character before the end of 12")
        << u"12"_s << Side::Before << 2 << character << u"2"_s << 1 << 2;
    QTest::newRow("nothing after the end of 2000000")
        << u"2000000"_s << Side::After << 7 << word << u""_s << 7 << 7;
    QTest::newRow("nothing before the only word")
        << u"2000000"_s << Side::Before << 3 << word << u""_s << 0 << 0;
    // Offset 1 lies in "12", which ends at 2. Blanks form a piece of their own between words, so
    // the next piece is 2 to 3 and not "34".
    QTest::newRow("word after 12 is the blank") << u"12 34"_s << Side::After << 1 << word << u" "_s << 2 << 3;
    QTest::newRow("word before the end of 12 34")
        << u"12 34"_s << Side::Before << 5 << word << u" "_s << 2 << 3;
    QTest::newRow("line of 12 34 is all of it")
        << u"12 34"_s << Side::At << 3 << line << u"12 34"_s << 0 << 5;
}

void AccessibleTextTest::exactPieces()
{
    QFETCH(QString, content);
    QFETCH(Side, side);
    QFETCH(int, offset);
    QFETCH(Boundary, boundary);
    QLineEdit box(content);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&box)->textInterface();
    const Piece piece = pieceOf(text, side, offset, boundary);
    QTEST(piece.text, "expected");
    QTEST(piece.start, "start");
    QTEST(piece.end, "end");
}

void AccessibleTextTest::wholeTextInOneAttributeRun_data()
{
    QTest::addColumn<QString>("content");
    for (const QString& content : {u""_s, u"5"_s, u"00"_s, u"2000000"_s})
        QTest::addRow("\"%s\"", qPrintable(content)) << content;
}

// A screen reader reads a focused box run by run; runs of no characters lose the last one.
void AccessibleTextTest::wholeTextInOneAttributeRun()
{
    QFETCH(QString, content);
    QLineEdit box(content);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&box)->textInterface();
    for (int offset = 0; offset <= content.size(); ++offset) {
        // Reset for each offset, so that values left from the previous pass cannot satisfy the
        // comparisons.
        int start = -1;
        int end = -1;
        QVERIFY(text->attributes(offset, &start, &end).isEmpty());
        QCOMPARE(start, 0);
        QCOMPARE(end, content.size());
    }
}

void AccessibleTextTest::fullySelectedBoxReportsItsWholeText()
{
    for (const QString& content : {u"5"_s, u"00"_s, u"25"_s, u"100"_s}) {
        QLineEdit box(content);
        box.selectAll();
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&box)->textInterface();
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, content.size());
        QCOMPARE(text->text(start, end), content);
        // Selecting all leaves the cursor behind the last character, at 2 for "25". No character
        // stands there, yet the line at that offset must still be the whole text.
        QCOMPARE(text->cursorPosition(), content.size());
        QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
                 content);
        box.deselect();
        QCOMPARE(text->selectionCount(), 0);
    }
}

void AccessibleTextTest::rangesOutsideTheText_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");

    // The distance from the lowest to the highest int does not fit an int, so code that took a
    // length by plain subtraction would overflow on these rows.
    constexpr int highest = std::numeric_limits<int>::max();
    constexpr int lowest = std::numeric_limits<int>::min();
    // For "10" the range is cut to 0 to 2, which keeps both characters. A reversed range, as two
    // rows below, reads as empty and is not swapped.
    QTest::newRow("from before the start to past the end") << -5 << 7 << u"10"_s;
    QTest::newRow("from the lowest offset to the highest") << lowest << highest << u"10"_s;
    QTest::newRow("from the highest offset to the lowest") << highest << lowest << u""_s;
    QTest::newRow("far past the end") << 2'147'483'000 << highest << u""_s;
    QTest::newRow("from the middle to the highest offset") << 1 << highest << u"0"_s;
    QTest::newRow("from the lowest offset to the middle") << lowest << 1 << u"1"_s;
    QTest::newRow("from the lowest offset to the end") << lowest << 2 << u"10"_s;
}

// A tool's range that runs outside the text reads what of the text lies inside it, and selects
// nothing: the selection stays as it was, without a complaint from the box.
void AccessibleTextTest::rangesOutsideTheText()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QLineEdit box(u"10"_s);
    // Selects "1" as the state that must survive. Each row has at least one end outside 0 to 2, so
    // even the range from 1 to the highest offset, which starts inside, must leave this selection
    // alone.
    box.setSelection(0, 1);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&box)->textInterface();
    // Turns any warning from here on into a failure; QLineEdit warns when it is given a selection
    // start outside its text.
    QTest::failOnWarning(QRegularExpression(u".*"_s));

    QTEST(text->text(start, end), "text");
    text->setSelection(0, start, end);
    text->addSelection(start, end);

    QCOMPARE(box.selectionStart(), 0);
    QCOMPARE(box.selectedText(), u"1"_s);
}

void AccessibleTextTest::keepsWhatQtGivesALineEdit()
{
    QLineEdit box(u"42"_s);
    box.setAccessibleName(u"Amount"_s);
    box.setReadOnly(true);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&box);
    // Without this check the ones below could pass on Qt's own line edit interface, with the
    // installed class never used.
    QVERIFY(dynamic_cast<LineEditAccessible*>(node));
    QCOMPARE(node->role(), QAccessible::EditableText);
    QCOMPARE(node->text(QAccessible::Name), u"Amount"_s);
    QCOMPARE(node->text(QAccessible::Value), u"42"_s);
    QVERIFY(node->state().readOnly);
    QVERIFY(node->state().selectableText);
    QVERIFY(node->state().focusable);
    QVERIFY(node->actionInterface());
    QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    box.setReadOnly(false);
    // The same interface object is asked again, so the state must follow the box and not be kept
    // from the first query.
    QVERIFY(!node->state().readOnly);
    QVERIFY(node->editableTextInterface());
    // A tool's edit is made once its call has returned.
    node->editableTextInterface()->replaceText(0, 1, u"7"_s);
    // Replacing 0 to 1 of "42" swaps the "4" for "7" and leaves the "2". The macro runs the event
    // loop while it waits, which lets the delayed edit happen.
    QTRY_COMPARE(box.text(), u"72"_s);
    // Setting the value replaces the whole text. It is sent only after "72" has been seen, so the
    // two delayed edits cannot be mistaken for each other.
    node->setText(QAccessible::Value, u"9"_s);
    QTRY_COMPARE(box.text(), u"9"_s);
}

// The class with Q_OBJECT is defined in this source file, so its generated code is included below,
// where the class is already complete.
QTEST_MAIN(AccessibleTextTest)
#include "tst_accessibletext.moc"
