/*
 * Drives the About and Help windows from a live main window and checks their look, their place on
 * the screen, what closes them and what their closing sets off. A test that needs the program
 * builds its own TestWindow, opens it, triggers a menu action and takes the resulting window from
 * companions(). A companion that closes is hidden at once but deleted later through the event
 * loop, so tests that follow it to its end hold it in a QPointer and wait for null. Warnings count
 * as failures here, so the one that showing a window brings offscreen must be announced before
 * each opening. After each test no top-level widget may be left.
 */
#include "BuildInfo.h"
#include "gui/look/Twips.h"
#include "gui/windows/AboutWindow.h"
#include "gui/windows/CompanionWindows.h"
#include "gui/windows/HelpWindow.h"
#include "support/TestWindow.h"
#include "support/UrlCatcher.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

// Showing a tool window offscreen makes the platform say it cannot raise it.
void expectRaiseWarning()
{
    // One ignoreMessage call swallows one message, and the test fails if that message never comes.
    // So the call is made once for each window shown, and only on the platform that gives the
    // warning.
    if (QGuiApplication::platformName() == u"offscreen"_s)
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
}

// Triggers the menu action as a user would and reads the pointer only afterwards, because a Help
// window closed earlier is gone and the trigger brings a new one. The warning has to be announced
// first, since showing the window happens inside trigger().
HelpWindow* openHelp(const TestWindow& w)
{
    expectRaiseWarning();
    w.ui().hfile->trigger();
    return w->companions().help();
}

// Works as openHelp does, for the About window. The companions keep the window, and closing it
// deletes it, so a caller that goes on after the closing needs a QPointer to the result.
AboutWindow* openAbout(const TestWindow& w)
{
    expectRaiseWarning();
    w.ui().about->trigger();
    return w->companions().about();
}

// The help text, naming the configured contact address and then the configured website; its
// wording is checked with the plain logic.
bool showsTheHelpText(const QLabel* label)
{
    // The website is searched for from the mail address onwards, which checks the order of the
    // two. A missing address gives -1 and fails its comparison; the check on mail stands first so
    // that -1 is never used as the place to start from.
    const QString text = label->text();
    const qsizetype mail = text.indexOf(QString::fromUtf16(build::contactMail));
    return text.startsWith(QString(39, u' ') + u"HOW TO USE QUORELLE."_s) && mail > 0 &&
           text.indexOf(QString::fromUtf16(build::helpWebsite), mail) > mail && text.endsWith(u"\r\n\r\n"_s);
}

// Ticks the include row and types a number into it, as a random mode allows.
void fillIncludeRow(const TestWindow& w)
{
    // The box filled here is the one includeRowCleared reads, so the two must keep to the same
    // index: 12 goes in, and 00 is what an activation has to leave.
    QTest::mouseClick(w.ui().optrnd, Qt::LeftButton);
    w.ui().chkinclude->setChecked(true);
    w.ui().includeBoxes[L2]->setText(u"12"_s);
}

// The caption of a menu's item as the menu shows it and a screen reader reads it, mnemonic marks
// resolved.
QString shownCaption(QMenu* menu, QAction* item)
{
    // A menu's accessible children are taken to stand in the order of its actions, so the action's
    // index serves as the child's. An action that is not in the menu has index -1 and gives the
    // placeholder text, which makes the caller's comparison fail readably instead of reaching for
    // a child that does not exist.
    QAccessibleInterface* menuInterface = QAccessible::queryAccessibleInterface(menu);
    const int index = int(menu->actions().indexOf(item));
    if (!menuInterface || index < 0 || index >= menuInterface->childCount())
        return u"(no such item)"_s;
    return menuInterface->child(index)->text(QAccessible::Name);
}

// The window's frame: its client area with the border and title bar around it.
QRect frameOf(const QWidget* window)
{
    // Needs a window that has been shown, because windowHandle() is null until the native window
    // exists. A client area of 200 by 100 at 100,100 with margins of 4 at the sides and bottom and
    // 30 on top gives a frame of 208 by 134 at 96,70.
    return window->geometry() + window->windowHandle()->frameMargins();
}

// Where a frame placed at frame comes to lie when it is moved into area as little as needed,
// its top left corner kept on it where it is larger.
QRect movedInto(QRect frame, const QRect& area)
{
    // Right and bottom are settled before left and top, so that the top left corner wins when the
    // frame is too large. In an area 800 wide from 0, a frame 300 wide at 700 moves to 500; one
    // 1000 wide at 0 first goes to -200 and is then brought back to 0.
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    return frame;
}

