#include "gui/app/ApplicationEnd.h"
#include "gui/look/Twips.h"
#include "gui/windows/AboutWindow.h"
#include "gui/windows/CompanionWindows.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;
using namespace quorelle;
using quorelle::test::TestWindow;

// What the window looks like on the platform it runs on: its first frame, the sharpness of its
// pictures at the screen's scale, the About window's frame, and the end of the program. Run
// offscreen, on Xvfb, on a Wayland compositor, and again with QT_SCALE_FACTOR=2.

namespace {

// Showing a tool window offscreen makes the platform say it cannot raise it.
void expectRaiseWarning()
{
    if (QGuiApplication::platformName() == u"offscreen"_s)
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
}

AboutWindow* openAbout(const TestWindow& w)
{
    expectRaiseWarning();
    w.ui().about->trigger();
    return w->companions().about();
}

// Opens the window as the program does and waits for its first activation sequence. Qt's Wayland
// platform does not say whether it can activate windows, so activation is seen by its effect.
bool open(const TestWindow& w)
{
    QSignalSpy activations(w.window.get(), &MainWindow::activationSequenceDone);
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowExposed(w.window.get()) && (!activations.isEmpty() || activations.wait());
}

bool includeRowDisabled(const MainWindowUi& ui)
{
    if (ui.chkinclude->isEnabled() || ui.chkinclude->isChecked())
        return false;
    for (const QLineEdit* box : ui.includeBoxes) {
        if (box->isEnabled())
            return false;
    }
    return true;
}

// What the count label and the include row show when the count label is painted for the first
// time.
class FirstFrame final : public QObject
{
public:
    explicit FirstFrame(const TestWindow& w)
        : ui_(w.ui())
    {
        ui_.lblrandtosets->installEventFilter(this);
    }

    bool painted = false;
    QString count;
    bool countPlaced = false;
    bool includeDisabled = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!painted && watched == ui_.lblrandtosets && event->type() == QEvent::Paint) {
            painted = true;
            count = ui_.lblrandtosets->text();
            countPlaced = quorelle::test::countLabelsPlaced(ui_);
            includeDisabled = includeRowDisabled(ui_);
        }
        return false;
    }

private:
    const MainWindowUi& ui_;
};

// The ratio the run asks for; 1 unless the environment scales the screen.
qreal requestedScale()
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

} // namespace

class DisplayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstFrameShowsTheReadyState();
    void picturesDrawnAtTheScreensRatio_data();
    void picturesDrawnAtTheScreensRatio();
    void pictureRedrawnOnAScreenOfAnotherRatio();
    void aboutHasNoFrame();
    void fileExitEndsTheProgram();
};

void DisplayTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void DisplayTest::init()
{
    // Nothing here may make the toolkit or the platform complain.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
}

void DisplayTest::cleanup()
{
    const QWidgetList leftOpen = QApplication::topLevelWidgets();
    for (const QWidget* widget : leftOpen)
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
}

void DisplayTest::firstFrameShowsTheReadyState()
{
    TestWindow w;
    FirstFrame frame(w);
    QSignalSpy activations(w.window.get(), &MainWindow::activationSequenceDone);
    // As focus-stealing prevention shows it: on Xvfb it is never activated; a compositor may
    // activate it, but only after its first frame.
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QTRY_VERIFY(frame.painted);

    // The activation sequence would give the same; a window that has not had it yet must not
    // show an empty count or an include row the mode does not allow.
    QCOMPARE(frame.count, u"10"_s);
    QVERIFY(frame.countPlaced);
    QVERIFY(frame.includeDisabled);
    if (activations.isEmpty()) {
        QCOMPARE(w.ui().lblrandtosets->text(), u"10"_s);
        QVERIFY(includeRowDisabled(w.ui()));
        QCOMPARE(w.state().AffordableSelections, Currency{100000});
    }
    w->close();
}

void DisplayTest::picturesDrawnAtTheScreensRatio_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("money bag on the main window") << u"Image1"_s;
    QTest::newRow("logo on About") << u"imgLogo"_s;
    QTest::newRow("printer on the Print button") << u"cmdprint"_s;
}

void DisplayTest::picturesDrawnAtTheScreensRatio()
{
    QFETCH(QString, picture);
    TestWindow w;
    QVERIFY(open(w));
    const qreal ratio = w->devicePixelRatio();
    // The scale the run asks for reaches the window: a run at 2 cannot pass at 1.
    QCOMPARE(ratio, requestedScale());

    QPixmap shown;
    if (picture == u"Image1"_s) {
        shown = w.ui().Image1->pixmap();
    } else if (picture == u"imgLogo"_s) {
        AboutWindow* about = openAbout(w);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        shown = about->findChild<QLabel*>(picture)->pixmap();
        about->close();
    } else {
        const QPushButton* print = w.ui().cmdprint;
        shown = print->icon().pixmap(print->iconSize(), ratio);
    }

    QCOMPARE(shown.devicePixelRatio(), ratio);
    QCOMPARE(shown.deviceIndependentSize(), QSizeF(32, 32));
    w->close();
}

void DisplayTest::pictureRedrawnOnAScreenOfAnotherRatio()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2 || qFuzzyCompare(screens[0]->devicePixelRatio(), screens[1]->devicePixelRatio()))
        QSKIP("Needs two screens of different ratios, as the run with tests/two_screens.json has");
    TestWindow w;
    QVERIFY(open(w));
    const QLabel* picture = w.ui().Image1;
    QCOMPARE(picture->pixmap().devicePixelRatio(), w->devicePixelRatio());

    QScreen* other = w->screen() == screens[0] ? screens[1] : screens[0];
    w->windowHandle()->setScreen(other);
    w->move(other->geometry().topLeft() + QPoint(50, 50));
    QTRY_COMPARE(w->screen(), other);
    QTRY_COMPARE(picture->pixmap().devicePixelRatio(), other->devicePixelRatio());
    QCOMPARE(picture->pixmap().deviceIndependentSize(), QSizeF(32, 32));
    w->close();
}

void DisplayTest::aboutHasNoFrame()
{
    TestWindow w;
    QVERIFY(open(w));
    AboutWindow* about = openAbout(w);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QTRY_VERIFY(about->isActiveWindow());

    // A title bar or border, drawn by the window manager or by the toolkit itself, shows here.
    if (QGuiApplication::platformName() == u"offscreen"_s)
        QSKIP("The offscreen platform reports a made-up border for every window that does not ask for none");
    QCOMPARE(about->windowHandle()->frameMargins(), QMargins());
    QCOMPARE(about->size(), twipsRect(0, 0, 7380, 4245).size());
    about->close();
    w->close();
}

void DisplayTest::fileExitEndsTheProgram()
{
    TestWindow w;
    QVERIFY(open(w));
    QCOMPARE(w.ui().lblrandtosets->text(), u"10"_s);
    QVERIFY(includeRowDisabled(w.ui()));
    QTRY_VERIFY(w.ui().numberBoxes[L1]->hasFocus());

    // The program's own event loop, ended by File > Exit as the user ends it; a guard ends it
    // with another code rather than letting a close that never comes hang the run.
    QTimer::singleShot(0, w.window.get(), [&w] { w.ui().exit->trigger(); });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(60'000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!w->isVisible());
}

// As QTEST_MAIN, but ending as the program does: this test also runs on Wayland.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    DisplayTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return quorelle::finishApplication(QTest::qExec(&test, argc, argv));
}

#include "tst_display.moc"
