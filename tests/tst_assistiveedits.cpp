#include "gui/accessibility/LineEditAccessible.h"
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
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <limits>

#ifdef QUORELLE_TEST_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusReply>
#endif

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

Edit setTextContents(const QString& text)
{
    return {Edit::SetTextContents, 0, 0, text};
}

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

Edit setValue(const QString& text)
{
    return {Edit::SetValue, 0, 0, text};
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

void choose(const TestWindow& w, const QString& option)
{
    QTest::mouseClick(w->findChild<QRadioButton*>(option), Qt::LeftButton);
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

// Typed as one key: Ctrl+V over the whole text, pasting the text. The keys with which the focus
// selects a box's text have arrived before.
[[nodiscard]] bool pasteOverAll(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus(Qt::OtherFocusReason);
    if (!postedEventsHandled())
        return false;
    box->selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(box, &release);
    return true;
}

#ifdef QUORELLE_TEST_DBUS
// The path of a box's object on the accessibility bus, as Qt's bridge names it.
QString pathOnTheBus(QWidget* box)
{
    return u"/org/a11y/atspi/accessible/"_s +
           QString::number(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(box)));
}

// This program's name on the accessibility bus: its one connection there besides the one given.
QString programOnTheBus(const QDBusConnection& bus)
{
    QDBusConnectionInterface* daemon = bus.interface();
    const QStringList names = daemon->registeredServiceNames().value();
    for (const QString& name : names) {
        if (name.startsWith(u':') && name != bus.baseService() &&
            daemon->servicePid(name).value() == QCoreApplication::applicationPid())
            return name;
    }
    return {};
}

QDBusMessage editableTextCall(const QString& program, QWidget* box, const QString& method)
{
    return QDBusMessage::createMethodCall(program, pathOnTheBus(box), u"org.a11y.atspi.EditableText"_s,
                                          method);
}
#endif

} // namespace

Q_DECLARE_METATYPE(Edit)

class AssistiveEditsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void editsOutsideTheTextAreRefused_data();
    void editsOutsideTheTextAreRefused();
    void editsInsideTheTextApplyAsTyped_data();
    void editsInsideTheTextApplyAsTyped();
    void editRunsTheHandlersAsAPasteDoes_data();
    void editRunsTheHandlersAsAPasteDoes();
    void callIsAnsweredBeforeItsMessageBox_data();
    void callIsAnsweredBeforeItsMessageBox();
    void refusedWhereTypingIsRefused_data();
    void refusedWhereTypingIsRefused();
    void refusedBehindAModalBox();
    void validatorJudgesAsForTyping_data();
    void validatorJudgesAsForTyping();
#ifdef QUORELLE_TEST_DBUS
    void callOnTheBusIsAnsweredWhileItsBoxIsOpen();
#endif
};

// The window installs it too; a box of a test's own may come first.
void AssistiveEditsTest::initTestCase()
{
    LineEditAccessible::install();
}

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

void AssistiveEditsTest::editsInsideTheTextApplyAsTyped_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("insert at the amount's end") << u"txtamount"_s << insertText(2, u"0"_s) << u"100"_s;
    QTest::newRow("insert at the amount's start") << u"txtamount"_s << insertText(0, u"5"_s) << u"510"_s;
    QTest::newRow("delete the whole amount") << u"txtamount"_s << deleteText(0, 2) << u""_s;
    QTest::newRow("delete the amount's last digit") << u"txtamount"_s << deleteText(1, 2) << u"1"_s;
    QTest::newRow("replace the amount's first digit")
        << u"txtamount"_s << replaceText(0, 1, u"7"_s) << u"70"_s;
    QTest::newRow("set the amount's text") << u"txtamount"_s << setTextContents(u"250"_s) << u"250"_s;
    QTest::newRow("set the amount's value") << u"txtamount"_s << setValue(u"33"_s) << u"33"_s;
    QTest::newRow("a full L1 takes no further digit") << u"Text1"_s << insertText(0, u"3"_s) << u"00"_s;
    QTest::newRow("a full L1 takes none in its middle") << u"Text1"_s << insertText(1, u"3"_s) << u"00"_s;
    QTest::newRow("L1 keeps the first two digits of three")
        << u"Text1"_s << setTextContents(u"123"_s) << u"12"_s;
    QTest::newRow("L1 takes one digit for another") << u"Text1"_s << replaceText(1, 2, u"7"_s) << u"07"_s;
    QTest::newRow("L1 takes the first of two digits for one")
        << u"Text1"_s << replaceText(1, 2, u"78"_s) << u"07"_s;
    QTest::newRow("an include box keeps two digits of three")
        << u"txtincll2"_s << setValue(u"456"_s) << u"45"_s;
}