// Tells whether an activation has undone fillIncludeRow: the tick is gone, the number is back to
// 00 rather than empty, and both controls are disabled.
bool includeRowCleared(const TestWindow& w)
{
    return !w.ui().chkinclude->isChecked() && !w.ui().chkinclude->isEnabled() &&
           w.ui().includeBoxes[L2]->text() == u"00"_s && !w.ui().includeBoxes[L2]->isEnabled();
}

} // namespace

// Qt Test finds the private slots through the meta-object. A slot ending in _data supplies the
// rows for the slot of the same name without the ending, and init and cleanup run around every
// single row.
class WindowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void activationLoadsBothWindowsHidden();
    void helpWindowAsDesigned();
    void helpClosesOnItsLabelOrEscape_data();
    void helpClosesOnItsLabelOrEscape();
    void aboutWindowAsDesigned();
    void aboutClosingKeys_data();
    void aboutClosingKeys();
    void aboutClosesWithOk();
    void eachLoadRunsTheLoadHandlerAgain();
    void returningFromAWindowRunsActivation_data();
    void returningFromAWindowRunsActivation();
    void mainWindowStaysUsable();
    void windowsOpenWhollyOnTheScreen_data();
    void windowsOpenWhollyOnTheScreen();
    void contactLinksHandTheirCaptions();
    void literalMenuCaptionShowsEveryCharacter_data();
    void literalMenuCaptionShowsEveryCharacter();
    void closingTheMainWindowClosesBoth();
};

void WindowsTest::initTestCase()
{
    // Set before any window is built, because a new default reaches only the QLocale objects
    // created after it. Text that depends on the locale is then the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void WindowsTest::init()
{
    // Qt Test forgets this setting when a test function ends, so it is made in init and not once
    // in initTestCase. Messages announced with ignoreMessage are exempt.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
}

void WindowsTest::cleanup()
{
    // A test may end right after close(), with the window's deletion still waiting in the event
    // queue. Those deletions are carried out here, as the count below would otherwise include
    // windows that are about to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Hidden widgets count too, so a companion that was loaded but never shown must also have gone
    // with its main window.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void WindowsTest::activationLoadsBothWindowsHidden()
{
    TestWindow w;
    QVERIFY(w.open());
    // No menu item has been triggered yet, so both windows must come from the main window's first
    // activation.
    HelpWindow* help = w->companions().help();
    AboutWindow* about = w->companions().about();
    QVERIFY(help && about);
    QVERIFY(!help->isVisible() && !about->isVisible());
    QVERIFY(!help->parentWidget() && !about->parentWidget()); // top-level, without owner
    QCOMPARE(help->objectName(), u"frmhelp"_s);
    QCOMPARE(about->objectName(), u"frmabout"_s);
    // A window that is loaded stays as it is at the next activation.
    QVERIFY(w.returnFromACompanion());
    QCOMPARE(w->companions().help(), help);
    QCOMPARE(w->companions().about(), about);
}

void WindowsTest::helpWindowAsDesigned()
{
    TestWindow w;
    QVERIFY(w.open());
    HelpWindow* help = openHelp(w);
    QVERIFY(QTest::qWaitForWindowActive(help));

    QVERIFY(help->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(help->windowType(), Qt::Tool); // no task-bar button
    // Sizes and places are given in twips and converted by twipsRect, the same way for the
    // expected value of each control.
    QCOMPARE(help->size(), twipsRect(0, 0, 7095, 6045).size());
    QCOMPARE(help->palette().color(QPalette::Window), QColor(0, 0, 255));
    QLabel* label = help->label();
    QCOMPARE(label->objectName(), u"lblhelp"_s);
    // The label leaves a strip of the blue window free on every side: 90 twips on the left, 120 on
    // top, 7095 - 90 - 6885 = 120 on the right and 6045 - 120 - 5775 = 150 at the bottom. The
    // click on the margin in the closing test needs that strip.
    QCOMPARE(label->geometry(), twipsRect(90, 120, 6885, 5775));
    QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 255, 192));
    QVERIFY(label->wordWrap());
    QVERIFY2(showsTheHelpText(label), qPrintable(label->text()));
    // The text takes the focus when the window opens, and looks the same with it.
    QTRY_COMPARE(QApplication::focusWidget(), label);
    // The picture is taken while the label surely has the focus and compared pixel by pixel with
    // one taken without it, so even a focus frame would show up as a difference.
    const QImage focused = help->grab().toImage();
    label->clearFocus();
    QCOMPARE(help->grab().toImage(), focused);
    help->close();
}

void WindowsTest::helpClosesOnItsLabelOrEscape_data()
{
    // The action is a plain word that the test turns into an input. A new row needs a matching
    // branch there, or it ends in QFAIL.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("closes");

    QTest::newRow("a click on the text") << u"click text"_s << true;
    QTest::newRow("Escape") << u"Escape"_s << true;
    QTest::newRow("a click on the blue margin") << u"click margin"_s << false;
    QTest::newRow("a right click on the text") << u"right click text"_s << false;
    QTest::newRow("Enter") << u"Enter"_s << false;
    QTest::newRow("a letter") << u"letter"_s << false;
    QTest::newRow("Shift with Escape") << u"Shift+Escape"_s << false;
}

void WindowsTest::helpClosesOnItsLabelOrEscape()
{
    QFETCH(QString, action);
    QFETCH(bool, closes);
    TestWindow w;
    QVERIFY(w.open());
    QPointer<HelpWindow> help = openHelp(w);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTRY_COMPARE(QApplication::focusWidget(), help->label());

    // Keys go where the window system sends them: to the focused control of the active window.
    QWindow* window = help->windowHandle();
    // The point 200,300 is counted from the label's corner, while 2,2 is counted from the window's
    // and so falls on the margin, outside the label.
    if (action == u"click text"_s)
        QTest::mouseClick(help->label(), Qt::LeftButton, {}, QPoint(200, 300));
    else if (action == u"right click text"_s)
        QTest::mouseClick(help->label(), Qt::RightButton, {}, QPoint(200, 300));
    else if (action == u"click margin"_s)
        QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(2, 2));
    else if (action == u"Escape"_s)
        QTest::keyClick(window, Qt::Key_Escape);
    else if (action == u"Shift+Escape"_s)
        QTest::keyClick(window, Qt::Key_Escape, Qt::ShiftModifier);
    else if (action == u"Enter"_s)
        QTest::keyClick(window, Qt::Key_Return);
    else if (action == u"letter"_s)
        QTest::keyClick(window, Qt::Key_Q);
    else
        QFAIL("unknown action");

    // A key from the window system may have the window deleted by the time it returns.
    QCOMPARE(help.isNull() || !help->isVisible(), closes);
    // The check above accepts a window that is merely hidden; this one waits until it has been
    // deleted as well. In rows where it must stay open, the test closes it itself.
    if (closes)
        QTRY_VERIFY(help.isNull()); // unloaded
    else
        help->close();
}

