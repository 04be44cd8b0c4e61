#pragma once

#include <QAccessibleWidget>

#include <optional>

class QLineEdit;

namespace quorelle {

// A line edit as assistive tools see it: what Qt gives a line edit (role, name, states, value,
// editable text, actions, relations), with text boundaries and attribute runs of its own. Qt 6.4's
// boundary search never ends when asked for a word at the text's end (a screen reader asks after
// every word move), and its attribute runs hold no characters, so a screen reader that reads a
// focused box run by run leaves out the last character.
//
// A tool's edit (a screen reader's or dictation's) is made as typing makes it, through the box's
// own editing: refused where typing is (a read-only or disabled box, a window behind a modal one,
// a range outside the text), within the box's maximum length and validator, with the signals and
// the key release that typing gives. It is made once the tool's call has been answered, since its
// handling may open a modal message box.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit* box);

    // Makes every line edit of the program use this interface. Call once the application exists
    // and before anything asks for a line edit's interface; calling again changes nothing.
    static void install();

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    enum class Side
    {
        Before,
        At,
        After
    };

    QLineEdit* box() const;
    // Makes the edit once the call has returned; no end: to the end of the text as it is then.
    void editLater(int startOffset, std::optional<int> endOffset, const QString& text);
    // The text a reader may be told: none of a password's.
    QString readableText() const;
    QString piece(int offset, QAccessible::TextBoundaryType boundaryType, Side side, int* startOffset,
                  int* endOffset) const;
};

} // namespace quorelle
