#pragma once

#include "app/PickerState.h"

#include <QString>

#include <functional>

namespace quorelle {

class MainWindow;

// The four selection modes and the Start command that makes their selections.
class StartCommand
{
public:
    explicit StartCommand(MainWindow& window);

    void Start();

    // The options' clicks: each sets the window up for its mode.
    void ChooseOwnNumbers();
    void ChooseOneRandomSelection();
    void ChooseManyRandomSelections();
    void ChooseSpotOn();

    // A multi-selection or SPOT-ON run is going, yielding to the window between selections.
    bool isRunning() const { return run_ != nullptr; }

    // Calls showBox, which runs an event loop of its own (a message box), with the window
    // painting and laying out as usual, also when the box opens in the middle of a run.
    void showBesideRun(const std::function<void()>& showBox);

    static constexpr int SelectionLimit = 999;
    static constexpr int ListCapacity = 1000;
    static constexpr int SpotOnSets = 49;

private:
    class Run;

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
    // A run of count drawn selections, yielding to the window before each; the closing message
    // comes after it, once the run no longer holds the window's painting back.
    RunEnd makeSelections(qint64 count);
    RunEnd whyStopBeforeNextSelection() const;
    void finishRun(RunEnd end, const QString& closingMessage);
    void refuse(const QString& title, const QString& text);
    void inform(const QString& title, const QString& text);

    MainWindow& window_;
    Run* run_ = nullptr; // the run under way
};

} // namespace quorelle
