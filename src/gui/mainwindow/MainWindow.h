#pragma once

#include "calculator/BudgetCalculator.h"
#include "calculator/BudgetView.h"
#include "engine/Clock.h"
#include "engine/Picker.h"
#include "engine/PickerView.h"
#include "engine/RandomSource.h"
#include "gui/mainwindow/MainWindowUi.h"
#include "list/Announcements.h"
#include "list/LinePrinter.h"
#include "list/ListPrinting.h"
#include "numbers/MessageBox.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace quorelle {

class ActivationTracker;
class Announcer;
class CompanionWindows;
class HeldTexts;
class MessageKeyTracker;
class RunPacer;

// What the main window reaches outside itself. Tests put scripted implementations in.
struct MainWindowServices
{
    std::unique_ptr<Clock> clock;
    std::unique_ptr<RandomSource> random;
    // Where the window's message boxes are shown. Left empty, they are real boxes over the window
    // (QtMessageBox), which only the window can parent.
    std::unique_ptr<MessageBox> messages;
    std::unique_ptr<LinePrinter> printer;

    // The system clock, the fixed-sequence generator, real message boxes (left to the window) and
    // the default printer.
    static MainWindowServices real();
};

// The main window: it builds the designed controls, shows them to the picker and the calculator
// through their views, and hands each event of a control to one call of theirs. The message boxes
// of the picker, the calculator and printing go through the window's own, which keeps track of
// each box while it is open.
class MainWindow : public QMainWindow,
                   public PickerView,
                   public BudgetView,
                   public MessageBox,
                   public Announcements
{
    Q_OBJECT

public:
    explicit MainWindow(MainWindowServices services = MainWindowServices::real());
    ~MainWindow() override;

    const MainWindowUi& ui() const { return ui_; }
    // For the window tests only (the stress test among them), which check and drive the picker
    // and the Help and About windows behind the controls.
    PickerState& pickerState() { return picker_.state(); }
    Picker& picker() { return picker_; }
    CompanionWindows& companions() { return *companions_; }

    // The window has been asked to close: runs under way stop at their next selection.
    bool isClosing() const { return closing_; }

    // A window of the program: coming back from it runs the activation sequence.
    void addCompanionWindow(QWidget* window);

    // Every message box of the main window goes through here, shown by the services' message box;
    // it returns when the box has closed, by the user or by closeMessage.
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text) override;
    MessageId nextMessageId() const override;
    void closeMessage(MessageId id) override;
    // A result that shows nowhere else, spoken to a screen reader.
    void announce(const std::string& text) override;

    // The picker's view.
    SelectionMode selectedMode() const override;
    bool includeTicked() const override;
    BoxTexts numberBoxTexts() const override;
    BoxTexts includeBoxTexts() const override;
    std::string amountText() const override;
    NumberLocale numberLocale() const override;
    void setNumberBoxText(Position position, const std::string& text) override;
    void setIncludeBoxText(Position position, const std::string& text) override;
    void LockNumberBoxes() override;
    void UnlockNumberBoxes() override;
    void EnableIncludeRow() override;
    void DisableIncludeRow() override;
    void appendLine(const std::string& line) override;
    void clearList() override;
    void setCostCaption(const std::string& caption) override;
    bool betweenSelections() override;

    // The calculator's view.
    std::string budgetText() const override;
    void setAmountText(const std::string& text) override;
    std::string countCaption() const override;
    void setCountCaption(const std::string& caption) override;

    // Selects the whole text of the focused box, as a click or the focus does.
    void SelectFieldText();

Q_SIGNALS:
    // The activation sequence has just run.
    void activationSequenceDone();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectBindings();
    void showStartAsDefault();
    void runActivationSequence();
    void print();
    void budgetKeyReleased(const QKeyEvent* key);
    // Start, and the list and cost it leaves, spoken unless it changed neither (a refusal).
    void startAndAnnounce();
    void resetAndAnnounce();
    void announceList();
    // One of the keys that SelectFieldText injects, arriving after a message box was shown since
    // it was injected: the user would have typed it into that box.
    bool isLeftOverSelectionKey(const QKeyEvent* event) const;
    // The menus take the keyboard from a box and give it back: the box comes back as it was left.
    void keepSelectionForMenus(QObject* box, const QFocusEvent* focusOut);
    void restoreSelectionFromMenus(QObject* box);

    MainWindowServices services_;
    MainWindowUi ui_;
    Picker picker_;
    BudgetCalculator calculator_;
    ActivationTracker* activation_ = nullptr;
    std::unique_ptr<HeldTexts> texts_;
    RunPacer* pacer_ = nullptr;
    CompanionWindows* companions_ = nullptr;
    MessageKeyTracker* keysInBoxes_ = nullptr;
    Announcer* announcer_ = nullptr;
    ListPrinting printing_{*services_.printer, *this, *this};
    int messagesShown_ = 0;
    // Appends and clearings of the list so far.
    int listChanges_ = 0;
    // The budget whose count was last spoken.
    QString announcedBudget_;
    bool closing_ = false;
    QMetaObject::Connection startAsDefault_;
    // The box the menus took the keyboard from, its text and its selection then.
    struct LeftForMenus
    {
        QPointer<QLineEdit> box;
        QString text;
        int anchor = 0;
        int cursor = 0;
    } leftForMenus_;
};

} // namespace quorelle
