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
#include <QSet>
#include <QTest>

#include <algorithm>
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
    // A panel that only draws a box around named controls has no name of its own either.
    const bool exempt = role == QAccessible::Separator || role == QAccessible::ScrollBar ||
                        role == QAccessible::Indicator || role == QAccessible::PageTab ||
                        (role == QAccessible::Pane && node->childCount() > 0);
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

// Every accessible object below node, depth first.
void collectDescendants(QAccessibleInterface* node, QList<QAccessibleInterface*>& found, int depth = 0)
{
    if (!node || depth > 12)
        return;
    for (int i = 0; i < node->childCount(); ++i) {
        found << node->child(i);
        collectDescendants(node->child(i), found, depth + 1);
    }
}

// The accessibility events sent while it lives, as the bridge to a screen reader would get them.
class EventRecorder
{
public:
    struct Event
    {
        QAccessible::Event type;
        QObject* object;
        int child;
        QAccessible::Role role; // of the object the event is about: the child where there is one
        QString name;           // its name at the time
        QObject* parentObject;  // the object its parent interface stands for
        int modelChange = -1;   // for a model change: its kind and rows
        int firstRow = -1;
        int lastRow = -1;
    };

    EventRecorder()
        : previous_(QAccessible::installUpdateHandler(&record))
    {
        current_ = &events;
    }
    ~EventRecorder()
    {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    QList<Event> of(QAccessible::Event type, const QObject* object) const
    {
        QList<Event> found;
        for (const Event& event : events)
            if (event.type == type && event.object == object)
                found << event;
        return found;
    }

    QList<Event> events;

private:
    static void record(QAccessibleEvent* event)
    {
        Event seen{event->type(), event->object(), event->child(), QAccessible::NoRole, QString(), nullptr};
        if (QAccessibleInterface* iface = event->accessibleInterface()) {
            seen.role = iface->role();
            seen.name = iface->text(QAccessible::Name);
            if (QAccessibleInterface* parent = iface->parent())
                seen.parentObject = parent->object();
        }
        if (event->type() == QAccessible::TableModelChanged) {
            const auto* change = static_cast<const QAccessibleTableModelChangeEvent*>(event);
            seen.modelChange = change->modelChangeType();
            seen.firstRow = change->firstRow();
            seen.lastRow = change->lastRow();
        }
        if (current_)
            current_->append(seen);
    }

    static inline QList<Event>* current_ = nullptr;
    QAccessible::UpdateHandler previous_;
};

// Types text into a box as a user does: the whole text replaced, key by key.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
}

QWidget* companion(const TestWindow& w, const QString& which)
{
    if (which == u"about")
        return w->companions().about();
    return w->companions().help();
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
    void optionsAreOneNamedGroup();
    void labelsNameOnlyWhatTheyLabel_data();
    void labelsNameOnlyWhatTheyLabel();
    void manySelectionsOptionSaysHowMany_data();
    void manySelectionsOptionSaysHowMany();
    void aboutPresentsItsText();
    void companionsAreAnnouncedAsWindows_data();
    void companionsAreAnnouncedAsWindows();
    void punctuationCarriesNoName();
    void costAndCountSayWhatTheyAre_data();
    void costAndCountSayWhatTheyAre();
    void newLineIsANewRowOfTheList();
    void keyboardAloneMakesASelection();
    void startStaysTheDefaultButton();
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
}

// A screen reader names the group as the focus enters it; the group holds the four options and
// nothing else, and leaves them one set of options that the arrows move through.
void AccessibilityTest::optionsAreOneNamedGroup()
{
    TestWindow w;
    const MainWindowUi& ui = w.ui();
    const QList<QRadioButton*> options{ui.optpickmyownnum, ui.optrnd, ui.Optmultirnd, ui.Optspotonrndlevone};
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(ui.optrnd)->parent();
    QVERIFY(group);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), u"Selection mode"_s);
    QCOMPARE(group->childCount(), options.size());
    for (QRadioButton* option : options) {
        QCOMPARE(QAccessible::queryAccessibleInterface(option)->parent(), group);
        QVERIFY(option->autoExclusive());
    }
    QCOMPARE(group->parent(), QAccessible::queryAccessibleInterface(w->centralWidget()));
    QTest::mouseClick(ui.Optspotonrndlevone, Qt::LeftButton);
    QCOMPARE(std::count_if(options.begin(), options.end(), [](QRadioButton* o) { return o->isChecked(); }),
             1);
}