void WindowsTest::aboutWindowAsDesigned()
{
    TestWindow w;
    QVERIFY(w.open());
    AboutWindow* about = openAbout(w);
    QVERIFY(QTest::qWaitForWindowActive(about));

    QCOMPARE(about->windowType(), Qt::Tool);
    QVERIFY(!(about->windowFlags() & Qt::WindowTitleHint));
    QCOMPARE(about->size(), twipsRect(0, 0, 7380, 4245).size());
    // Equal smallest and largest sizes are what keep the user from resizing the window.
    QCOMPARE(about->minimumSize(), about->maximumSize()); // fixed
    QCOMPARE(about->windowTitle(), QString());
    QCOMPARE(about->findChild<QLabel*>(u"lblProductName"_s)->text(), u"Quorelle"_s);
    // The version is written out here and in eachLoadRunsTheLoadHandlerAgain, so both places
    // change with the program's version.
    QCOMPARE(about->findChild<QLabel*>(u"lblVersion"_s)->text(), u"Version 1.0.10"_s);
    for (const char* name : {"lblCompanyProduct", "lblCopyright", "lblCompany", "lblWarning"})
        QVERIFY2(!about->findChild<QLabel*>(QString::fromLatin1(name))->text().isEmpty(), name);
    // The warning says what the licence allows: copying on its terms, and only on those.
    const QString warning = about->findChild<QLabel*>(u"lblWarning"_s)->text();
    QVERIFY2(warning.contains(u"only on the terms of the GNU General Public License, version 3 or later"_s),
             qPrintable(warning));
    // Guards against a wording that makes copying depend on someone's permission, which would
    // contradict the licence terms checked above.
    QVERIFY2(!warning.contains(u"permission"_s), qPrintable(warning));
    QVERIFY(!about->findChild<QLabel*>(u"imgLogo"_s)->pixmap().isNull());
    auto* ok = about->findChild<QPushButton*>(u"cmdok"_s);
    QCOMPARE(ok->text(), u"OK"_s);
    QVERIFY(ok->isDefault());
    about->close();
}

