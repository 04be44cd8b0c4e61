/*
 * Opens the program's windows and checks that their text is drawn in scalable faces at the size
 * and weight asked for, and that captions are not cut. Two data-driven tests share one table, in
 * which each row carries a function that opens its part of a TestWindow and returns the widgets to
 * inspect. Offending widgets are gathered into one message, so a failure names them together. Two
 * further tests look at the application's own fonts; one of them changes those fonts and puts them
 * back before its first check.
 */
#include "gui/look/CarriedFonts.h"
#include "gui/look/DesignFont.h"
#include "gui/windows/AboutWindow.h"
#include "gui/windows/CompanionWindows.h"
#include "gui/windows/HelpWindow.h"
#include "support/TestWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

// The face the platform draws for a serif request: what a missing sans-serif falls back to.
QString platformSerif()
{
    // QFontInfo resolves the request to the family that is really used, so the name depends on the
    // machine and cannot be a constant.
    QFont serif(u"serif"_s);
    serif.setStyleHint(QFont::Serif);
    return QFontInfo(serif).family();
}

QString describe(const QWidget* widget)
{
    const QFontInfo drawn(widget->font());
    // The drawn font stands beside the one asked for, because the difference between the two is
    // what a failure is about. A widget without an object name is told by its class.
    return u"%1 (%2 %3 pt%4, asked %5 %6 pt%7)"_s.arg(
        widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                       : widget->objectName(),
        drawn.family(), QString::number(drawn.pointSizeF()), drawn.bold() ? u" bold"_s : QString(),
        widget->font().families().join(u'/'), QString::number(widget->font().pointSizeF()),
        widget->font().bold() ? u" bold"_s : QString());
}

// A font is drawn as designed when its face scales and comes out at the size and weight asked for.
bool drawnAtItsSize(const QWidget* widget)
{
    const QFont& asked = widget->font();
    const QFontInfo drawn(asked);
    // The half point leaves room for rounding to pixels: 9 pt asked and 9.3 drawn passes, 9 asked
    // and 9.5 drawn does not.
    return QFontDatabase::isSmoothlyScalable(drawn.family(), drawn.styleName()) &&
           drawn.bold() == asked.bold() && qAbs(drawn.pointSizeF() - asked.pointSizeF()) < 0.5;
}

// A caption shows whole when the room its control gives it holds all of its text.
bool captionWhole(QWidget* widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // Plain font metrics would measure tags as text, so a label set to rich text counts as
        // whole without being measured.
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return true;
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // Measured with the label's own alignment and wrapping: a wrapped text is broken at the
        // width of the room, so it is mostly the height that can overrun.
        const QRect needed = metrics.boundingRect(room, flags, label->text());
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->text().isEmpty())
            return true;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // A radio button or check box gives up width to its indicator and a push button to its
        // frame, so the style is asked for the element that matches the class.
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QRadioButton*>(button))
            contents = QStyle::SE_RadioButtonContents;
        else if (qobject_cast<QCheckBox*>(button))
            contents = QStyle::SE_CheckBoxContents;
        const QRect room = button->style()->subElementRect(contents, &option, button);
        // With this flag the ampersand that marks a mnemonic takes no width.
        const QSize needed = metrics.size(Qt::TextShowMnemonic, button->text());
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        return metrics.horizontalAdvance(box->text()) <= box->width();
    // A list, a menu or the menu bar has no single caption to measure and passes.
    return true;
}

// Every control of a window that shows text: its labels, buttons, boxes and list.
QList<QWidget*> textControls(const QWidget* window)
{
    QList<QWidget*> controls;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // qobject_cast accepts subclasses, so radio buttons and check boxes come in as abstract
        // buttons.
        if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child) ||
            qobject_cast<QLineEdit*>(child) || qobject_cast<QListWidget*>(child))
            controls << child;
    }
    return controls;
}

// Showing a tool window offscreen makes the platform say it cannot raise it.
void expectRaiseWarning()
{
    // An announced message that never arrives fails the test, so it is announced only on the
    // platform that prints it.
    if (QGuiApplication::platformName() == u"offscreen"_s)
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
}

using WindowPart = std::function<QList<QWidget*>(const TestWindow&)>;

} // namespace

// Lets a data column carry the function. It has to stand outside the anonymous namespace, because
// it specialises a template in Qt's global one.
Q_DECLARE_METATYPE(WindowPart)

class FontsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void drawnAsDesigned_data();
    void drawnAsDesigned();
    void captionsWhole_data();
    void captionsWhole();
    void applicationFaceIsSansSerif();
    void missingFacesAreReplaced();
};

void FontsTest::initTestCase()
{
    // As the program starts.
    useCarriedFonts();
}

void FontsTest::cleanup()
{
    // Waits for windows whose deletion is still pending, so that none of them reaches the next
    // row.
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
}

