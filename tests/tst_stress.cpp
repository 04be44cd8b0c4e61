// Long random sessions on the real window: clicks, typing, pasting, keys, the Help and About
// windows, message boxes answered by click and by key, and actions in the middle of long runs.
// After every action the window must still be sound. QUORELLE_STRESS_SEED runs one seed on
// demand (QUORELLE_STRESS_ACTIONS sets its length); a failure prints its seed and the shortest
// action sequence found that still fails. QUORELLE_STRESS_SEEDS sets how many seeds a run takes.
#include "gui/text/QtText.h"
#include "gui/windows/AboutWindow.h"
#include "gui/windows/CompanionWindows.h"
#include "gui/windows/HelpWindow.h"
#include "list/SelectionLine.h"
#include "numbers/NumberText.h"
#include "support/Runs.h"
#include "support/SelectionChecks.h"
#include "support/TestWindow.h"
#include "support/UrlCatcher.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <thread>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

// The order matters: describe uses the value as an index into its table of names, so a new kind
// needs a name at the same place there, and a case in Session::act.
enum class Kind
{
    Option, // a: which of the four
    Start,
    Reset,
    Print,
    MenuNew,
    MenuPrint,
    ToggleInclude,
    Type,      // a: which text box, b: 0 type, 1 paste, 2 clear; text
    BudgetKey, // a: which key
    Enter,     // a: which text box has the focus
    OpenHelp,
    CloseHelp, // a: 0 click on the label, 1 click on the margin
    OpenAbout,
    CloseAbout, // a: which key, or the OK button
    BackToMain, // click the main window while a companion is open
    Contact,    // a: mail or website
    Run,        // a: many or SPOT-ON; during: actions at the selections in `at`
    CloseMain,
};

// One step of a session, complete in itself, so it can be replayed, printed or dropped alone.
// `during` and `at` run in parallel: during[i] is performed at selection at[i], so both need the
// same length.
struct Action
{
    Kind kind = Kind::Start;
    int a = 0;
    int b = 0;
    QString text;
    std::vector<Action> during;
    std::vector<int> at;
};

const Qt::Key budgetKeys[] = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Home,      Qt::Key_End,   Qt::Key_Shift,
                              Qt::Key_Tab,  Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete};
// For CloseAbout an index one past the end of this table stands for the OK button.
const Qt::Key aboutKeys[] = {Qt::Key_A,      Qt::Key_5,    Qt::Key_Space, Qt::Key_Return,
                             Qt::Key_Escape, Qt::Key_Down, Qt::Key_F2,    Qt::Key_Shift};
// Generator::text joins up to three of these, so a piece that is no number alone can still help
// make one, as "1" and "E5" make "1E5". Some sit right at a limit: 49 and 50, 2000000 and 2000001.
const QString textPieces[] = {u"0"_s,       u"00"_s,
                              u"1"_s,       u"7"_s,
                              u"12"_s,      u"25"_s,
                              u"49"_s,      u"50"_s,
                              u"99"_s,      u"-"_s,
                              u"+"_s,       u"."_s,
                              u","_s,       u"e"_s,
                              u"E5"_s,      u"ab"_s,
                              u"x"_s,       u" "_s,
                              u"007"_s,     u"2000000"_s,
                              u"2000001"_s, u"99999999999999999999"_s,
                              u"1e400"_s,   u"-2147483649"_s,
                              u"3.5"_s,     u"2,5"_s};

// Writes an action on one line with nested ones in place: a run that is reset at selection 12
// reads Run(0,0 @12:Reset(0,0)).
QString describe(const Action& action)
{
    static const char* names[] = {"Option",    "Start",         "Reset",     "Print",      "MenuNew",
                                  "MenuPrint", "ToggleInclude", "Type",      "BudgetKey",  "Enter",
                                  "OpenHelp",  "CloseHelp",     "OpenAbout", "CloseAbout", "BackToMain",
                                  "Contact",   "Run",           "CloseMain"};
    QString text = QString::fromLatin1(names[int(action.kind)]) + u'(' + QString::number(action.a) + u',' +
                   QString::number(action.b);
    // Null marks an action without text. A Type for which no pieces were drawn has a null text too
    // and shows none.
    if (!action.text.isNull())
        text += u",\""_s + action.text + u'"';
    for (std::size_t i = 0; i < action.during.size(); ++i)
        text += u" @"_s + QString::number(action.at[i]) + u':' + describe(action.during[i]);
    return text + u')';
}

