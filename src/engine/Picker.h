#pragma once

#include "engine/PickerState.h"
#include "engine/SelectionGenerator.h"

#include <cstdint>
#include <string>

namespace quorelle {

class Clock;
class MessageBox;
class PickerView;
class RandomSource;

// The picker: the four selection modes, the Start command that makes their selections, and the
// window's operations on PickerState. It reaches the window only through its view, and tells the
// user through the message box.
class Picker
{
public:
    Picker(PickerView& view, MessageBox& messages, RandomSource& random, Clock& clock);

    PickerState& state() { return state_; }
    const PickerState& state() const { return state_; }

    void start();

    // The options' clicks: each sets the window up for its mode.
    void chooseOwnNumbers();
    void chooseOneRandomSelection();
    void chooseManyRandomSelections();
    void chooseSpotOn();

    // The picker's steps of the window's activation sequence: the include row disabled, and the
    // amount read again.
    void activate();

    void ResetPicker();
    void GenerateSelection();
    void AddSelectionToList();

    // A multi-selection or SPOT-ON run is going, yielding to the window between selections.
    bool isRunning() const { return running_; }

    static constexpr int SelectionLimit = 999;
    static constexpr int ListCapacity = 1000;
    static constexpr int SpotOnSets = 49;

private:
    void ReadIncludeNumbers();
    void ReportDoubleSelection();
    void CheckSelectionLimit();
    void AddOwnSelection(const Selection& numbers);
    void AddRandomSelection();
    void AddRandomSelections();
    void AddSpotOnSets();
    void addDrawnSelection();

    // How a run ends: when it has made its selections, or before a selection it may not make.
    enum class RunEnd
    {
        Finished,
        WindowClosing,
        ListFull
    };
    // A run of count drawn selections, yielding to the window before each.
    RunEnd makeSelections(std::int64_t count);
    void finishRun(RunEnd end, const std::string& closingMessage);
    void refuse(const std::string& title, const std::string& text);
    void inform(const std::string& title, const std::string& text);

    PickerView& view_;
    MessageBox& messages_;
    SelectionGenerator generator_;
    PickerState state_;
    bool running_ = false;
    bool windowClosing_ = false; // a run has seen the window closing
};

} // namespace quorelle