// Where typing may edit (the amount and the number boxes in the window's first mode, the include
// boxes with one random selection), an edit inside the text is made as typing makes it, within the
// box's limits, and signalled as typed text is.
void AssistiveEditsTest::editsInsideTheTextApplyAsTyped()
{
    QFETCH(QString, box);
    QFETCH(Edit, edit);
    QFETCH(QString, expected);
    TestWindow w;
    QVERIFY(w.open());
    if (box.startsWith(u"txtincll"_s))
        choose(w, u"optrnd"_s);
    QLineEdit* target = boxNamed(w, box);
    QVERIFY(!target->isReadOnly() && target->isEnabled());
    const bool changes = target->text() != expected;
    QSignalSpy edited(target, &QLineEdit::textEdited);

    ask(target, edit);

    QTRY_COMPARE(target->text(), expected);
    QVERIFY(postedEventsHandled());
    QCOMPARE(edited.size(), changes ? 1 : 0);
    if (box == u"txtamount"_s)
        QCOMPARE(w.state().RequestedAmount, expected.toInt());
}

void AssistiveEditsTest::editRunsTheHandlersAsAPasteDoes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");

    QTest::newRow("an amount") << u"txtamount"_s << u"250"_s;
    QTest::newRow("an amount beyond the maximum") << u"txtamount"_s << u"99999999"_s;
    QTest::newRow("a budget") << u"txtrandtosets"_s << u"30"_s;
    QTest::newRow("a budget beyond the maximum") << u"txtrandtosets"_s << u"3000000"_s;
    QTest::newRow("an empty budget") << u"txtrandtosets"_s << u""_s;
    QTest::newRow("three digits into L1") << u"Text1"_s << u"123"_s;
}

// The same change typed as one key (a paste over the whole text) and asked for by a tool: the same
// signals, message boxes and key handling, in the same order, and the same window after.
void AssistiveEditsTest::editRunsTheHandlersAsAPasteDoes()
{
    QFETCH(QString, box);
    QFETCH(QString, text);

    QStringList typedSteps;
    QStringList typedState;
    QList<ShownMessage> typedMessages;
    {
        TestWindow w;
        QVERIFY(w.open());
        QLineEdit* target = boxNamed(w, box);
        target->setFocus(Qt::OtherFocusReason);
        QVERIFY(postedEventsHandled());
        const Trace trace(target, w.messages);
        QVERIFY(pasteOverAll(target, text));
        QVERIFY(postedEventsHandled());
        typedSteps = trace.steps;
        typedState = windowState(w);
        typedMessages = w.messages->shown;
        // The paste was typed: its edit comes first.
        QVERIFY(!typedSteps.isEmpty() && typedSteps.first().startsWith(u"edited "_s));
    }

    TestWindow w;
    QVERIFY(w.open());
    QLineEdit* target = boxNamed(w, box);
    target->setFocus(Qt::OtherFocusReason);
    QVERIFY(postedEventsHandled());
    const Trace trace(target, w.messages);
    ask(target, setTextContents(text));
    QVERIFY(postedEventsHandled());
    QCOMPARE(trace.steps, typedSteps);
    QCOMPARE(windowState(w), typedState);
    QCOMPARE(w.messages->shown, typedMessages);
}

void AssistiveEditsTest::callIsAnsweredBeforeItsMessageBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");

    const QString amountTitle = u"Maximum Selections"_s;
    const QString amountMessage = u"2,000,000 is the maximum selections"_s;
    QTest::newRow("the amount's text beyond the maximum")
        << u"txtamount"_s << setTextContents(u"99999999"_s) << amountTitle << amountMessage << u"10"_s;
    QTest::newRow("digits inserted into the amount beyond the maximum")
        << u"txtamount"_s << insertText(0, u"9999999"_s) << amountTitle << amountMessage << u"10"_s;
    QTest::newRow("the amount's value beyond the maximum")
        << u"txtamount"_s << setValue(u"99999999"_s) << amountTitle << amountMessage << u"10"_s;
    QTest::newRow("a budget beyond the maximum")
        << u"txtrandtosets"_s << setTextContents(u"3000000"_s) << u"Maximum Allowed"_s
        << u"R2000,000 is the maximum."_s << u"3000000"_s;
    QTest::newRow("the budget deleted") << u"txtrandtosets"_s << deleteText(0, 2) << u"Not a valid number"_s
                                        << u"You must enter a value."_s << u""_s;
}

