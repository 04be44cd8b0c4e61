/*
 * Carries out Start and the option clicks for the four modes, working on one PickerState and
 * asking the view afresh at each step. start settles the include numbers and the list limit first,
 * then adds the user's own numbers, one drawn selection or a run. Both kinds of run go through
 * makeSelections, which yields to the window before each selection, so mode, amount and list may
 * change while it loops. The flags running_ and windowClosing_ keep a second Start out and hold
 * back later modes once the window closes.
 */
#include "engine/Picker.h"

#include "engine/PickerView.h"
#include "engine/StartRules.h"
#include "list/SelectionLine.h"
#include "numbers/MessageBox.h"
#include "numbers/NumberText.h"
#include "numbers/RequestedAmount.h"

#include <optional>

namespace quorelle {

namespace {

const std::string valueNotAllowed = "Value not allowed";
const std::string doubleSelection = "Double Selection";
const std::string maximum = "Maximum";
const std::string finishedSelection = "Finished Selection";
const std::string sameNumberTwice = "You selected two of the same numbers, reselect.";
const std::string aboveHighest = "Lotto do not except numbers higher than 49.";
const std::string emptyBox = "00";

std::string ownNumbersRefusal(OwnNumbersVerdict verdict)
{
    switch (verdict) {
    case OwnNumbersVerdict::Zero:
        return "Lotto do not except 0 values.";
    case OwnNumbersVerdict::AboveHighest:
        return aboveHighest;
    case OwnNumbersVerdict::Repeated:
        return sameNumberTwice;
    case OwnNumbersVerdict::NotANumber:
    case OwnNumbersVerdict::NotWhole:
    case OwnNumbersVerdict::Accepted:
        break;
    }
    return "Lotto only accepts whole numbers from 1 to 49.";
}

} // namespace

Picker::Picker(PickerView& view, MessageBox& messages, RandomSource& random, Clock& clock)
    : view_(view)
    , messages_(messages)
    , generator_(random, clock)
{}

void Picker::start()
{
    // Runs yield to the window between selections; a Start handled there would interleave a
    // second run with the first.
    if (running_)
        return;

    if (view_.includeTicked()) {
        ReadIncludeNumbers();
        // A repeat ends Start before the counter or the list is touched. IncludeNumbers already
        // holds the refused row, but the next Start reads or clears it again.
        if (hasRepeatedIncludeNumber(state_.IncludeNumbers)) {
            ReportDoubleSelection();
            return;
        }
    } else {
        for (Position p : AllPositions)
            view_.setIncludeBoxText(p, emptyBox);
        state_.IncludeNumbers = {};
    }

    CheckSelectionLimit();

    if (view_.selectedMode() == SelectionMode::OwnNumbers) {
        const OwnNumbersCheck check = checkOwnNumbers(view_.numberBoxTexts(), view_.numberLocale());
        if (check.verdict != OwnNumbersVerdict::Accepted) {
            refuse(check.verdict == OwnNumbersVerdict::Repeated ? doubleSelection : valueNotAllowed,
                   ownNumbersRefusal(check.verdict));
            return;
        }
        AddOwnSelection(check.numbers);
    }

    if (view_.includeTicked() && includeAboveHighest(view_.includeBoxTexts())) {
        refuse(valueNotAllowed, aboveHighest);
        return;
    }

    // Each test is made after the previous mode has finished: the option may change during a run.
    if (view_.selectedMode() == SelectionMode::OneRandomSelection)
        AddRandomSelection();
    if (view_.selectedMode() == SelectionMode::ManyRandomSelections && !windowClosing_)
        AddRandomSelections();
    if (view_.selectedMode() == SelectionMode::SpotOn && !windowClosing_)
        AddSpotOnSets();
}

// Disabling the row also unticks Include, so the next Start clears IncludeNumbers instead of
// reading them.
void Picker::chooseOwnNumbers()
{
    view_.DisableIncludeRow();
    view_.UnlockNumberBoxes();
}

void Picker::chooseOneRandomSelection()
{
    view_.EnableIncludeRow();
    view_.LockNumberBoxes();
}

void Picker::chooseManyRandomSelections()
{
    view_.EnableIncludeRow();
    view_.LockNumberBoxes();
}

void Picker::chooseSpotOn()
{
    view_.DisableIncludeRow();
    view_.LockNumberBoxes();
    // In DrawPosition a positive include number at L1 wins over the SPOT-ON counter. Zero leaves
    // L1 to the counter, also when the option is chosen in the middle of a run.
    state_.IncludeNumbers[L1] = 0;
}

void Picker::activate()
{
    view_.DisableIncludeRow();
    // An amount outside the 32-bit range leaves the amount as it was.
    if (const std::optional<std::int32_t> amount =
            roundToInt32(requestedAmount(view_.amountText(), view_.numberLocale())))
        state_.RequestedAmount = *amount;
}

// IncludeNumbers stay as they are: start reads them before the limit check can call this, and the
// selection drawn afterwards still needs them.
void Picker::ResetPicker()
{
    view_.setCostCaption("R0.00");
    for (Position p : AllPositions)
        view_.setNumberBoxText(p, emptyBox);
    view_.clearList();
    state_.CurrentNumbers = {};
    state_.SelectionCount = 0;
    state_.DrawCounts = {};
    // Outside the 32-bit range the amount keeps its value.
    if (const std::optional<std::int32_t> amount = roundToInt32(requestedAmount(view_.amountText())))
        state_.RequestedAmount = *amount;
}

void Picker::GenerateSelection()
{
    view_.LockNumberBoxes();
    const NumberBoxWrites writes =
        generator_.GenerateSelection(state_, view_.selectedMode() == SelectionMode::SpotOn);
    for (Position p : AllPositions) {
        // Only positions drawn at random have an entry. One filled from an include number or the
        // SPOT-ON counter leaves its box text unchanged.
        if (writes[p])
            view_.setNumberBoxText(p, std::to_string(*writes[p]));
    }
}

void Picker::AddSelectionToList()
{
    view_.appendLine(selectionLineText(state_.SelectionCount, state_.CurrentNumbers));
    view_.setCostCaption(costCaption(state_.SelectionCount, view_.numberLocale()));
}

void Picker::ReadIncludeNumbers()
{
    state_.IncludeNumbers = includeNumbersFrom(view_.includeBoxTexts());
}

void Picker::ReportDoubleSelection()
{
    refuse(doubleSelection, sameNumberTwice);
}

// Tested once per Start, before anything is added: from 998 a run may still pass 999, up to
// ListCapacity. At 999 the list is emptied and Start goes on with the counter at 0.
void Picker::CheckSelectionLimit()
{
    if (state_.SelectionCount >= SelectionLimit) {
        inform(maximum, "999 is the maximum selection.");
        ResetPicker();
    }
}

void Picker::AddOwnSelection(const Selection& numbers)
{
    view_.UnlockNumberBoxes();
    ++state_.SelectionCount;
    state_.CurrentNumbers = numbers;
    AddSelectionToList();
}

void Picker::AddRandomSelection()
{
    view_.EnableIncludeRow();
    addDrawnSelection();
}

void Picker::addDrawnSelection()
{
    // Raised before generating, because SPOT-ON puts the counter itself at L1: the first set after
    // a reset gets 1, not 0.
    ++state_.SelectionCount;
    GenerateSelection();
    AddSelectionToList();
}

void Picker::AddRandomSelections()
{
    // The bound is fixed for the run; the message reads the amount again, as it may have changed.
    const RunEnd end = makeSelections(state_.RequestedAmount);
    finishRun(end, "Lotto sellected " + std::to_string(state_.RequestedAmount) + " sets for you.");
}

void Picker::AddSpotOnSets()
{
    // The counter restarts at 0, so an undisturbed run counts its sets from 1 to 49, each a valid
    // number for L1.
    ResetPicker();
    // The sets' L1 is the counter; include numbers left from earlier would collide with it.
    state_.IncludeNumbers = {};
    finishRun(makeSelections(SpotOnSets), "Lotto sellected 49 sets with level one SPOT-ON for you.");
}

Picker::RunEnd Picker::makeSelections(std::int64_t count)
{
    running_ = true;
    RunEnd end = RunEnd::Finished;
    for (std::int64_t made = 0; made < count; ++made) {
        // Handlers that run in here may reset the list, so the room left is tested afterwards.
        if (view_.betweenSelections()) {
            // Stays set after the run, so start does not go on to the next mode.
            windowClosing_ = true;
            end = RunEnd::WindowClosing;
            break;
        }
        // With 998 lines, a run of five adds two and stops here at 1000; a run of two ends as
        // Finished, because the loop ends first.
        if (state_.SelectionCount >= ListCapacity) {
            end = RunEnd::ListFull;
            break;
        }
        addDrawnSelection();
    }
    running_ = false;
    return end;
}

void Picker::finishRun(RunEnd end, const std::string& closingMessage)
{
    switch (end) {
    // Also reached for a count of 0 or less, when the loop made nothing.
    case RunEnd::Finished:
        inform(finishedSelection, closingMessage);
        break;
    case RunEnd::ListFull:
        // In place of the closing message, which would count selections that were never made.
        inform(maximum, "1000 is the maximum selection.");
        break;
    case RunEnd::WindowClosing:
        break; // no closing message for a window that is going away
    }
}

void Picker::refuse(const std::string& title, const std::string& text)
{
    messages_.showMessage(MessageIcon::Error, title, text);
}

void Picker::inform(const std::string& title, const std::string& text)
{
    messages_.showMessage(MessageIcon::Information, title, text);
}

} // namespace quorelle
