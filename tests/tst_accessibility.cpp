#include "gui/windows/AboutWindow.h"
#include "gui/windows/CompanionWindows.h"
#include "gui/windows/HelpWindow.h"
#include "support/Runs.h"
#include "support/TestWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <initializer_list>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

// Every accessible object under root that has no name, as "role path".
void collectUnnamed(QAccessibleInterface* node, const QString& path, QStringList& unnamed, int depth = 0)
{
    if (!node || depth > 12)
        return;
    const QAccessible::Role role = node->role();
    const QString name = node->text(QAccessible::Name);
    const QString here = path + u'/' + (node->object() ? node->object()->objectName() : QString()) + u'(' +
                         QString::number(int(role)) + u')';
    // Separators and scroll bars' own parts carry no meaning of their own.
    const bool exempt = role == QAccessible::Separator || role == QAccessible::ScrollBar ||
                        role == QAccessible::Indicator || role == QAccessible::PageTab;
    if (name.trimmed().isEmpty() && !exempt &&
        !(node->parent() && node->parent()->role() == QAccessible::ScrollBar))
        unnamed << here;
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), here, unnamed, depth + 1);
}

QStringList unnamedIn(QObject* root)
{
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(root), QString(), unnamed);
    return unnamed;
}

QString nameOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void everyControlHasAName();
    void textBoxesAreNamed_data();
    void textBoxesAreNamed();
    void rolesAreRight();
    void keyboardAloneMakesASelection();
};

void AccessibilityTest::everyControlHasAName()
{
    TestWindow w;
    QVERIFY(w.open());
    QStringList unnamed;
    for (QObject* root :
         std::initializer_list<QObject*>{w.window.get(), w.ui().file, w.ui().help, w.ui().suggestions,
                                         w.ui().site, w->companions().help(), w->companions().about()})
        unnamed << unnamedIn(root);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
}

void AccessibilityTest::textBoxesAreNamed_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");

    for (int i = 1; i <= 6; ++i) {
        QTest::addRow("Text%d", i) << u"Text%1"_s.arg(i) << u"L%1"_s.arg(i);
        QTest::addRow("txtincll%d", i) << u"txtincll%1"_s.arg(i) << u"Include number L%1"_s.arg(i);
    }
    QTest::newRow("budget") << u"txtrandtosets"_s << u"Budget in R"_s;
    QTest::newRow("amount") << u"txtamount"_s << u"Number of random selections"_s;
}

void AccessibilityTest::textBoxesAreNamed()
{
    QFETCH(QString, box);
    QFETCH(QString, name);
    TestWindow w;
    QCOMPARE(nameOf(w->findChild<QLineEdit*>(box)), name);
}

void AccessibilityTest::rolesAreRight()
{
    TestWindow w;
    const MainWindowUi& ui = w.ui();
    auto roleOf = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->role();
    };
    QCOMPARE(roleOf(ui.numberBoxes[L1]), QAccessible::EditableText);
    QCOMPARE(roleOf(ui.optrnd), QAccessible::RadioButton);
    QCOMPARE(roleOf(ui.chkinclude), QAccessible::CheckBox);
    QCOMPARE(roleOf(ui.cmdstart), QAccessible::Button);
    QCOMPARE(roleOf(ui.cmdprint), QAccessible::Button);
    QCOMPARE(roleOf(ui.lstlottolist), QAccessible::List);
    QCOMPARE(roleOf(ui.lblrands), QAccessible::StaticText);
    QCOMPARE(roleOf(w->menuBar()), QAccessible::MenuBar);
    QCOMPARE(roleOf(ui.file), QAccessible::PopupMenu);
    for (std::size_t i = 0; i < 6; ++i)
        QCOMPARE(ui.numberCaptions[i]->buddy(), ui.numberBoxes[i]);
    QCOMPARE(ui.Label17->buddy(), ui.txtrandtosets);
    QCOMPARE(ui.Label14->buddy(), ui.txtamount);
}

void AccessibilityTest::keyboardAloneMakesASelection()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    QTRY_VERIFY(ui.numberBoxes[L1]->hasFocus());

    // Six numbers typed box after box with Tab, then Enter.
    const QStringList numbers{u"3"_s, u"14"_s, u"15"_s, u"9"_s, u"26"_s, u"35"_s};
    for (const QString& number : numbers) {
        QWidget* box = QApplication::focusWidget();
        QTRY_COMPARE(static_cast<QLineEdit*>(box)->selectedText(), u"00"_s);
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), ui.cmdstart); // the designed order goes on to Start
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(lines(ui.lstlottolist), QStringList{u"001.  03-14-15-09-26-35"_s});

    // Tab on to the options' one stop, the selected option; Down selects the one-selection
    // option, Enter starts from there.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.optpickmyownnum);
    QTest::keyClick(ui.optpickmyownnum, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), ui.optrnd);
    QVERIFY(ui.optrnd->isChecked());
    QTest::keyClick(ui.optrnd, Qt::Key_Return);
    QCOMPARE(ui.lstlottolist->count(), 2);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