// The tool waits for its call's answer; a modal box opened inside the call would keep it waiting
// until the user closes the box. The call is answered first, and the box then opens, with the
// text it has for typing.
void AssistiveEditsTest::callIsAnsweredBeforeItsMessageBox()
{
    QFETCH(QString, box);
    QFETCH(Edit, edit);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, after);
    TestWindow w;
    QVERIFY(w.open());
    w.messages->realBoxes = true;
    QLineEdit* target = boxNamed(w, box);

    bool inCall = false;
    bool openedInCall = false;
    QStringList seen;
    w.messages->whileShown = [&] {
        openedInCall = openedInCall || inCall;
        // Read and closed from inside the box's own event loop, as a user would close it.
        QTimer::singleShot(0, w.window.get(), [&seen] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shown)
                return;
            seen << shown->windowTitle() << shown->text();
            shown->button(QMessageBox::Ok)->click();
        });
    };

    inCall = true;
    ask(target, edit);
    inCall = false;

    QVERIFY2(!openedInCall, "the box opened before the call was answered");
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(seen, (QStringList{title, message}));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(target->text(), after);
    QCOMPARE(w.messages->shown, (QList<ShownMessage>{{MessageIcon::Error, title, message}}));
}

void AssistiveEditsTest::refusedWhereTypingIsRefused_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("box");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("editableWith");
    QTest::addColumn<bool>("emptiedFirst");

    const struct
    {
        const char* name;
        QString option;
    } drawingModes[] = {{"one random selection", u"optrnd"_s},
                        {"many random selections", u"Optmultirnd"_s},
                        {"SPOT-ON", u"Optspotonrndlevone"_s}};
    const struct
    {
        const char* name;
        Edit edit;
    } edits[] = {{"text set to ab", setTextContents(u"ab"_s)},
                 {"91 in place of its text", replaceText(0, 2, u"91"_s)},
                 {"text deleted", deleteText(0, 2)},
                 {"value set to ab", setValue(u"ab"_s)}};
    // Read-only: the number boxes while a drawing mode fills them.
    for (const auto& mode : drawingModes) {
        for (const auto& edit : edits) {
            QTest::addRow("locked L1 with %s: %s", mode.name, edit.name)
                << mode.option << u"Text1"_s << edit.edit << u"optpickmyownnum"_s << false;
        }
        // Emptied by the user before the mode was chosen: room for the digits.
        QTest::addRow("emptied locked L1 with %s: 91 inserted", mode.name)
            << mode.option << u"Text1"_s << insertText(0, u"91"_s) << u"optpickmyownnum"_s << true;
    }
    QTest::newRow("locked L6 with one random selection: one digit for another")
        << u"optrnd"_s << u"Text6"_s << replaceText(1, 2, u"7"_s) << u"optpickmyownnum"_s << false;
    // Disabled: the include row outside the random modes.
    QTest::newRow("disabled include box with own numbers: text set to 33")
        << u"optpickmyownnum"_s << u"txtincll1"_s << setTextContents(u"33"_s) << u"optrnd"_s << false;
    QTest::newRow("disabled include box with own numbers: value set to 33")
        << u"optpickmyownnum"_s << u"txtincll1"_s << setValue(u"33"_s) << u"optrnd"_s << false;
    QTest::newRow("disabled include box with own numbers: text deleted")
        << u"optpickmyownnum"_s << u"txtincll4"_s << deleteText(0, 2) << u"Optmultirnd"_s << false;
    QTest::newRow("disabled include box with SPOT-ON: one digit for another")
        << u"Optspotonrndlevone"_s << u"txtincll6"_s << replaceText(0, 1, u"3"_s) << u"optrnd"_s << false;
}

// A box that typing cannot change, the tool cannot change either: it keeps its text, none of its
// handlers runs, and it still holds that text once typing may change it again.
void AssistiveEditsTest::refusedWhereTypingIsRefused()
{
    QFETCH(QString, option);
    QFETCH(QString, box);
    QFETCH(Edit, edit);
    QFETCH(QString, editableWith);
    QFETCH(bool, emptiedFirst);
    TestWindow w;
    QVERIFY(w.open());
    QLineEdit* target = boxNamed(w, box);
    if (emptiedFirst) {
        target->setFocus(Qt::OtherFocusReason);
        target->selectAll();
        QTest::keyClick(target, Qt::Key_Backspace);
        QCOMPARE(target->text(), QString());
    }
    choose(w, option);
    QVERIFY(target->isReadOnly() || !target->isEnabled());
    const QString before = target->text();
    QSignalSpy changed(target, &QLineEdit::textChanged);

    ask(target, edit);

    QVERIFY(postedEventsHandled());
    QCOMPARE(target->text(), before);
    QCOMPARE(changed.size(), 0);
    QVERIFY(w.messages->shown.isEmpty());
    choose(w, editableWith);
    QVERIFY(!target->isReadOnly() && target->isEnabled());
    QCOMPARE(target->text(), before);
}

