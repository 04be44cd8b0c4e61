// The main window at rest: once it is open and drawn, nothing in it is animated, so that it costs
// what a still window costs. The Windows style pulses a default button for as long as it is
// shown, about 30 repaints a second; the design's Start does not pulse.
#include "support/TestWindow.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using quorelle::test::TestWindow;

namespace {

// The names of the animations that run in the window, for failure messages.
QString runningAnimations(const QWidget& window)
{
    QStringList running;
    const QList<QAbstractAnimation*> animations = window.findChildren<QAbstractAnimation*>();
    for (const QAbstractAnimation* animation : animations) {
        if (animation->state() == QAbstractAnimation::Running) {
            running << QString::fromLatin1(animation->metaObject()->className()) + u" on "_s +
                           animation->parent()->objectName();
        }
    }
    return running.join(u", "_s);
}

} // namespace

class RestingWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void nothingAnimatesOnceDrawn();
    void startStandsStillAsTheDefault();
};

void RestingWindowTest::init()
{
    QTest::failOnWarning(QRegularExpression(u".*"_s));
}

void RestingWindowTest::nothingAnimatesOnceDrawn()
{
    TestWindow w;
    QVERIFY(w.open());
    QVERIFY(w->isActiveWindow());
    // Drawn whole while the window is active, as it is once the user is at it.
    w->repaint();
    QCOMPARE(runningAnimations(*w.window), QString());
}

void RestingWindowTest::startStandsStillAsTheDefault()
{
    TestWindow w;
    QVERIFY(w.open());
    QPushButton* start = w.ui().cmdstart;
    QVERIFY(start->isDefault());
    // Drawn again and again, Start neither starts a pulse nor keeps one.
    for (int paint = 0; paint < 3; ++paint) {
        start->repaint();
        QCOMPARE(runningAnimations(*start), QString());
        QCOMPARE(start->findChildren<QAbstractAnimation*>().size(), 0);
    }
    // And still looks the default: not as it does once another button is.
    const QImage defaultLook = start->grab().toImage();
    start->setDefault(false);
    const QImage plainLook = start->grab().toImage();
    start->setDefault(true);
    QVERIFY(defaultLook != plainLook);
}

QTEST_MAIN(RestingWindowTest)
#include "tst_restingwindow.moc"
