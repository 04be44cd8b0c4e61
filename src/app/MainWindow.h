#pragma once

#include "app/MainWindowUi.h"
#include "app/MessageBoxes.h"
#include "app/PickerState.h"
#include "engine/Clock.h"
#include "engine/RandomSource.h"
#include "engine/SelectionGenerator.h"
#include "list/LinePrinter.h"

#include <QMainWindow>

#include <memory>

namespace quorelle {

class ActivationTracker;
class BudgetCalculator;
class CompanionWindows;
class MessageKeyTracker;
class StartCommand;

// What the main window reaches outside itself. Tests put scripted implementations in.
struct MainWindowServices
{
    std::unique_ptr<Clock> clock;
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<MessageBoxes> messages;
    std::unique_ptr<LinePrinter> printer;

    // The system clock, the fixed-sequence generator, real message boxes and the default printer.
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
    StartCommand& startCommand() { return *start_; }
    LinePrinter& printer() { return *services_.printer; }
    CompanionWindows& companions() { return *companions_; }

    // Every message box of the main window goes through here; it returns when the user has
    // closed the box.
    void showMessage(MessageBoxes::Icon icon, const QString& title, const QString& text);
    // The last press of key went to a message box rather than to a control of the window.
    bool lastPressWentToMessageBox(int key) const;
    // One of the keys that SelectFieldText injects, arriving after a message box was shown since
    // it was injected: the user would have typed it into that box.
    bool isLeftOverSelectionKey(const QKeyEvent* event) const;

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
    BudgetCalculator* calculator_ = nullptr;
    CompanionWindows* companions_ = nullptr;
    MessageKeyTracker* keysInBoxes_ = nullptr;
    int messagesShown_ = 0;
    bool closing_ = false;
};

} // namespace quorelle