// Turns a seed into actions. All draws share one engine, so adding, removing or reordering a draw
// changes the rest of the sequence for a given seed. The standard fixes the numbers mt19937 gives
// but not how uniform_int_distribution maps them, so a seed may mean another session with another
// standard library.
class Generator
{
public:
    explicit Generator(quint32 seed)
        : rng_(seed)
    {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QString text()
    {
        QString result;
        const int pieces = below(4);
        for (int i = 0; i < pieces; ++i)
            result += textPieces[below(int(std::size(textPieces)))];
        return result;
    }

    // One roll from 0 to 99 picks the kind. A branch takes the rolls between the previous limit
    // and its own, so Type, from 32 to 54, gets 23 in 100. Inside a run no further run is drawn,
    // which keeps the nesting one level deep.
    Action action(bool insideRun)
    {
        Action action;
        const int roll = below(100);
        if (roll < 10) {
            action.kind = Kind::Option;
            action.a = below(4);
        } else if (roll < 18) {
            action.kind = Kind::Start;
        } else if (roll < 22) {
            action.kind = Kind::Reset;
        } else if (roll < 25) {
            action.kind = below(2) ? Kind::Print : Kind::MenuPrint;
        } else if (roll < 27) {
            action.kind = Kind::MenuNew;
        } else if (roll < 32) {
            action.kind = Kind::ToggleInclude;
        } else if (roll < 55) {
            action.kind = Kind::Type;
            action.a = below(14);
            action.b = below(3);
            action.text = text();
        } else if (roll < 63) {
            action.kind = Kind::BudgetKey;
            action.a = below(int(std::size(budgetKeys)));
        } else if (roll < 67) {
            action.kind = Kind::Enter;
            action.a = below(14);
        } else if (roll < 71) {
            action.kind = Kind::OpenHelp;
        } else if (roll < 74) {
            action.kind = Kind::CloseHelp;
            action.a = below(2);
        } else if (roll < 78) {
            action.kind = Kind::OpenAbout;
        } else if (roll < 81) {
            action.kind = Kind::CloseAbout;
            action.a = below(int(std::size(aboutKeys)) + 1);
        } else if (roll < 83) {
            action.kind = Kind::BackToMain;
        } else if (roll < 84) {
            action.kind = Kind::Contact;
            action.a = below(2);
        } else if (roll < 99 && !insideRun) {
            action.kind = Kind::Run;
            action.a = below(2);
            const int interruptions = below(4);
            for (int i = 0; i < interruptions; ++i) {
                action.at.push_back(1 + below(60));
                // `this->` is needed because the local variable hides the method of the same name.
                // The positions drawn, from 1 to 60, come in no order and may repeat.
                action.during.push_back(this->action(true));
            }
        } else {
            // Outside a run only roll 99 gets here, and it closes the window. Inside one, rolls 84
            // to 99 do, and two in three of them reset.
            action.kind = insideRun && below(3) != 0 ? Kind::Reset : Kind::CloseMain;
        }
        return action;
    }

private:
    std::mt19937 rng_;
};

// Answers every message box as a user would: by clicking OK, or with Enter or Esc, whose release
// then lands in whatever has the focus once the box is gone.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(quint32 seed)
        : rng_(seed)
    {
        // A modal box runs its own event loop while the code that opened it waits, and the timer
        // keeps firing in that loop. That is how a box gets its answer although the session is
        // still inside the click that raised it.
        connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
        timer_.start(1);
    }

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        const int how = std::uniform_int_distribution<int>(0, 2)(rng_);
        if (how == 0) {
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            return;
        }
        const Qt::Key key = how == 1 ? Qt::Key_Return : Qt::Key_Escape;
        QTest::keyPress(box, key);
        // Only the key is captured, as the box may be gone when this runs on a later turn of the
        // event loop.
        QTimer::singleShot(0, qApp, [key] {
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyRelease(focus, key);
        });
    }

    std::mt19937 rng_;
    QTimer timer_;
};

