#include "app/MainWindow.h"

#include "app/ActivationTracker.h"
#include "app/MessageKeyTracker.h"
#include "app/QtText.h"
#include "calculator/BudgetCalculator.h"
#include "engine/StartCommand.h"
#include "engine/SystemClock.h"
#include "list/PrintList.h"
#include "list/SelectionLine.h"
#include "numbers/NumberText.h"
#include "windows/CompanionWindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

// A key posted by SelectFieldText, stamped with the number of message boxes shown before it.
class SelectionKeyEvent final : public QKeyEvent
{
public:
    SelectionKeyEvent(Type type, int key, Qt::KeyboardModifiers modifiers, int shownBefore)
        : QKeyEvent(type, key, modifiers)
        , messagesShownBefore(shownBefore)
    {}

    const int messagesShownBefore;
};

} // namespace

MainWindowServices MainWindowServices::real()
{
    return {std::make_unique<SystemClock>(), std::make_unique<FixedSequenceRandom>(),
            std::make_unique<QtMessageBoxes>(), std::make_unique<DefaultPrinter>()};
}

MainWindow::MainWindow(MainWindowServices services)
    : services_(std::move(services))
    , generator_(*services_.random, *services_.clock)
    , start_(std::make_unique<StartCommand>(*this))
{
    ui_.setupUi(this);
    activation_ = new ActivationTracker(this);
    keysInBoxes_ = new MessageKeyTracker(this);
    calculator_ = new BudgetCalculator(*this);
    companions_ = new CompanionWindows(*this);
    connectBindings();
    // The first box of the tab order holds the focus when the window opens.
    ui_.numberBoxes[L1]->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() = default;

void MainWindow::connectBindings()
{
    connect(activation_, &ActivationTracker::activated, this, &MainWindow::runActivationSequence);
    connect(ui_.newItem, &QAction::triggered, this, &MainWindow::ResetPicker);
    connect(ui_.cmdreset, &QPushButton::clicked, this, &MainWindow::ResetPicker);
    connect(ui_.exit, &QAction::triggered, this, &MainWindow::close);
    // File > Print runs the Print button's own handling.
    connect(ui_.cmdprint, &QPushButton::clicked, this, [this] { PrintList(*this); });
    connect(ui_.print, &QAction::triggered, ui_.cmdprint, &QPushButton::click);

    CompanionWindows* companions = companions_;
    connect(ui_.hfile, &QAction::triggered, this, [companions] { companions->ShowHelp(); });
    connect(ui_.about, &QAction::triggered, this, [companions] { companions->ShowAbout(); });
    connect(ui_.email, &QAction::triggered, this, &CompanionWindows::OpenMailContact);
    connect(ui_.website, &QAction::triggered, this, &CompanionWindows::OpenWebContact);

    // Start and the options. An option's Click is clicked(): it also comes on a click of the
    // selected option, on Space and on arrow-key moves, and never from code.
    StartCommand* start = start_.get();
    connect(ui_.cmdstart, &QPushButton::clicked, this, [start] { start->Start(); });
    connect(ui_.optpickmyownnum, &QRadioButton::clicked, this, [start] { start->ChooseOwnNumbers(); });
    connect(ui_.optrnd, &QRadioButton::clicked, this, [start] { start->ChooseOneRandomSelection(); });
    connect(ui_.Optmultirnd, &QRadioButton::clicked, this, [start] { start->ChooseManyRandomSelections(); });
    connect(ui_.Optspotonrndlevone, &QRadioButton::clicked, this, [start] { start->ChooseSpotOn(); });

    // Click and focus select a box's whole text; the budget field selects on click only.
    for (QLineEdit* box : ui_.numberBoxes)
        box->installEventFilter(this);
    for (QLineEdit* box : ui_.includeBoxes)
        box->installEventFilter(this);
    ui_.txtamount->installEventFilter(this);
    ui_.txtrandtosets->installEventFilter(this);
}

void MainWindow::addCompanionWindow(QWidget* window)
{
    activation_->addCompanion(window);
}

void MainWindow::runActivationSequence()
{
    companions_->LoadAbout();
    companions_->LoadHelp();
    DisableIncludeRow();

    // An amount the user left unreadable falls back to the reading the reset uses; one outside
    // the 32-bit range leaves the amount as it was.
    const std::string amount = utf8(ui_.txtamount->text());
    if (const std::optional<double> strict = toDoubleStrict(amount, numberLocale())) {
        if (const std::optional<qint32> rounded = roundToInt32(*strict))
            state_.RequestedAmount = *rounded;
    } else if (const std::optional<qint32> leading = roundToInt32(leadingNumberValue(amount))) {
        state_.RequestedAmount = *leading;
    }

    calculator_->RecomputeAffordable();
    Q_EMIT activationSequenceDone();
}

void MainWindow::ResetPicker()
{
    setAutoSizedText(ui_.lblrands, u"R0.00"_s);
    for (QLineEdit* box : ui_.numberBoxes)
        box->setText(u"00"_s);
    ui_.lstlottolist->clear();
    state_.CurrentNumbers = {};
    state_.SelectionCount = 0;
    state_.DrawCounts = {};
    // Outside the 32-bit range the amount keeps its value.
    if (const std::optional<qint32> amount = roundToInt32(leadingNumberValue(utf8(ui_.txtamount->text()))))
        state_.RequestedAmount = *amount;
}

void MainWindow::LockNumberBoxes()
{
    for (QLineEdit* box : ui_.numberBoxes)
        box->setReadOnly(true);
}

void MainWindow::UnlockNumberBoxes()
{
    for (QLineEdit* box : ui_.numberBoxes)
        box->setReadOnly(false);
}

void MainWindow::EnableIncludeRow()
{
    ui_.chkinclude->setEnabled(true);
    for (QLineEdit* box : ui_.includeBoxes)
        box->setEnabled(true);
}

void MainWindow::DisableIncludeRow()
{
    ui_.chkinclude->setChecked(false);
    ui_.chkinclude->setEnabled(false);
    for (QLineEdit* box : ui_.includeBoxes) {
        box->setText(u"00"_s);
        box->setEnabled(false);
    }
}

void MainWindow::SelectFieldText()
{
    // Posted, not sent: the keys take effect after the platform has finished its own handling of
    // the click or focus change, which would otherwise undo the selection.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    auto post = [this, target](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QCoreApplication::postEvent(target, new SelectionKeyEvent(type, key, modifiers, messagesShown_));
    };
    post(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    post(QEvent::KeyRelease, Qt::Key_Home, Qt::NoModifier);
    post(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    post(QEvent::KeyPress, Qt::Key_End, Qt::ShiftModifier);
    post(QEvent::KeyRelease, Qt::Key_End, Qt::ShiftModifier);
    post(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
}

void MainWindow::GenerateSelection()
{
    LockNumberBoxes();
    const NumberBoxWrites writes = generator_.GenerateSelection(state_, ui_.Optspotonrndlevone->isChecked());
    for (Position p : AllPositions) {
        if (writes[p])
            ui_.numberBoxes[p]->setText(QString::number(*writes[p]));
    }
}

void MainWindow::AddSelectionToList()
{
    ui_.lstlottolist->addItem(qtext(selectionLineText(state_.SelectionCount, state_.CurrentNumbers)));
    setAutoSizedText(ui_.lblrands, qtext(costCaption(state_.SelectionCount, numberLocale())));
}

void MainWindow::showMessage(MessageBoxes::Icon icon, const QString& title, const QString& text)
{
    ++messagesShown_;
    keysInBoxes_->boxOpened();
    start_->showBesideRun([&] { services_.messages->show(this, icon, title, text); });
    keysInBoxes_->boxClosed();
}

bool MainWindow::lastPressWentToMessageBox(int key) const
{
    return keysInBoxes_->lastPressWentToBox(key);
}

bool MainWindow::isLeftOverSelectionKey(const QKeyEvent* event) const
{
    const auto* injected = dynamic_cast<const SelectionKeyEvent*>(event);
    return injected && injected->messagesShownBefore != messagesShown_;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Never refused. A run on the stack sees the flag at its next selection and unwinds before
    // the window goes away.
    closing_ = true;
    activation_->stop();
    companions_->UnloadAll();
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter reaches the window only when the focused control did not take it: every control but
    // a button. There it presses the default button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        ui_.cmdstart->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* box = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && box->rect().contains(mouse->position().toPoint()))
            SelectFieldText();
    } else if (event->type() == QEvent::FocusIn && watched != ui_.txtrandtosets) {
        // A menu closing hands the focus back; the user did not move it.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            SelectFieldText();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace quorelle