void WindowsTest::aboutClosingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text"); // as the platform gives it
    QTest::addColumn<bool>("onButton");
    QTest::addColumn<bool>("closes");

    // The values are streamed in the order of the addColumn calls, and the modifiers travel as an
    // int to match their column.
    auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers, const QString& text,
                  bool onButton, bool closes) {
        QTest::newRow(name) << key << int(modifiers) << text << onButton << closes;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Keys that type a character.
    row("a letter", Qt::Key_Q, none, u"q"_s, true, true);
    row("a capital letter", Qt::Key_Q, Qt::ShiftModifier, u"Q"_s, true, true);
    row("a digit", Qt::Key_7, none, u"7"_s, true, true);
    row("a keypad digit", Qt::Key_7, Qt::KeypadModifier, u"7"_s, true, true);
    row("Space", Qt::Key_Space, none, u" "_s, true, true);
    row("Enter", Qt::Key_Return, none, u"\r"_s, true, true);
    // Esc closes the window although its text is a control character, while Delete and Tab below
    // have such a text too and must not. Whether a key has text is therefore not enough to decide.
    row("Esc", Qt::Key_Escape, none, u"\x1b"_s, true, true);
    row("a letter on the window itself", Qt::Key_Z, none, u"z"_s, false, true);
    // Keys that type nothing.
    row("Delete, whose text is DEL", Qt::Key_Delete, none, u"\x7f"_s, true, false);
    row("Delete on the window itself", Qt::Key_Delete, none, u"\x7f"_s, false, false);
    row("Insert", Qt::Key_Insert, none, QString(), true, false);
    row("an arrow", Qt::Key_Down, none, QString(), true, false);
    row("Home", Qt::Key_Home, none, QString(), true, false);
    row("a function key", Qt::Key_F1, none, QString(), true, false);
    row("Tab", Qt::Key_Tab, none, u"\t"_s, true, false);
    // The Alt rows carry the letter as text and still must not close the window, so the modifier
    // has to be looked at as well.
    row("Alt with a letter, a menu mnemonic", Qt::Key_X, Qt::AltModifier, u"x"_s, true, false);
    row("Alt with a letter on the window itself", Qt::Key_X, Qt::AltModifier, u"x"_s, false, false);
    row("Alt with Shift and a letter", Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier, u"X"_s, true, false);
    row("Alt alone", Qt::Key_Alt, Qt::AltModifier, QString(), true, false);
    row("Shift alone", Qt::Key_Shift, Qt::ShiftModifier, QString(), true, false);
    row("Control alone", Qt::Key_Control, Qt::ControlModifier, QString(), true, false);
}

void WindowsTest::aboutClosingKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, onButton);
    QFETCH(bool, closes);

    TestWindow w;
    QVERIFY(w.open());
    QPointer<AboutWindow> about = openAbout(w);
    QVERIFY(QTest::qWaitForWindowActive(about));
    // The cast gives both branches of the conditional the same type, since a button and an About
    // window pointer do not convert to each other.
    QWidget* target =
        onButton ? static_cast<QWidget*>(about->findChild<QPushButton*>(u"cmdok"_s)) : about.data();

    // The event is built by hand so that its text is exactly the row's. A press the button ignores
    // travels on to its parents, which is how it can reach the window. No release follows, so the
    // press alone must close it, even for Space on the button.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(target, &press);

    // Reading the window directly works because sendEvent returns before the event loop gets to
    // the deletion.
    QCOMPARE(about->isVisible(), !closes);
    if (closes)
        QTRY_VERIFY(about.isNull());
    else
        about->close();
}

void WindowsTest::aboutClosesWithOk()
{
    TestWindow w;
    QVERIFY(w.open());
    QPointer<AboutWindow> about = openAbout(w);
    QTest::mouseClick(about->findChild<QPushButton*>(u"cmdok"_s), Qt::LeftButton);
    QVERIFY(!about->isVisible());
    QTRY_VERIFY(about.isNull());
}

