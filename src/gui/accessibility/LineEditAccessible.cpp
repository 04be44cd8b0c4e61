#include "gui/accessibility/LineEditAccessible.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

QAccessibleInterface* lineEditFactory(const QString& className, QObject* object)
{
    // Qt tries an object's own class name first and then those of its base classes, so a subclass
    // of QLineEdit can end up here too. Null leaves the object to the next factory.
    if (className == u"QLineEdit"_s && object && object->isWidgetType())
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

// Whether a key typed now would reach the box: an enabled one, in a window that no modal window
// blocks.
bool reachableByKeys(const QLineEdit* box)
{
    if (!box->isEnabled())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == box->window() || modal->isAncestorOf(box))
        return true;
    if (modal->windowModality() != Qt::WindowModal)
        return false;
    // A window-modal one blocks the windows it stands over only.
    for (const QWidget* under = modal->parentWidget(); under; under = under->parentWidget()) {
        if (under->window() == box->window())
            return false;
    }
    return true;
}

// The edit as typing makes it: the range selected and typed over, so that the box keeps to its
// maximum length and its validator and signals textEdited as well as textChanged, then the
// release of a key, which the box's key handlers see as after a typed character. A range outside
// the text is refused whole: the tool's idea of the text is not the text.
void typeInto(QLineEdit* box, int start, std::optional<int> wantedEnd, const QString& text)
{
    if (box->isReadOnly() || !reachableByKeys(box))
        return;
    const int length = int(box->text().size());
    const int end = wantedEnd.value_or(length);
    if (start < 0 || start > end || end > length || (start == end && text.isEmpty()))
        return;
    box->setSelection(start, end - start);
    box->insert(text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &release);
}

// The offsets where the pieces of the kind asked for begin, and the text's end: always at least
// {0} and strictly rising, so no search over them can run on.
std::vector<int> boundariesOf(const QString& text, QAccessible::TextBoundaryType boundaryType)
{
    const int length = int(text.size());
    std::vector<int> boundaries{0};
    QTextBoundaryFinder::BoundaryType finderType = QTextBoundaryFinder::Grapheme;
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        finderType = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        finderType = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        finderType = QTextBoundaryFinder::Sentence;
        break;
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary:
        // A line edit holds one line.
        if (length > 0)
            boundaries.push_back(length);
        return boundaries;
    }
    // An empty text keeps {0} alone: one boundary and no pieces.
    if (length == 0)
        return boundaries;
    QTextBoundaryFinder finder(finderType, text);
    finder.setPosition(0);
    // Past its last boundary the finder returns -1, which fails the first test and ends the loop.
    // The text's end is left to the push below, so that it is listed once. "ab cd" by words gives
    // {0, 2, 3, 5}: the space is a piece too.
    for (int next = int(finder.toNextBoundary()); next > boundaries.back() && next < length;
         next = int(finder.toNextBoundary()))
        boundaries.push_back(next);
    boundaries.push_back(length);
    return boundaries;
}

} // namespace

LineEditAccessible::LineEditAccessible(QLineEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
    // Objects connected to these signals are reported as controlled by the box.
    addControllingSignal(u"textChanged(const QString&)"_s);
    addControllingSignal(u"returnPressed()"_s);
}

void LineEditAccessible::install()
{
    QAccessible::installFactory(lineEditFactory);
}

QLineEdit* LineEditAccessible::box() const
{
    return static_cast<QLineEdit*>(widget());
}

QString LineEditAccessible::readableText() const
{
    return box()->echoMode() == QLineEdit::Normal ? box()->text() : QString();
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    QString text;
    if (t == QAccessible::Value) {
        // Normal gives the text, the password modes one asterisk for each character ("abc" becomes
        // "***"). NoEcho takes neither branch and falls through to the base class, as an empty box
        // does.
        if (box()->echoMode() == QLineEdit::Normal)
            text = box()->text();
        else if (box()->echoMode() != QLineEdit::NoEcho)
            text = QString(box()->text().size(), u'*');
    }
    if (text.isEmpty())
        text = QAccessibleWidget::text(t);
    // The placeholder stands in only when the base class has no description to give.
    if (text.isEmpty() && t == QAccessible::Description)
        text = box()->placeholderText();
    return text;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    editLater(0, std::nullopt, text);
}

