#include "engine/StartCommand.h"

#include "app/MainWindow.h"
#include "engine/StartRules.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

const auto valueNotAllowed = u"Value not allowed"_s;
const auto doubleSelection = u"Double Selection"_s;
const auto maximum = u"Maximum"_s;
const auto finishedSelection = u"Finished Selection"_s;

BoxTexts textsOf(const std::array<QLineEdit*, PositionCount>& boxes)
{
    BoxTexts texts;
    for (Position p : AllPositions)
        texts[p] = boxes[p]->text();
    return texts;
}

QString ownNumbersRefusal(OwnNumbersVerdict verdict)
{
    switch (verdict) {
    case OwnNumbersVerdict::Zero:
        return u"Lotto do not except 0 values."_s;
    case OwnNumbersVerdict::AboveHighest:
        return u"Lotto do not except numbers higher than 49."_s;
    case OwnNumbersVerdict::Repeated:
        return u"You selected two of the same numbers, reselect."_s;
    case OwnNumbersVerdict::NotANumber:
    case OwnNumbersVerdict::NotWhole:
    case OwnNumbersVerdict::Accepted:
        break;
    }
    return u"Lotto only accepts whole numbers from 1 to 49."_s;
}

// Marks a run for as long as it is on the stack, however it ends.
class RunScope
{
public:
    explicit RunScope(bool& running)
        : running_(running)
    {
        running_ = true;
    }
    ~RunScope() { running_ = false; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    bool& running_;
};

} // namespace

StartCommand::StartCommand(MainWindow& window)
    : window_(window)
{}

void StartCommand::Start()
{
    // Runs yield to the window between selections; a Start handled there would interleave a
    // second run with the first.
    if (running_)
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
        const OwnNumbersCheck check = checkOwnNumbers(textsOf(ui.numberBoxes), QLocale());
        if (check.verdict != OwnNumbersVerdict::Accepted) {
            refuse(check.verdict == OwnNumbersVerdict::Repeated ? doubleSelection : valueNotAllowed,
                   ownNumbersRefusal(check.verdict));
            return;
        }
        AddOwnSelection(check.numbers);
    }

    if (ui.chkinclude->isChecked() && includeAboveHighest(textsOf(ui.includeBoxes))) {
        refuse(valueNotAllowed, u"Lotto do not except numbers higher than 49."_s);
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
    refuse(doubleSelection, u"You selected two of the same numbers, reselect."_s);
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
    ++window_.pickerState().SelectionCount;
    window_.GenerateSelection();
    window_.AddSelectionToList();
}

void StartCommand::AddRandomSelections()
{
    PickerState& state = window_.pickerState();
    const qint32 bound = state.RequestedAmount; // fixed for the run, whatever the amount becomes
    {
        const RunScope run(running_);
        for (qint64 made = 0; made < bound; ++made) {
            if (!mayMakeNextSelection())
                return;
            ++state.SelectionCount;
            window_.GenerateSelection();
            window_.AddSelectionToList();
        }
    }
    inform(finishedSelection,
           u"Lotto sellected "_s + QString::number(state.RequestedAmount) + u" sets for you."_s);
}

void StartCommand::AddSpotOnSets()
{
    window_.ResetPicker();
    // The sets' L1 is the counter; include numbers left from earlier would collide with it.
    window_.pickerState().IncludeNumbers = {};
    {
        const RunScope run(running_);
        for (int set = 1; set <= SpotOnSets; ++set) {
            if (!mayMakeNextSelection())
                return;
            ++window_.pickerState().SelectionCount;
            window_.GenerateSelection();
            window_.AddSelectionToList();
        }
    }
    inform(finishedSelection, u"Lotto sellected 49 sets with level one SPOT-ON for you."_s);
}

bool StartCommand::mayMakeNextSelection()
{
    QCoreApplication::processEvents();
    if (window_.isClosing())
        return false; // no further selection and no closing message
    if (window_.pickerState().SelectionCount >= ListCapacity) {
        // In place of the closing message, which would count selections that were never made.
        inform(maximum, u"1000 is the maximum selection."_s);
        return false;
    }
    return true;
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