void WindowsTest::eachLoadRunsTheLoadHandlerAgain()
{
    TestWindow w;
    QVERIFY(w.open());
    QPointer<AboutWindow> first = openAbout(w);
    QTest::mouseClick(first->findChild<QPushButton*>(u"cmdok"_s), Qt::LeftButton);
    // The first window must be really gone, so that the next opening has to load a new one instead
    // of showing the old one again.
    QTRY_VERIFY(first.isNull());

    AboutWindow* second = openAbout(w);
    QVERIFY(second);
    // The captions are read from the new object, so whatever fills them has to run for each window
    // loaded and not just for the first.
    QCOMPARE(second->findChild<QLabel*>(u"lblProductName"_s)->text(), u"Quorelle"_s);
    QCOMPARE(second->findChild<QLabel*>(u"lblVersion"_s)->text(), u"Version 1.0.10"_s);

    QPointer<HelpWindow> firstHelp = openHelp(w);
    QTest::mouseClick(firstHelp->label(), Qt::LeftButton);
    QTRY_VERIFY(firstHelp.isNull());
    HelpWindow* secondHelp = openHelp(w);
    QVERIFY(secondHelp);
    QVERIFY2(showsTheHelpText(secondHelp->label()), qPrintable(secondHelp->label()->text()));
}

void WindowsTest::returningFromAWindowRunsActivation_data()
{
    // The third column matters only when the second is true. Closing without Escape means a click
    // on the text for Help and the Enter key for About.
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("byClosing"); // or by clicking the main window while it is open
    QTest::addColumn<bool>("byEscape");  // closing from the keyboard
    QTest::newRow("Help, closed") << true << true << false;
    QTest::newRow("Help, closed with Escape") << true << true << true;
    QTest::newRow("Help, main window clicked") << true << false << false;
    QTest::newRow("About, closed") << false << true << false;
    QTest::newRow("About, closed with Escape") << false << true << true;
    QTest::newRow("About, main window clicked") << false << false << false;
}

void WindowsTest::returningFromAWindowRunsActivation()
{
    QFETCH(bool, help);
    QFETCH(bool, byClosing);
    QFETCH(bool, byEscape);

    TestWindow w;
    QVERIFY(w.open());
    // The spy is created after the main window has opened, so the first activation is not counted
    // and the return from the companion must be exactly number one.
    QSignalSpy activations(w.window.get(), &MainWindow::activationSequenceDone);
    fillIncludeRow(w);
    QWidget* window = help ? static_cast<QWidget*>(openHelp(w)) : openAbout(w);
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Opening a companion takes the activation away from the main window, and that alone must not
    // run the sequence.
    QCOMPARE(activations.count(), 0);
    fillIncludeRow(w); // the main window is usable meanwhile

    if (!byClosing)
        w->activateWindow();
    else if (byEscape)
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    else if (help)
        QTest::mouseClick(static_cast<HelpWindow*>(window)->label(), Qt::LeftButton);
    else
        QTest::keyClick(window, Qt::Key_Return);

    // Whichever way the user comes back, the sequence runs once and clears the row filled before;
    // the row being filled is what makes the clearing visible.
    QTRY_COMPARE(activations.count(), 1);
    QTRY_VERIFY(w->isActiveWindow());
    QVERIFY(includeRowCleared(w));
    if (!byClosing)
        window->close();
}

void WindowsTest::mainWindowStaysUsable()
{
    TestWindow w;
    QVERIFY(w.open());
    HelpWindow* help = openHelp(w);
    AboutWindow* about = openAbout(w);
    QVERIFY(help->isVisible() && about->isVisible());

    QTest::mouseClick(w.ui().optrnd, Qt::LeftButton);
    QTest::mouseClick(w.ui().cmdstart, Qt::LeftButton);
    // One start in random mode adds one entry to the list, which proves that neither open window
    // blocks the main window's input.
    QCOMPARE(w.ui().lstlottolist->count(), 1);
    QVERIFY(help->isVisible() && about->isVisible());
    help->close();
    about->close();
}

void WindowsTest::windowsOpenWhollyOnTheScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QRect>("designed"); // the window's place; none where the platform places it

    QTest::newRow("the main window") << u"quorelle"_s << QRect();
    QTest::newRow("About") << u"frmabout"_s << twipsRect(2385, 2370, 7380, 4245);
    QTest::newRow("Help") << u"frmhelp"_s << twipsRect(2505, 1335, 7095, 6045);
}