void LineEditAccessible::editLater(int startOffset, std::optional<int> endOffset, const QString& text)
{
    // Queued on the box, so dropped with it; the tool's bridge answers the call when this returns.
    QLineEdit* target = box();
    QMetaObject::invokeMethod(
        target, [target, startOffset, endOffset, text] { typeInto(target, startOffset, endOffset, text); },
        Qt::QueuedConnection);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    if (box()->isReadOnly())
        state.readOnly = true;
    if (box()->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Each base class has its own address within the object. The caller treats the returned
    // pointer as the interface it asked for, so static_cast must shift it; a plain this would
    // point at the wrong part.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, number 0. Any other number, or no selection, reports
    // 0 and 0.
    if (selectionIndex != 0 || !box()->hasSelectedText())
        return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

int LineEditAccessible::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // With room for one selection only, adding one replaces what was selected.
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // A range outside the text selects nothing, as an edit outside it changes nothing.
    const int length = characterCount();
    const auto inside = [length](int offset) {
        return 0 <= offset && offset <= length;
    };
    if (selectionIndex == 0 && inside(startOffset) && inside(endOffset))
        box()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return box()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    // What of the text lies inside the range.
    const QString text = readableText();
    const int length = int(text.size());
    const int start = std::clamp(startOffset, 0, length);
    const int end = std::clamp(endOffset, 0, length);
    if (start > end)
        return {};
    return text.mid(start, end - start);
}

QString LineEditAccessible::piece(int offset, QAccessible::TextBoundaryType boundaryType, Side side,
                                  int* startOffset, int* endOffset) const
{
    const QString text = readableText();
    const int length = int(text.size());
    // -1 stands for the text's end and -2 for the cursor.
    if (offset == -1)
        offset = length;
    else if (offset == -2)
        offset = cursorPosition();
    *startOffset = *endOffset = -1;
    if (box()->echoMode() != QLineEdit::Normal || offset < 0 || offset > length)
        return {};

    // Pieces are numbered by their start in boundaries; the text's end is a piece of its own
    // only for characters (none stands there), otherwise it belongs to the last piece.
    const std::vector<int> boundaries = boundariesOf(text, boundaryType);
    const int pieces = int(boundaries.size()) - 1;
    int at = pieces;
    // Finds the last piece that begins at or before offset. In "ab cd" by words, offset 2 gives
    // piece 1, the space, with "ab" before it and "cd" after it. Offset 5, the end, gives piece 2,
    // "cd"; by characters it gives 5, one past the last piece, so that Before finds "d" and At
    // finds nothing.
    if (offset < length || boundaryType == QAccessible::CharBoundary) {
        at = 0;
        while (at < pieces && boundaries[size_t(at) + 1] <= offset)
            ++at;
    } else if (pieces > 0) {
        at = pieces - 1;
    }
    const int wanted = side == Side::Before ? at - 1 : side == Side::After ? at + 1 : at;
    // Nothing comes before the first piece: an empty range at the text's start, unlike the -1 pair
    // for an offset that is refused.
    if (wanted < 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    // Past the last piece the range is empty and sits at the text's end. An empty text ends up
    // here for At and After.
    if (wanted >= pieces) {
        *startOffset = *endOffset = length;
        return {};
    }
    *startOffset = boundaries[size_t(wanted)];
    *endOffset = boundaries[size_t(wanted) + 1];
    return text.mid(*startOffset, *endOffset - *startOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    return piece(offset, boundaryType, Side::Before, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    return piece(offset, boundaryType, Side::After, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const
{
    return piece(offset, boundaryType, Side::At, startOffset, endOffset);
}

int LineEditAccessible::characterCount() const
{
    // Counts UTF-16 units of the box's own text, also where readableText() gives none.
    return int(box()->text().size());
}

QRect LineEditAccessible::characterRect(int offset) const
{
    // The text as drawn, masking characters included, since the widths below must match the
    // screen.
    const QString text = box()->displayText();
    if (offset < 0 || offset >= text.size())
        return {};
    // Measured from the caret, whose place already counts the box's margins and scrolling.
    const QFontMetrics metrics(box()->font());
    const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretX = metrics.horizontalAdvance(text.left(box()->cursorPosition()));
    // Steps back from the caret to where the text begins, then forward to offset: a caret at 50
    // with 24 pixels of text before it, and 8 before offset, gives 50 - 24 + 8 = 34.
    const int x = caret.center().x() - caretX + metrics.horizontalAdvance(text.left(offset));
    const QRect local(x, caret.top(), metrics.horizontalAdvance(text.mid(offset, 1)), caret.height());
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // A line edit keeps its cursor in view, so moving the cursor does the scrolling. The start
    // comes last: the cursor stays there, and a selection is dropped.
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // A line edit's text has no attributes of its own: one run without any spans all of it. A
    // run of no characters at each offset (as Qt reports) makes a screen reader that reads a
    // line run by run leave out its last character.
    const int length = characterCount();
    if (offset == -1)
        offset = length;
    else if (offset == -2)
        offset = cursorPosition();
    // The end itself is accepted: in "abc", offset 3 reports 0 to 3, offset 4 reports -1 and -1.
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = length;
    return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    editLater(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString& text)
{
    editLater(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    editLater(startOffset, endOffset, text);
}

} // namespace quorelle
