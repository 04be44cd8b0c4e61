#include "support/PostedMarker.h"
#include "support/TestWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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

// An edit as an assistive tool asks for it, made by the calls that Qt's bridge makes for the
// AT-SPI requests of the same names.
struct Edit
{
    enum Kind
    {
        SetTextContents, // the whole text, as replaceText over all of it
        InsertText,
        DeleteText,
        ReplaceText,
        SetValue // QAccessibleInterface::setText(Value), the value of other platforms' bridges
    };
    Kind kind = SetTextContents;
    int start = 0;
    int end = 0;
    QString text;
};

Edit insertText(int offset, const QString& text)
{
    return {Edit::InsertText, offset, offset, text};
}

Edit deleteText(int start, int end)
{
    return {Edit::DeleteText, start, end, QString()};
}

Edit replaceText(int start, int end, const QString& text)
{
    return {Edit::ReplaceText, start, end, text};
}

void ask(QWidget* box, const Edit& edit)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box);
    QAccessibleEditableTextInterface* editable = node->editableTextInterface();
    switch (edit.kind) {
    case Edit::SetTextContents:
        editable->replaceText(0, node->textInterface()->characterCount(), edit.text);
        break;
    case Edit::InsertText:
        editable->insertText(edit.start, edit.text);
        break;
    case Edit::DeleteText:
        editable->deleteText(edit.start, edit.end);
        break;
    case Edit::ReplaceText:
        editable->replaceText(edit.start, edit.end, edit.text);
        break;
    case Edit::SetValue:
        node->setText(QAccessible::Value, edit.text);
        break;
    }
}

QLineEdit* boxNamed(const TestWindow& w, const QString& name)
{
    return w->findChild<QLineEdit*>(name);
}

// What a box's edit sets off, in order: its signals, the message boxes it opens and the key
// releases it gets. Connected after the window's own handlers, so each signal is noted once
// those have run for it.
class Trace : public QObject
{
public:
    Trace(QLineEdit* box, RecordingMessageBox* messages)
        : messages_(messages)
    {
        connect(box, &QLineEdit::textEdited, this,
                [this](const QString& text) { steps << u"edited "_s + text; });
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { steps << u"changed "_s + text; });
        messages->whileShown = [this, messages] {
            steps << u"box "_s + messages->shown.last().title;
        };
        box->installEventFilter(this);
    }
    ~Trace() override { messages_->whileShown = nullptr; }

    QStringList steps;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease)
            steps << u"key up"_s;
        return QObject::eventFilter(watched, event);
    }

private:
    RecordingMessageBox* messages_;
};

// What the window shows after an edit of the calculator's or the number boxes.
QStringList windowState(const TestWindow& w)
{
    const MainWindowUi& ui = w.ui();
    return {ui.txtrandtosets->text(), ui.lblrandtosets->text(),
            ui.txtamount->text(),     QString::number(w.state().RequestedAmount),
            ui.lblrands->text(),      ui.numberBoxes[L1]->text()};
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class AssistiveEditsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void editsOutsideTheTextAreRefused_data();
    void editsOutsideTheTextAreRefused();
};

void AssistiveEditsTest::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void AssistiveEditsTest::cleanup()
{
    const QWidgetList leftOpen = QApplication::topLevelWidgets();
    for (const QWidget* widget : leftOpen)
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
}

void AssistiveEditsTest::editsOutsideTheTextAreRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<Edit>("edit");

    constexpr int highest = std::numeric_limits<int>::max();
    constexpr int lowest = std::numeric_limits<int>::min();
    QTest::newRow("insert into L1 far past its end") << u"Text1"_s << insertText(2'147'483'000, u"5"_s);
    QTest::newRow("insert into the amount a billion past its end")
        << u"txtamount"_s << insertText(1'000'000'000, u"5"_s);
    QTest::newRow("insert into the amount one past its end") << u"txtamount"_s << insertText(3, u"5"_s);
    QTest::newRow("insert into the amount before its start") << u"txtamount"_s << insertText(-1, u"5"_s);
    QTest::newRow("insert at the lowest offset") << u"txtamount"_s << insertText(lowest, u"5"_s);
    QTest::newRow("delete from before the start") << u"txtamount"_s << deleteText(-1, 1);
    QTest::newRow("delete past the end") << u"txtamount"_s << deleteText(1, 5);
    QTest::newRow("delete up to the highest offset") << u"txtamount"_s << deleteText(0, highest);
    QTest::newRow("delete a range that runs backwards") << u"txtamount"_s << deleteText(2, 1);
    QTest::newRow("delete far past the end") << u"txtamount"_s << deleteText(1'000'000'000, highest);
    QTest::newRow("replace past the end") << u"txtamount"_s << replaceText(0, 1000, u"7"_s);
    QTest::newRow("replace far past the end")
        << u"txtamount"_s << replaceText(1'000'000'000, 1'000'000'001, u"7"_s);
    QTest::newRow("replace a range that runs backwards") << u"txtamount"_s << replaceText(2, 1, u"7"_s);
    QTest::newRow("replace from before the start") << u"Text1"_s << replaceText(-5, 1, u"7"_s);
}

// A range outside the text is the tool's mistake: the box stays as it was, and none of its
// handlers runs.
void AssistiveEditsTest::editsOutsideTheTextAreRefused()
{
    QFETCH(QString, box);
    QFETCH(Edit, edit);
    TestWindow w;
    QVERIFY(w.open());
    // The keys with which the focus selected L1's text have arrived.
    QVERIFY(postedEventsHandled());
    QLineEdit* target = boxNamed(w, box);
    const QString before = target->text();
    const QStringList stateBefore = windowState(w);
    const Trace trace(target, w.messages);

    ask(target, edit);

    QVERIFY(postedEventsHandled());
    QCOMPARE(target->text(), before);
    QCOMPARE(trace.steps, QStringList());
    QCOMPARE(windowState(w), stateBefore);
    QVERIFY(w.messages->shown.isEmpty());
}

QTEST_MAIN(AssistiveEditsTest)
#include "tst_assistiveedits.moc"