void WindowsTest::windowsOpenWhollyOnTheScreen()
{
    QFETCH(QString, window);
    QFETCH(QRect, designed);
    TestWindow w;
    QVERIFY(w.open());
    // The main window is already open at this point, so its row needs no further action.
    QWidget* shown = w.window.get();
    if (window == u"frmabout"_s)
        shown = openAbout(w);
    else if (window == u"frmhelp"_s)
        shown = openHelp(w);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(shown->objectName(), window);

    // Frame and all, on the screen it opened on; a window manager adds its frame after mapping.
    const QRect area = shown->screen()->availableGeometry();
    QTRY_VERIFY2(area.contains(frameOf(shown)),
                 qPrintable(u"frame %1,%2 %3x%4 on %5x%6"_s.arg(frameOf(shown).x())
                                .arg(frameOf(shown).y())
                                .arg(frameOf(shown).width())
                                .arg(frameOf(shown).height())
                                .arg(area.width())
                                .arg(area.height())));
    if (designed.isValid()) {
        // Moved from its designed place, where the frame's top left corner goes, as little as
        // needed, and not at all where it fits.
        const QRect designedFrame(designed.topLeft(),
                                  (designed + shown->windowHandle()->frameMargins()).size());
        // With 15 twips to a pixel, Help is designed as 473 by 403 at 167,89. On an area of 640 by
        // 480 from 0,0 it just fits across, but its bottom would lie at 492, so it has to move up
        // by 12 to 77.
        QTRY_COMPARE(frameOf(shown), movedInto(designedFrame, area));
        // Run on a screen too small for the designed places, the moves above were needed.
        if (qEnvironmentVariableIsSet("QUORELLE_SMALL_SCREEN"))
            QVERIFY(!area.contains(designedFrame));
        shown->close();
    }
    w->close();
}

void WindowsTest::contactLinksHandTheirCaptions()
{
    TestWindow w;
    // Must exist before the actions are triggered, so that the addresses land in its list. The
    // main window is not opened, because the actions work without it.
    UrlCatcher catcher;
    w.ui().email->trigger();
    w.ui().website->trigger();

    QCOMPARE(catcher.opened,
             (QStringList{u"mailto:"_s + CompanionWindows::contactMail(), CompanionWindows::contactWeb()}));
    // Each item shows its address as it stands, whatever characters it holds.
    QCOMPARE(shownCaption(w.ui().suggestions, w.ui().email), CompanionWindows::contactMail());
    QCOMPARE(shownCaption(w.ui().site, w.ui().website), CompanionWindows::contactWeb());
    // An ampersand left as a mark in the caption would give the item an Alt key, and this sequence
    // would not be empty.
    QVERIFY(QKeySequence::mnemonic(w.ui().email->text()).isEmpty());
    QVERIFY(QKeySequence::mnemonic(w.ui().website->text()).isEmpty());
}

void WindowsTest::literalMenuCaptionShowsEveryCharacter_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("no ampersand") << u"author@example.org"_s;
    QTest::newRow("an ampersand that would mark a mnemonic") << u"sales&support@example.org"_s;
    // Qt shows a doubled ampersand as one and takes a single one as a mnemonic mark. Handed over
    // unchanged, this text would read a&b, so each of its two ampersands has to be doubled.
    QTest::newRow("two ampersands in a row") << u"a&&b@example.org"_s;
    QTest::newRow("an ampersand at the end") << u"https://www.example.org/?q=&"_s;
    QTest::newRow("an ampersand at the start") << u"&author@example.org"_s;
    QTest::newRow("a query with several") << u"https://example.org/?a=1&b=2&c=3"_s;
    QTest::newRow("empty") << QString();
}

void WindowsTest::literalMenuCaptionShowsEveryCharacter()
{
    QFETCH(QString, text);
    // The menu is never shown; its accessible interface can be asked all the same.
    QMenu menu;
    QAction* action = menu.addAction(literalMenuCaption(text));

    QCOMPARE(shownCaption(&menu, action), text);
    QVERIFY(QKeySequence::mnemonic(action->text()).isEmpty()); // no Alt key reaches the item
}

void WindowsTest::closingTheMainWindowClosesBoth()
{
    TestWindow w;
    QVERIFY(w.open());
    QPointer<HelpWindow> help = openHelp(w);
    QPointer<AboutWindow> about = openAbout(w);

    QVERIFY(w->close());

    // There is no waiting here, unlike after closing a companion by itself: both windows must be
    // deleted by the time the main window's close() returns.
    QVERIFY(help.isNull() && about.isNull());
    // The main window object still exists, held by the TestWindow, so the remaining top-level
    // widgets need only be hidden.
    for (const QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
