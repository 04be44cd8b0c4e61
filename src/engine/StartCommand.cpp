#include "engine/StartCommand.h"

#include "app/MainWindow.h"
#include "app/QtText.h"
#include "engine/StartRules.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

const auto valueNotAllowed = u"Value not allowed"_s;
const auto doubleSelection = u"Double Selection"_s;
const auto maximum = u"Maximum"_s;
const auto finishedSelection = u"Finished Selection"_s;
const auto sameNumberTwice = u"You selected two of the same numbers, reselect."_s;
const auto aboveHighest = u"Lotto do not except numbers higher than 49."_s;

BoxTexts textsOf(const std::array<QLineEdit*, PositionCount>& boxes)
{
    BoxTexts texts;
    for (Position p : AllPositions)
        texts[p] = utf8(boxes[p]->text());
    return texts;
}

QString ownNumbersRefusal(OwnNumbersVerdict verdict)
{
    switch (verdict) {
    case OwnNumbersVerdict::Zero:
        return u"Lotto do not except 0 values."_s;
    case OwnNumbersVerdict::AboveHighest:
        return aboveHighest;
    case OwnNumbersVerdict::Repeated:
        return sameNumberTwice;
    case OwnNumbersVerdict::NotANumber:
    case OwnNumbersVerdict::NotWhole:
    case OwnNumbersVerdict::Accepted:
        break;
    }
    return u"Lotto only accepts whole numbers from 1 to 49."_s;
}

// Holds back the timers of a widget while closed. The list lays itself out again from a zero
// timer after every line added, over all its lines; once a frame is enough while nothing paints.
class TimerGate : public QObject
{
public:
    explicit TimerGate(QObject* target) { target->installEventFilter(this); }

    bool open = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return !open && event->type() == QEvent::Timer; }
};

} // namespace

// One multi-selection or SPOT-ON run, for as long as it is on the stack: it marks the command as
// running and lets the window handle its events once per selection. Painting, and the list's
// layout, are held back to once a frame: doing them on every pass would cost far more than the
// selections themselves.
class StartCommand::Run
{
public:
    Run(Run*& current, QWidget& window, QObject& list)
        : current_(current)
        , window_(window)
        , listTimers_(&list)
    {
        current_ = this;
        window_.setUpdatesEnabled(false);
        sinceRepaint_.start();
    }

    ~Run()
    {
        listTimers_.open = true;
        window_.setUpdatesEnabled(true); // one full repaint with the run's final state
        current_ = nullptr;
    }

    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    void yieldToWindow()
    {
        const bool frame = sinceRepaint_.elapsed() >= frameMilliseconds;
        if (frame) {
            listTimers_.open = true;
            window_.setUpdatesEnabled(true); // schedules a repaint of the whole window
            sinceRepaint_.restart();
        }
        QCoreApplication::processEvents();
        if (frame) {
            window_.setUpdatesEnabled(false);
            listTimers_.open = false;
        }
    }

    // A nested event loop would otherwise run with painting off and the list's timers blocked:
    // the window would not repaint, and the list's pending layout timer would fire without end.
    void whileReleased(const std::function<void()>& nestedLoop)
    {
        const bool updates = window_.updatesEnabled();
        const bool timers = listTimers_.open;
        listTimers_.open = true;
        window_.setUpdatesEnabled(true);
        nestedLoop();
        window_.setUpdatesEnabled(updates);
        listTimers_.open = timers;
    }

private:
    static constexpr qint64 frameMilliseconds = 16;

    Run*& current_;
    QWidget& window_;
    TimerGate listTimers_;
    QElapsedTimer sinceRepaint_;
};

StartCommand::StartCommand(MainWindow& window)
    : window_(window)
{}

void StartCommand::showBesideRun(const std::function<void()>& showBox)
{
    if (run_)
        run_->whileReleased(showBox);
    else
        showBox();
}