// While a modal box is open no key reaches the window behind it, and no tool's edit either.
void AssistiveEditsTest::refusedBehindAModalBox()
{
    TestWindow w;
    QVERIFY(w.open());
    QLineEdit* amount = w.ui().txtamount;
    QMessageBox box(QMessageBox::Information, u"Quorelle"_s, u"Open"_s, QMessageBox::Ok, w.window.get());
    QString whileOpen;
    bool handled = false;
    QTimer::singleShot(0, &box, [&] {
        if (QApplication::activeModalWidget() != &box)
            return box.reject();
        ask(amount, setTextContents(u"250"_s));
        handled = postedEventsHandled();
        whileOpen = amount->text();
        box.button(QMessageBox::Ok)->click();
    });
    box.exec();

    QVERIFY(handled);
    QCOMPARE(whileOpen, u"10"_s);
    QVERIFY(postedEventsHandled());
    QCOMPARE(amount->text(), u"10"_s);
    // Once the box is closed, the same edit is made.
    ask(amount, setTextContents(u"250"_s));
    QTRY_COMPARE(amount->text(), u"250"_s);
}

void AssistiveEditsTest::validatorJudgesAsForTyping_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letters are refused") << setTextContents(u"ab"_s) << u"5"_s;
    QTest::newRow("a letter inserted is refused") << insertText(1, u"x"_s) << u"5"_s;
    QTest::newRow("a number beyond the top is refused") << insertText(1, u"00"_s) << u"5"_s;
    QTest::newRow("a value of letters is refused") << setValue(u"ab"_s) << u"5"_s;
    QTest::newRow("an unfinished number is taken, as typing leaves it") << deleteText(0, 1) << u""_s;
    QTest::newRow("an unfinished value is taken, as typing leaves it") << setValue(u""_s) << u""_s;
    QTest::newRow("a number is taken") << replaceText(0, 1, u"42"_s) << u"42"_s;
}

// A box's validator judges a tool's edit as it judges a typed one: what typing could not leave in
// the box the tool cannot either.
void AssistiveEditsTest::validatorJudgesAsForTyping()
{
    QFETCH(Edit, edit);
    QFETCH(QString, expected);
    QLineEdit box(u"5"_s);
    box.setValidator(new QIntValidator(0, 99, &box));
    QSignalSpy changed(&box, &QLineEdit::textChanged);

    ask(&box, edit);

    QVERIFY(postedEventsHandled());
    QCOMPARE(box.text(), expected);
    QCOMPARE(changed.size(), expected == u"5"_s ? 0 : 1);
}

#ifdef QUORELLE_TEST_DBUS
// A screen reader's calls through the real AT-SPI bus: the call that opens a box is answered
// while the box is open, and one far past the text is answered with nothing changed.
void AssistiveEditsTest::callOnTheBusIsAnsweredWhileItsBoxIsOpen()
{
    if (qEnvironmentVariableIsEmpty("QUORELLE_ATSPI"))
        QSKIP("no accessibility bus (run under with_atspi.sh)");
    TestWindow w;
    QVERIFY(w.open());
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.a11y.Bus"_s, u"GetAddress"_s));
    QVERIFY(address.isValid());
    const QString connectionName = u"screen reader"_s;
    const QDBusConnection bus = QDBusConnection::connectToBus(address.value(), connectionName);
    const auto disconnect = qScopeGuard([&] { QDBusConnection::disconnectFromBus(connectionName); });
    QVERIFY2(bus.isConnected(), qPrintable(address.value() + u": "_s + bus.lastError().message()));
    const QString program = programOnTheBus(bus);
    QVERIFY(!program.isEmpty());
    QLineEdit* amount = w.ui().txtamount;
    w.messages->realBoxes = true;

    QDBusPendingCall call =
        bus.asyncCall(editableTextCall(program, amount, u"SetTextContents"_s) << u"99999999"_s);
    QStringList seen;
    bool answeredWhileOpen = false;
    w.messages->whileShown = [&] {
        QTimer::singleShot(0, w.window.get(), [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shown)
                return;
            seen << shown->windowTitle();
            answeredWhileOpen = QTest::qWaitFor([&] { return call.isFinished(); });
            shown->button(QMessageBox::Ok)->click();
        });
    };
    QTRY_COMPARE(seen, QStringList{u"Maximum Selections"_s});
    QVERIFY2(answeredWhileOpen, "the call was not answered while its box was open");
    const QDBusPendingReply<bool> answer = call;
    QVERIFY(answer.isValid());
    QTRY_COMPARE(amount->text(), u"10"_s);

    QLineEdit* first = w.ui().numberBoxes[L1];
    QDBusPendingCall far =
        bus.asyncCall(editableTextCall(program, first, u"InsertText"_s) << 2'147'483'000 << u"5"_s << 1);
    QTRY_VERIFY(far.isFinished());
    QVERIFY(postedEventsHandled());
    QCOMPARE(first->text(), u"00"_s);
}
#endif

QTEST_MAIN(AssistiveEditsTest)
#include "tst_assistiveedits.moc"