void AccessibilityTest::labelsNameOnlyWhatTheyLabel_data()
{
    QTest::addColumn<QString>("box");

    for (int i = 1; i <= 6; ++i) {
        QTest::addRow("Text%d", i) << u"Text%1"_s.arg(i);
        QTest::addRow("txtincll%d", i) << u"txtincll%1"_s.arg(i);
    }
    QTest::newRow("budget") << u"txtrandtosets"_s;
    QTest::newRow("amount") << u"txtamount"_s;
}

// A screen reader speaks a box's labelling label before its name and in its place: a label that
// says something else than the name ("For R", "selection/s.") must not label the box.
void AccessibilityTest::labelsNameOnlyWhatTheyLabel()
{
    QFETCH(QString, box);
    TestWindow w;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w->findChild<QLineEdit*>(box));
    const QString name = iface->text(QAccessible::Name);
    QVERIFY(!name.isEmpty());
    const auto labels = iface->relations(QAccessible::Labelled);
    for (const auto& [label, relation] : labels)
        QCOMPARE(label->text(QAccessible::Name), name);
    // Nor does a label claim to label it from its side.
    const QList<QLabel*> all = w->findChildren<QLabel*>();
    for (QLabel* label : all)
        if (label->buddy() == w->findChild<QLineEdit*>(box))
            QCOMPARE(label->text(), name);
}

void AccessibilityTest::manySelectionsOptionSaysHowMany_data()
{
    QTest::addColumn<QString>("typed"); // into the amount box; empty: the box is left as it is
    QTest::addColumn<QString>("said");

    QTest::newRow("the amount at start") << QString() << u"10 selection/s."_s;
    QTest::newRow("a typed amount") << u"25"_s << u"25 selection/s."_s;
    QTest::newRow("a one-digit amount") << u"7"_s << u"7 selection/s."_s;
}

// The option's line reads on through the amount box and its caption; as it takes the focus it
// says how many too, and follows the amount. Its name stays its caption: a review of the screen
// reads the name and then the box and the caption, and would give the count twice.
void AccessibilityTest::manySelectionsOptionSaysHowMany()
{
    QFETCH(QString, typed);
    QFETCH(QString, said);
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    QAccessibleInterface* option = QAccessible::queryAccessibleInterface(ui.Optmultirnd);
    EventRecorder recorder;
    if (!typed.isEmpty())
        typeInto(ui.txtamount, typed);
    QCOMPARE(ui.txtamount->text(), typed.isEmpty() ? u"10"_s : typed);
    QCOMPARE(option->text(QAccessible::Name), u"Randomly select"_s);
    QCOMPARE(option->text(QAccessible::Description), said);
    QCOMPARE(option->role(), QAccessible::RadioButton);
    QCOMPARE(ui.Optmultirnd->text(), u"Randomly select"_s); // what it shows stays
    if (!typed.isEmpty() && QAccessible::isActive())
        QVERIFY(!recorder.of(QAccessible::DescriptionChanged, ui.Optmultirnd).isEmpty());

    // Emptied, it says no number.
    typeInto(ui.txtamount, QString());
    QTest::keyClick(ui.txtamount, Qt::Key_Delete);
    QCOMPARE(ui.txtamount->text(), QString());
    QCOMPARE(option->text(QAccessible::Description), QString());
}

// A screen reader reads a dialog's description when it opens, but only those of its labels that
// have three words or more: the whole text is the description, in reading order, and no label
// is read a second time.
void AccessibilityTest::aboutPresentsItsText()
{
    TestWindow w;
    QVERIFY(w.open());
    QWidget* about = w->companions().about();
    QVERIFY(about);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(about);
    QCOMPARE(iface->role(), QAccessible::Dialog);
    const QString description = iface->text(QAccessible::Description);
    qsizetype from = 0;
    for (const char* name :
         {"lblCompanyProduct", "lblProductName", "lblVersion", "lblCopyright", "lblCompany", "lblWarning"}) {
        auto* label = about->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(label && !label->text().isEmpty(), name);
        const qsizetype at = description.indexOf(label->text(), from);
        QVERIFY2(at >= from, qPrintable(u"%1 not in order in: %2"_s.arg(label->text(), description)));
        from = at + label->text().size();
        QAccessibleInterface* part = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(part->role(), QAccessible::Paragraph);
        QCOMPARE(part->text(QAccessible::Name), label->text()); // still found in a review of the window
    }
}