void StartCommand::Start()
{
    // Runs yield to the window between selections; a Start handled there would interleave a
    // second run with the first.
    if (isRunning())
        return;

    const MainWindowUi& ui = window_.ui();
    PickerState& state = window_.pickerState();

    if (ui.chkinclude->isChecked()) {
        ReadIncludeNumbers();
        if (hasRepeatedIncludeNumber(state.IncludeNumbers)) {
            ReportDoubleSelection();
            return;
        }
    } else {
        for (QLineEdit* box : ui.includeBoxes)
            box->setText(u"00"_s);
        state.IncludeNumbers = {};
    }

    CheckSelectionLimit();

    if (ui.optpickmyownnum->isChecked()) {
        const OwnNumbersCheck check = checkOwnNumbers(textsOf(ui.numberBoxes), numberLocale());
        if (check.verdict != OwnNumbersVerdict::Accepted) {
            refuse(check.verdict == OwnNumbersVerdict::Repeated ? doubleSelection : valueNotAllowed,
                   ownNumbersRefusal(check.verdict));
            return;
        }
        AddOwnSelection(check.numbers);
    }

    if (ui.chkinclude->isChecked() && includeAboveHighest(textsOf(ui.includeBoxes))) {
        refuse(valueNotAllowed, aboveHighest);
        return;
    }

    // Each test is made after the previous mode has finished: the option may change during a run.
    if (ui.optrnd->isChecked())
        AddRandomSelection();
    if (ui.Optmultirnd->isChecked() && !window_.isClosing())
        AddRandomSelections();
    if (ui.Optspotonrndlevone->isChecked() && !window_.isClosing())
        AddSpotOnSets();
}

void StartCommand::ChooseOwnNumbers()
{
    window_.DisableIncludeRow();
    window_.UnlockNumberBoxes();
}

void StartCommand::ChooseOneRandomSelection()
{
    window_.EnableIncludeRow();
    window_.LockNumberBoxes();
}

void StartCommand::ChooseManyRandomSelections()
{
    window_.EnableIncludeRow();
    window_.LockNumberBoxes();
}

void StartCommand::ChooseSpotOn()
{
    window_.DisableIncludeRow();
    window_.LockNumberBoxes();
    window_.pickerState().IncludeNumbers[L1] = 0;
}

void StartCommand::ReadIncludeNumbers()
{
    window_.pickerState().IncludeNumbers = includeNumbersFrom(textsOf(window_.ui().includeBoxes));
}

void StartCommand::ReportDoubleSelection()
{
    refuse(doubleSelection, sameNumberTwice);
}

void StartCommand::CheckSelectionLimit()
{
    if (window_.pickerState().SelectionCount >= SelectionLimit) {
        inform(maximum, u"999 is the maximum selection."_s);
        window_.ResetPicker();
    }
}

void StartCommand::AddOwnSelection(const Selection& numbers)
{
    window_.UnlockNumberBoxes();
    ++window_.pickerState().SelectionCount;
    window_.pickerState().CurrentNumbers = numbers;
    window_.AddSelectionToList();
}

void StartCommand::AddRandomSelection()
{
    window_.EnableIncludeRow();
    addDrawnSelection();
}

void StartCommand::addDrawnSelection()
{
    ++window_.pickerState().SelectionCount;
    window_.GenerateSelection();
    window_.AddSelectionToList();
}

void StartCommand::AddRandomSelections()
{
    // The bound is fixed for the run; the message reads the amount again, as it may have changed.
    const RunEnd end = makeSelections(window_.pickerState().RequestedAmount);
    finishRun(end, u"Lotto sellected "_s + QString::number(window_.pickerState().RequestedAmount) +
                       u" sets for you."_s);
}

void StartCommand::AddSpotOnSets()
{
    window_.ResetPicker();
    // The sets' L1 is the counter; include numbers left from earlier would collide with it.
    window_.pickerState().IncludeNumbers = {};
    finishRun(makeSelections(SpotOnSets), u"Lotto sellected 49 sets with level one SPOT-ON for you."_s);
}

StartCommand::RunEnd StartCommand::makeSelections(qint64 count)
{
    Run run(run_, window_, *window_.ui().lstlottolist);
    for (qint64 made = 0; made < count; ++made) {
        run.yieldToWindow();
        if (const RunEnd end = whyStopBeforeNextSelection(); end != RunEnd::Finished)
            return end;
        addDrawnSelection();
    }
    return RunEnd::Finished;
}

StartCommand::RunEnd StartCommand::whyStopBeforeNextSelection() const
{
    if (window_.isClosing())
        return RunEnd::WindowClosing;
    if (window_.pickerState().SelectionCount >= ListCapacity)
        return RunEnd::ListFull;
    return RunEnd::Finished;
}

void StartCommand::finishRun(RunEnd end, const QString& closingMessage)
{
    switch (end) {
    case RunEnd::Finished:
        inform(finishedSelection, closingMessage);
        break;
    case RunEnd::ListFull:
        // In place of the closing message, which would count selections that were never made.
        inform(maximum, u"1000 is the maximum selection."_s);
        break;
    case RunEnd::WindowClosing:
        break; // no closing message for a window that is going away
    }
}

void StartCommand::refuse(const QString& title, const QString& text)
{
    window_.showMessage(MessageBoxes::Icon::Error, title, text);
}

void StartCommand::inform(const QString& title, const QString& text)
{
    window_.showMessage(MessageBoxes::Icon::Information, title, text);
}

} // namespace quorelle