// Ends the process, with the session's seed, if one action takes too long: a hang.
class Watchdog
{
public:
    Watchdog()
        : thread_([this] { watch(); })
    {}
    // A std::thread must be joined before it is destroyed, or the program is terminated. The wait
    // is about one polling interval at most.
    ~Watchdog()
    {
        stop_ = true;
        thread_.join();
    }

    // The description is a plain string, so it is written before the atomic start time: the thread
    // reads it only after seeing a start time other than 0. Call end before the next begin.
    void begin(const QString& what)
    {
        description_ = what.toStdString();
        started_ = now();
    }
    void end() { started_ = 0; }

    // Covers a whole Run with its nested actions, because only play calls begin.
    static constexpr qint64 limitMs = 30000;

private:
    static qint64 now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void watch()
    {
        while (!stop_) {
            // One copy serves both tests. Reading the member twice could meet the 0 set by end in
            // between, and now() - 0 would pass for a hang.
            const qint64 started = started_;
            if (started != 0 && now() - started > limitMs) {
                std::fprintf(stderr, "HANG: %s took more than %lld ms\n", description_.c_str(), limitMs);
                std::fflush(stderr);
                // Leaves at once, without destructors or exit handlers, since the main thread is
                // stuck and can't take part.
                std::_Exit(3);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    std::atomic<qint64> started_{0};
    std::atomic<bool> stop_{false};
    std::string description_;
    // Declared last, so that the members the thread reads exist before it starts.
    std::thread thread_;
};

// Maps 0 to 5 to the number boxes, 6 to 11 to the include boxes, 12 to txtamount and 13 to
// txtrandtosets, so 8 gives includeBoxes[2].
QLineEdit* textBox(const MainWindowUi& ui, int which)
{
    if (which < 6)
        return ui.numberBoxes[std::size_t(which)];
    if (which < 12)
        return ui.includeBoxes[std::size_t(which - 6)];
    return which == 12 ? ui.txtamount : ui.txtrandtosets;
}

// Returns the first broken rule as text, or nothing if all hold. It also runs after actions nested
// in a run, so the list and the counter must agree between two selections as well as at the end.
std::optional<QString> unsound(const TestWindow& w)
{
    // Accepts, for example, "007.  01-02-03-04-05-49". Static, so the pattern is built once.
    static const QRegularExpression form(
        u"^(\\d{3}|1000)\\.  (\\d\\d)-(\\d\\d)-(\\d\\d)-(\\d\\d)-(\\d\\d)-(\\d\\d)$"_s);
    const PickerState& state = w.window->pickerState();
    const QListWidget* list = w.ui().lstlottolist;
    if (list->count() > 1000)
        return u"more than 1000 lines"_s;
    if (list->count() != state.SelectionCount)
        return u"%1 lines but the counter is %2"_s.arg(list->count()).arg(state.SelectionCount);
    for (int row = 0; row < list->count(); ++row) {
        const QString line = list->item(row)->text();
        const QRegularExpressionMatch match = form.match(line);
        if (!match.hasMatch())
            return u"line not in the selection form: "_s + line;
        if (match.captured(1).toInt() != row + 1)
            return u"line %1 numbered %2"_s.arg(row + 1).arg(match.captured(1));
        Selection numbers{};
        // Group 0 is the whole match and group 1 the line number, so the six numbers start at
        // group 2.
        for (Position p : AllPositions)
            numbers[p] = static_cast<std::int16_t>(match.captured(int(p) + 2).toInt());
        if (!sixDifferentFrom1To49(numbers))
            return u"not six different numbers from 1 to 49: "_s + line;
    }
    const QString cost = w.ui().lblrands->text();
    // R0.00 passes with any counter; another text must be the cost of exactly as many selections
    // as the counter holds.
    if (cost != u"R0.00"_s && cost != qtext(costCaption(state.SelectionCount, numberLocale())))
        return u"cost label "_s + cost + u" for "_s + QString::number(state.SelectionCount) +
               u" selections"_s;
    // The amount field keeps the amount within 2,000,000; only the activation's strict reading of
    // a text such as "1,000,000,000" may go beyond, up to the 32-bit range.
    if (state.RequestedAmount > 2000000) {
        // The text, read strictly, must round to the very amount in force. A text that can't be
        // read strictly doesn't explain such an amount, which is then a failure.
        const std::optional<double> strict = toDoubleStrict(utf8(w.ui().txtamount->text()), numberLocale());
        if (!strict || roundToInt32(*strict) != state.RequestedAmount)
            return u"amount "_s + QString::number(state.RequestedAmount);
    }
    return std::nullopt;
}

// While a run goes, the include numbers in force must suit the draw.
std::optional<QString> unsoundIncludes(const PickerState& state)
{
    // Only numbers above 0 are entered, so several boxes may be unset, while a second 12 makes
    // insert report false.
    std::set<int> seen;
    for (qint16 include : state.IncludeNumbers) {
        if (include <= 0)
            continue;
        if (include > 49 || !seen.insert(include).second)
            return u"include numbers in force: %1 %2 %3 %4 %5 %6"_s.arg(state.IncludeNumbers[0])
                .arg(state.IncludeNumbers[1])
                .arg(state.IncludeNumbers[2])
                .arg(state.IncludeNumbers[3])
                .arg(state.IncludeNumbers[4])
                .arg(state.IncludeNumbers[5]);
    }
    return std::nullopt;
}

// Plays actions on one window at a time and replaces it once it has closed: perform looks after
// the window's lifetime, act does the work and checks the result.
class Session
{
public:
    // The answers get a seed of their own, 7920 for seed 1, so they don't draw the same random
    // sequence as the generator. The arithmetic is unsigned and wraps around for large seeds.
    explicit Session(quint32 seed)
        : seed_(seed)
        , answerer_(seed * 7919u + 1u)
    {
        newWindow();
    }

    std::optional<QString> perform(const Action& action)
    {
        if (!window_)
            newWindow();
        // Nested actions run inside the window's own handlers: it must outlive them.
        ++depth_;
        std::optional<QString> result = act(action);
        --depth_;
        // When a nested action closes the window, depth_ is back at 1 here, so the window stays.
        // It goes only after the run itself has returned and depth_ is 0.
        if (depth_ == 0 && window_ && window_->window->isClosing())
            window_.reset(); // the program would end here; the session goes on with a new window
        return result;
    }

private:
    std::optional<QString> act(const Action& action)
    {
        TestWindow& w = *window_;
        const MainWindowUi& ui = w.ui();
        switch (action.kind) {
        case Kind::Option: {
            QRadioButton* options[] = {ui.optpickmyownnum, ui.optrnd, ui.Optmultirnd, ui.Optspotonrndlevone};
            QTest::mouseClick(options[action.a], Qt::LeftButton);
            break;
        }
        case Kind::Start:
            QTest::mouseClick(ui.cmdstart, Qt::LeftButton);
            break;
        case Kind::Reset:
            QTest::mouseClick(ui.cmdreset, Qt::LeftButton);
            break;
        case Kind::Print:
            QTest::mouseClick(ui.cmdprint, Qt::LeftButton);
            break;
        case Kind::MenuNew:
            ui.newItem->trigger();
            break;
        case Kind::MenuPrint:
            ui.print->trigger();
            break;
        case Kind::ToggleInclude:
            QTest::mouseClick(ui.chkinclude, Qt::LeftButton);
            break;
        case Kind::Type: {
            QLineEdit* box = textBox(ui, action.a);
            QTest::mouseClick(box, Qt::LeftButton);
            QCoreApplication::processEvents();
            if (action.b == 0) {
                QTest::keyClicks(box, action.text);
            } else if (action.b == 1) {
                QApplication::clipboard()->setText(action.text);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                // On Backspace a line edit deletes the selected text, or the one character before
                // the cursor if nothing is selected.
                QTest::keyClick(box, Qt::Key_Backspace);
            }
            break;
        }
        case Kind::BudgetKey:
            ui.txtrandtosets->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(ui.txtrandtosets, budgetKeys[action.a]);
            break;
        case Kind::Enter: {
            QLineEdit* box = textBox(ui, action.a);
            box->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(box, Qt::Key_Return);
            break;
        }
        case Kind::OpenHelp:
            ui.hfile->trigger();
            break;
        case Kind::CloseHelp:
            // With no visible Help window there is nothing to close, but the main window is still
            // checked below.
            if (HelpWindow* help = w->companions().help(); help && help->isVisible()) {
                if (action.a == 0)
                    QTest::mouseClick(help->label(), Qt::LeftButton);
                else
                    QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(2, 2));
            }
            break;
        case Kind::OpenAbout:
            ui.about->trigger();
            break;
        case Kind::CloseAbout:
            if (AboutWindow* about = w->companions().about(); about && about->isVisible()) {
                if (action.a == int(std::size(aboutKeys)))
                    QTest::mouseClick(about->findChild<QPushButton*>(u"cmdok"_s), Qt::LeftButton);
                else
                    QTest::keyClick(about, aboutKeys[action.a]);
            }
            break;
        case Kind::BackToMain:
            w->activateWindow();
            break;
        case Kind::Contact:
            (action.a == 0 ? ui.email : ui.website)->trigger();
            break;
        case Kind::Run: {
            QTest::mouseClick(action.a == 0 ? ui.Optmultirnd : ui.Optspotonrndlevone, Qt::LeftButton);
            std::optional<QString> during;
            std::vector<QMetaObject::Connection> hooks;
            // Connected before Start is clicked, so the first line is covered too. Once a failure
            // is kept, later insertions are no longer checked.
            hooks.push_back(QObject::connect(ui.lstlottolist->model(), &QAbstractItemModel::rowsInserted,
                                             w.window.get(), [&] {
                                                 if (!during && w->picker().isRunning())
                                                     during = unsoundIncludes(w->pickerState());
                                             }));
            for (std::size_t i = 0; i < action.during.size(); ++i) {
                // Copied into the callback. A failure in there can't be returned through the
                // window's handlers, so it is left in `during` for the code after the click.
                const Action nested = action.during[i];
                hooks.push_back(betweenSelections(w, action.at[i], [this, nested, &during] {
                    if (std::optional<QString> failure = perform(nested); failure && !during)
                        during = u"during the run, "_s + describe(nested) + u": "_s + *failure;
                }));
            }
            QTest::mouseClick(ui.cmdstart, Qt::LeftButton);
            // The callbacks refer to `during`, a local variable, so they must not outlive this
            // block: a later insertion would write to a dead object.
            for (const QMetaObject::Connection& hook : hooks)
                QObject::disconnect(hook);
            if (during)
                return during;
            break;
        }
        case Kind::CloseMain:
            w->close();
            break;
        }
        // Let posted keys, activations and deferred deletions land, as they would between clicks.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // processEvents doesn't reliably deliver deferred deletions by itself, so they are sent
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A closing window only has to be hidden; its contents are no longer checked.
        if (w->isClosing())
            return w->isVisible() ? std::optional(u"the window did not close"_s) : std::nullopt;
        return unsound(w);
    }

    void newWindow()
    {
        window_ = std::make_unique<TestWindow>();
        window_->messages->realBoxes = true;
        // A session replays exactly: the seconds come from the seed, the generator starts afresh.
        std::mt19937 seconds(seed_ + quint32(windowsOpened_++));
        std::deque<int> script;
        for (int i = 0; i < 100000; ++i)
            script.push_back(std::uniform_int_distribution<int>(0, 59)(seconds));
        // Set before the window opens, so that scripted seconds are in place from the start.
        window_->clock->script(std::move(script));
        if (!window_->open())
            std::fprintf(stderr, "seed %u: a new window did not become active\n", seed_);
    }

    quint32 seed_;
    // Added to the seed for the seconds: with seed 5 the first window draws from 5 and the second
    // from 6, instead of getting the same seconds again.
    int windowsOpened_ = 0;
    int depth_ = 0;
    BoxAnswerer answerer_;
    // Declared after the answerer and so destroyed before it: a box raised while the window goes
    // away could still be answered.
    std::unique_ptr<TestWindow> window_;
};

// Draws the whole sequence before any of it is played. Dropping one action later therefore leaves
// the others as they were, which shrink relies on. A longer session with the same seed begins with
// the actions of a shorter one.
std::vector<Action> sessionActions(quint32 seed, int count)
{
    Generator generator(seed);
    std::vector<Action> actions;
    for (int i = 0; i < count; ++i)
        actions.push_back(generator.action(false));
    return actions;
}

struct Outcome
{
    std::optional<QString> failure;
    // Includes the action that failed, so its index is one less and the sequence up to it has this
    // length.
    int actionsRun = 0;
};

Outcome play(quint32 seed, const std::vector<Action>& actions, Watchdog& watchdog)
{
    Session session(seed);
    Outcome outcome;
    for (const Action& action : actions) {
        // Described before it is performed, because a hang leaves no later chance to say what was
        // running.
        watchdog.begin(u"seed %1, action %2: %3"_s.arg(seed).arg(outcome.actionsRun).arg(describe(action)));
        outcome.failure = session.perform(action);
        watchdog.end();
        ++outcome.actionsRun;
        if (outcome.failure) {
            *outcome.failure =
                u"action %1, %2: %3"_s.arg(outcome.actionsRun - 1).arg(describe(action), *outcome.failure);
            break;
        }
    }
    return outcome;
}

// The shortest sequence found, by dropping actions one at a time while the session still fails.
std::vector<Action> shrink(quint32 seed, std::vector<Action> actions, Watchdog& watchdog)
{
    // A replay can take as long as a session, so their number is limited. At the limit the result
    // is the last sequence that failed, perhaps with actions that could still go.
    int replays = 0;
    bool shorter = true;
    while (shorter && replays < 300) {
        shorter = false;
        // Counting down keeps i valid after an erase. If only B and D of A, B, C, D matter, the
        // first pass drops C and then A, the second drops nothing, and the search ends after 4 + 2
        // replays.
        for (std::size_t i = actions.size(); i-- > 0 && replays < 300;) {
            std::vector<Action> candidate = actions;
            candidate.erase(candidate.begin() + qsizetype(i));
            ++replays;
            // A different failure counts as well, so the shortened sequence may fail with another
            // message than the full one. A Run is kept or dropped with all its nested actions.
            if (play(seed, candidate, watchdog).failure) {
                actions = std::move(candidate);
                shorter = true;
            }
        }
    }
    return actions;
}

} // namespace

class StressTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void randomSessions_data();
    void randomSessions();
};