void AccessibilityTest::companionsAreAnnouncedAsWindows_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QAccessible::Role>("role");

    // The bridge to screen readers announces Window as a frame, and a dialog's text is read.
    QTest::newRow("About") << u"about"_s << u"About Quorelle"_s << QAccessible::Dialog;
    QTest::newRow("Help") << u"help"_s << u"Help"_s << QAccessible::Window;
}

void AccessibilityTest::companionsAreAnnouncedAsWindows()
{
    QFETCH(QString, which);
    QFETCH(QString, title);
    QFETCH(QAccessible::Role, role);
    TestWindow w;
    QVERIFY(w.open()); // the activation loads both
    QWidget* window = companion(w, which);
    QVERIFY(window);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), title);
    QCOMPARE(iface->parent()->role(), QAccessible::Application);

    // Nothing inside is announced as a second window, or repeats the window's name.
    QList<QAccessibleInterface*> inside;
    collectDescendants(iface, inside);
    QVERIFY(!inside.isEmpty());
    for (QAccessibleInterface* part : std::as_const(inside)) {
        const QString what = part->object() ? part->object()->objectName() : QString();
        QVERIFY2(part->role() != QAccessible::Window && part->role() != QAccessible::Border,
                 qPrintable(what));
        QVERIFY2(part->text(QAccessible::Name) != title, qPrintable(what));
    }
}

void AccessibilityTest::punctuationCarriesNoName()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    QList<QLabel*> punctuation(ui.dashes.begin(), ui.dashes.end());
    punctuation.append(QList<QLabel*>(ui.commas.begin(), ui.commas.end()));
    for (QLabel* label : std::as_const(punctuation)) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(iface->role(), QAccessible::Separator);
        // Skipped as not shown: a review of the screen reads "00 00", not "00 separator 00".
        QVERIFY2(iface->state().invisible, qPrintable(label->objectName()));
        QVERIFY2(iface->text(QAccessible::Name).isEmpty(), qPrintable(label->objectName()));
        QVERIFY2(!iface->textInterface(), qPrintable(label->objectName())); // nothing to read out
        QVERIFY(!label->text().isEmpty());                                  // still shown
    }
}

void AccessibilityTest::costAndCountSayWhatTheyAre_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("shown"); // after the change below

    QTest::newRow("cost after one selection")
        << u"lblrands"_s << u"Cost of the selections in the list"_s << u"R2.50"_s;
    QTest::newRow("count for a budget of R100")
        << u"lblrandtosets"_s << u"Number of selections the budget buys"_s << u"40"_s;
}

// The value stays the label's name, so a screen reader reads it and hears when it changes; the
// description says what it is.
void AccessibilityTest::costAndCountSayWhatTheyAre()
{
    QFETCH(QString, label);
    QFETCH(QString, description);
    QFETCH(QString, shown);
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    auto* target = w->findChild<QLabel*>(label);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(target);
    QCOMPARE(iface->text(QAccessible::Description), description);

    EventRecorder recorder;
    if (label == u"lblrands") {
        QTest::mouseClick(ui.optrnd, Qt::LeftButton);
        QTest::mouseClick(ui.cmdstart, Qt::LeftButton);
        QTRY_COMPARE(ui.lstlottolist->count(), 1);
    } else {
        typeInto(ui.txtrandtosets, u"100"_s);
    }
    QTRY_COMPARE(target->text(), shown);
    QCOMPARE(iface->text(QAccessible::Name), shown);
    QCOMPARE(iface->text(QAccessible::Description), description);
    // Qt reports the change where an assistive tool listens (the run under with_atspi.sh); a name
    // of the label's own would silence it.
    if (QAccessible::isActive())
        QVERIFY(!recorder.of(QAccessible::NameChanged, target).isEmpty());
}