namespace {

void windowParts()
{
    QTest::addColumn<WindowPart>("part");
    QTest::newRow("main window") << WindowPart(
        [](const TestWindow& w) { return textControls(w.window.get()); });
    // Shown as the user opens them: some of their labels take their size only then.
    QTest::newRow("Help window") << WindowPart([](const TestWindow& w) {
        expectRaiseWarning();
        w.ui().hfile->trigger();
        QWidget* help = w->companions().help();
        // An empty list stands for a window that was not made or not exposed. Both tests refuse
        // it, so such a row cannot pass by checking nothing.
        return help && QTest::qWaitForWindowExposed(help) ? textControls(help) : QList<QWidget*>{};
    });
    QTest::newRow("About window") << WindowPart([](const TestWindow& w) {
        expectRaiseWarning();
        w.ui().about->trigger();
        QWidget* about = w->companions().about();
        return about && QTest::qWaitForWindowExposed(about) ? textControls(about) : QList<QWidget*>{};
    });
    QTest::newRow("menu bar and menus") << WindowPart([](const TestWindow& w) {
        QList<QWidget*> menus{w->menuBar()};
        for (QMenu* menu : w->menuBar()->findChildren<QMenu*>())
            menus << menu;
        return menus;
    });
}

} // namespace

void FontsTest::drawnAsDesigned_data()
{
    windowParts();
}

void FontsTest::drawnAsDesigned()
{
    QFETCH(WindowPart, part);
    TestWindow w;
    QVERIFY(w.open());
    // The list holds bare pointers into open windows, so w has to live until the loop is done.
    const QList<QWidget*> controls = part(w);
    QVERIFY(!controls.isEmpty());
    QStringList wrong;
    for (QWidget* control : controls) {
        if (!drawnAtItsSize(control))
            wrong << describe(control);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(u"not drawn as designed: "_s + wrong.join(u", "_s)));
}

void FontsTest::captionsWhole_data()
{
    windowParts();
}

void FontsTest::captionsWhole()
{
    QFETCH(WindowPart, part);
    TestWindow w;
    QVERIFY(w.open());
    const QList<QWidget*> controls = part(w);
    QVERIFY(!controls.isEmpty());
    QStringList cut;
    for (QWidget* control : controls) {
        if (!captionWhole(control))
            cut << describe(control);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(u"captions cut: "_s + cut.join(u", "_s)));
}

// Menus, message boxes and buttons without a font of their own are drawn in the application's
// faces: scalable, and not the serif that stands in for a missing sans-serif.
void FontsTest::applicationFaceIsSansSerif()
{
    TestWindow w;
    QVERIFY(w.open());
    // The box is built but never shown; its label and button exist without that.
    QMessageBox box(QMessageBox::Information, u"Quorelle"_s,
                    u"Lotto only accepts whole numbers from 1 to 49."_s, QMessageBox::Ok, w.window.get());
    QList<QWidget*> faces{w->menuBar(), &box};
    for (QMenu* menu : w->menuBar()->findChildren<QMenu*>())
        faces << menu;
    faces << textControls(&box);
    const QString serif = platformSerif();
    QStringList wrong;
    for (QWidget* face : faces) {
        const QFontInfo drawn(face->font());
        if (!QFontDatabase::isSmoothlyScalable(drawn.family(), drawn.styleName()) || drawn.family() == serif)
            wrong << describe(face);
    }
    QVERIFY2(wrong.isEmpty(),
             qPrintable(u"serif or bitmap faces (the serif is %1): "_s.arg(serif) + wrong.join(u", "_s)));
}

// A face the system names but does not have is given the design's sans-serif at its own size;
// a face that is there stays.
void FontsTest::missingFacesAreReplaced()
{
    const QFont before = QApplication::font();
    const QFont beforeMenu = QApplication::font("QMenu");
    QFont missing(u"Quorelle No Such Face"_s, 11);
    QApplication::setFont(missing);
    // Starts from the missing font but takes the design's families at 9 pt, so it can be drawn and
    // must come through the replacement unchanged.
    QFont present = QApplication::font();
    present.setFamilies(designFont(9).families());
    present.setPointSizeF(9);
    QApplication::setFont(present, "QMenu");

    replaceUnusableFaces();
    const QFont mended = QApplication::font();
    const QFont menu = QApplication::font("QMenu");
    // Later tests in this process share these fonts. They go back before the first check, because
    // a failed check returns at once and would skip a restore placed below it.
    QApplication::setFont(before);
    QApplication::setFont(beforeMenu, "QMenu");

    // Makes sure the made-up family is really missing here; otherwise the next checks could pass
    // with nothing replaced.
    QVERIFY(!drawnAsAsked(missing));
    QVERIFY2(drawnAsAsked(mended), qPrintable(QFontInfo(mended).family()));
    QCOMPARE(mended.pointSizeF(), 11.0);
    QCOMPARE(mended.families(), designFont(11).families());
    QCOMPARE(menu, present);
}

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
