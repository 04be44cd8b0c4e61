#pragma once

#include "app/MainWindowUi.h"
#include "app/MessageBoxes.h"
#include "app/PickerState.h"
#include "engine/Clock.h"
#include "engine/RandomSource.h"
#include "engine/SelectionGenerator.h"

#include <QMainWindow>

#include <memory>

namespace quorelle {

class ActivationTracker;
class StartCommand;

// What the main window reaches outside itself. Tests put scripted implementations in.
struct MainWindowServices
{
    std::unique_ptr<Clock> clock;
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<MessageBoxes> messages;

    // The system clock, the fixed-sequence generator and real message boxes.
    static MainWindowServices real();
};

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(MainWindowServices services = MainWindowServices::real());
    ~MainWindow() override;

    const MainWindowUi& ui() const { return ui_; }
    PickerState& pickerState() { return state_; }
    MessageBoxes& messageBoxes() { return *services_.messages; }
    StartCommand& startCommand() { return *start_; }

    // The window has been asked to close: runs under way stop at their next selection.
    bool isClosing() const { return closing_; }

    // A window of the program: coming back from it runs the activation sequence.
    void addCompanionWindow(QWidget* window);

    // The window's operations. Each works on PickerState and the controls.
    void ResetPicker();
    void LockNumberBoxes();
    void UnlockNumberBoxes();
    void EnableIncludeRow();
    void DisableIncludeRow();
    void SelectFieldText();
    void GenerateSelection();
    void AddSelectionToList();
    void RecomputeAffordable();

Q_SIGNALS:
    // The activation sequence has just run.
    void activationSequenceDone();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectBindings();
    void runActivationSequence();

    MainWindowServices services_;
    MainWindowUi ui_;
    PickerState state_;
    SelectionGenerator generator_;
    ActivationTracker* activation_ = nullptr;
    std::unique_ptr<StartCommand> start_;
    bool closing_ = false;
};

} // namespace quorelle