// Qt reports a row only while an assistive tool listens (a real AT-SPI bus, see with_atspi.sh),
// and then only as a model change, which the bridge to screen readers drops.
void AccessibilityTest::newLineIsANewRowOfTheList()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    if (qEnvironmentVariableIsEmpty("QUORELLE_ATSPI")) {
        QVERIFY(!QAccessible::isActive());
        QSKIP("no assistive tool listens: Qt reports no change of a list (run under with_atspi.sh)");
    }
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);

    EventRecorder recorder;
    QTest::mouseClick(ui.optrnd, Qt::LeftButton);
    for (int n = 1; n <= 2; ++n) {
        QTest::mouseClick(ui.cmdstart, Qt::LeftButton);
        QTRY_COMPARE(ui.lstlottolist->count(), n);
        const QList<EventRecorder::Event> created = recorder.of(QAccessible::ObjectCreated, ui.lstlottolist);
        QCOMPARE(created.size(), n);
        const EventRecorder::Event& row = created.last();
        QCOMPARE(row.child, n - 1);
        QCOMPARE(row.role, QAccessible::ListItem);
        QCOMPARE(row.name, ui.lstlottolist->item(n - 1)->text());
        QCOMPARE(row.parentObject, ui.lstlottolist);
    }
    // Qt's own report comes too, and the list's rows stay in step with its lines.
    const QList<EventRecorder::Event> changes = recorder.of(QAccessible::TableModelChanged, ui.lstlottolist);
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.last().modelChange, int(QAccessibleTableModelChangeEvent::RowsInserted));
    QCOMPARE(changes.last().firstRow, 1);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ui.lstlottolist);
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(1)->text(QAccessible::Name), ui.lstlottolist->item(1)->text());

    // After New the next line is the list's first row again, for the list and for its row.
    ui.newItem->trigger();
    QTRY_COMPARE(ui.lstlottolist->count(), 0);
    QCOMPARE(list->childCount(), 0);
    QTest::mouseClick(ui.optrnd, Qt::LeftButton);
    QTest::mouseClick(ui.cmdstart, Qt::LeftButton);
    QTRY_COMPARE(ui.lstlottolist->count(), 1);
    const EventRecorder::Event first = recorder.of(QAccessible::ObjectCreated, ui.lstlottolist).last();
    QCOMPARE(first.child, 0);
    QCOMPARE(first.name, ui.lstlottolist->item(0)->text());
    QCOMPARE(list->child(0)->text(QAccessible::Name), ui.lstlottolist->item(0)->text());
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

// A screen reader keeps the default state it read of each button, since Qt's bridge never tells
// of its change: it must not move with the focus, or a Tab round leaves the last button visited
// named as the window's default. Enter presses Start everywhere but on another button.
void AccessibilityTest::startStaysTheDefaultButton()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    QTRY_VERIFY(ui.numberBoxes[L1]->hasFocus());
    const QList<QPushButton*> buttons{ui.cmdstart, ui.cmdreset, ui.cmdprint};
    QSet<QWidget*> visited;
    while (!visited.contains(QApplication::focusWidget())) {
        QWidget* focus = QApplication::focusWidget();
        visited.insert(focus);
        for (QPushButton* button : buttons)
            QVERIFY2(QAccessible::queryAccessibleInterface(button)->state().defaultButton ==
                         (button == ui.cmdstart),
                     qPrintable(button->objectName() + u" on "_s + focus->objectName()));
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (QPushButton* button : buttons)
        QVERIFY2(visited.contains(button), qPrintable(button->objectName()));
    // Each button still takes its own Enter, and says it can be pressed.
    for (QPushButton* button : buttons) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(iface->role(), QAccessible::Button);
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    QTest::mouseClick(ui.optrnd, Qt::LeftButton);
    QTest::keyClick(ui.optrnd, Qt::Key_Return);
    QCOMPARE(ui.lstlottolist->count(), 1);
    ui.cmdreset->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui.cmdreset, Qt::Key_Return);
    QCOMPARE(ui.lstlottolist->count(), 0);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