void StressTest::initTestCase()
{
    // The default locale is fixed so that it doesn't vary with the settings of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Boxes shown offscreen make the platform complain about sizes and raising; that is all noise.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Qt still aborts after a fatal message once the handler returns.
        if (type == QtFatalMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

// Each row runs the test once with its own seed, so a failing seed doesn't keep the later ones
// from running.
void StressTest::randomSessions_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("actions");

    if (qEnvironmentVariableIsSet("QUORELLE_STRESS_SEED")) {
        const int actions = qEnvironmentVariableIsSet("QUORELLE_STRESS_ACTIONS")
                                ? qEnvironmentVariableIntValue("QUORELLE_STRESS_ACTIONS")
                                : 600;
        const auto seed = quint32(qEnvironmentVariable("QUORELLE_STRESS_SEED").toUInt());
        QTest::addRow("seed %u", seed) << seed << actions;
        return;
    }
    // 40 sessions of 600 actions each, or as many as QUORELLE_STRESS_SEEDS says.
    const int seeds = qEnvironmentVariableIsSet("QUORELLE_STRESS_SEEDS")
                          ? qEnvironmentVariableIntValue("QUORELLE_STRESS_SEEDS")
                          : 40;
    for (quint32 seed = 1; seed <= quint32(seeds); ++seed)
        QTest::addRow("seed %u", seed) << seed << 600;
}

void StressTest::randomSessions()
{
    QFETCH(quint32, seed);
    QFETCH(int, actions);

    UrlCatcher urls;
    Watchdog watchdog;
    const std::vector<Action> sequence = sessionActions(seed, actions);
    const Outcome outcome = play(seed, sequence, watchdog);
    if (!outcome.failure) {
        QCOMPARE(outcome.actionsRun, actions);
        return;
    }

    // Actions after the failing one were never played, so only the part up to it is cut down. The
    // report gives the failure of the full session but the actions of the shortened one.
    const std::vector<Action> shortest =
        shrink(seed, std::vector<Action>(sequence.begin(), sequence.begin() + outcome.actionsRun), watchdog);
    QString report = u"seed %1 fails: %2\nshortest sequence that still fails (%3 actions):\n"_s.arg(seed)
                         .arg(*outcome.failure)
                         .arg(shortest.size());
    for (const Action& action : shortest)
        report += u"  "_s + describe(action) + u'\n';
    QFAIL(qPrintable(report));
}

// Supplies main with an application object, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(StressTest)
#include "tst_stress.moc"
