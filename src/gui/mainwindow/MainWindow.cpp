#include "gui/mainwindow/MainWindow.h"

#include "engine/FixedSequenceRandom.h"
#include "engine/SystemClock.h"
#include "gui/accessibility/Announcer.h"
#include "gui/accessibility/LineEditAccessible.h"
#include "gui/accessibility/OptionAccessible.h"
#include "gui/look/CarriedFonts.h"
#include "gui/look/Twips.h"
#include "gui/mainwindow/HeldTexts.h"
#include "gui/mainwindow/MessageKeyTracker.h"
#include "gui/mainwindow/OptionGroup.h"
#include "gui/mainwindow/QtMessageBox.h"
#include "gui/mainwindow/RunPacer.h"
#include "gui/printing/DefaultPrinter.h"
#include "gui/text/QtText.h"
#include "gui/windows/ActivationTracker.h"
#include "gui/windows/CompanionWindows.h"
#include "gui/windows/ScreenPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

// How Qt hands the focus over as a menu opens or closes, and as the menu bar takes or lets go of
// the keyboard.
bool fromTheMenus(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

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

// "selection/s." stands this far right of the count.
constexpr float countGapTwips = 50.0f;

BoxTexts textsOf(const std::array<QLineEdit*, PositionCount>& boxes)
{
    BoxTexts texts;
    for (Position p : AllPositions)
        texts[p] = utf8(boxes[p]->text());
    return texts;
}

} // namespace

MainWindowServices MainWindowServices::real()
{
    return {std::make_unique<SystemClock>(), std::make_unique<FixedSequenceRandom>(), nullptr,
            std::make_unique<DefaultPrinter>()};
}

MainWindow::MainWindow(MainWindowServices services)
    : services_(std::move(services))
    , picker_(*this, *this, *services_.random, *services_.clock)
    , calculator_(*this, *this, picker_.state())
{
    if (!services_.messages)
        services_.messages = std::make_unique<QtMessageBox>(this);
    OptionAccessible::install();
    LineEditAccessible::install();
    useCarriedFonts();
    ui_.setupUi(this);
    // The platform or the window manager places it; where that leaves it partly off the screen,
    // it is moved in.
    ScreenPlacement::keepOnScreen(this);
    activation_ = new ActivationTracker(this);
    keysInBoxes_ = new MessageKeyTracker(this);
    announcer_ = new Announcer(this);
    announcedBudget_ = ui_.txtrandtosets->text();
    texts_ = std::make_unique<HeldTexts>(ui_.numberBoxes, *ui_.lblrands, *ui_.lstlottolist);
    pacer_ = new RunPacer(*this, *ui_.lstlottolist, *texts_);
    companions_ = new CompanionWindows(this, *activation_);
    connectBindings();
    // The state the first activation gives, from the first frame on: some compositors and
    // focus-stealing prevention show a new window without activating it. The activation does
    // the same again when it comes.
    picker_.activate();
    calculator_.RecomputeAffordable();
    // The first box of the tab order holds the focus when the window opens.
    ui_.numberBoxes[L1]->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow()
{
    // The pacer, a child, outlives the texts it applies.
    pacer_->runEnded();
    // The controls go after this, and the focus leaves each as it goes.
    disconnect(startAsDefault_);
}

void MainWindow::connectBindings()
{
    connect(activation_, &ActivationTracker::activated, this, &MainWindow::runActivationSequence);
    connect(ui_.newItem, &QAction::triggered, this, &MainWindow::resetAndAnnounce);
    connect(ui_.cmdreset, &QPushButton::clicked, this, &MainWindow::resetAndAnnounce);
    connect(ui_.exit, &QAction::triggered, this, &MainWindow::close);
    // File > Print runs the Print button's own handling.
    connect(ui_.cmdprint, &QPushButton::clicked, this, &MainWindow::print);
    connect(ui_.print, &QAction::triggered, ui_.cmdprint, &QPushButton::click);

    CompanionWindows* companions = companions_;
    connect(ui_.hfile, &QAction::triggered, this, [companions] { companions->showHelp(); });
    connect(ui_.about, &QAction::triggered, this, [companions] { companions->showAbout(); });
    connect(ui_.email, &QAction::triggered, this, &CompanionWindows::openMailContact);
    connect(ui_.website, &QAction::triggered, this, &CompanionWindows::openWebContact);

    // Start and the options. An option's Click is clicked(): it also comes on a click of the
    // selected option, on Space, on arrow-key moves and on the accessibility Toggle and Press
    // actions, and never from code.
    connect(ui_.cmdstart, &QPushButton::clicked, this, &MainWindow::startAndAnnounce);
    connect(ui_.optpickmyownnum, &QRadioButton::clicked, this, [this] { picker_.chooseOwnNumbers(); });
    connect(ui_.optrnd, &QRadioButton::clicked, this, [this] { picker_.chooseOneRandomSelection(); });
    connect(ui_.Optmultirnd, &QRadioButton::clicked, this, [this] { picker_.chooseManyRandomSelections(); });
    connect(ui_.Optspotonrndlevone, &QRadioButton::clicked, this, [this] { picker_.chooseSpotOn(); });
    // The options are one keyboard stop, and an arrow key selects by a click.
    new OptionGroup(this, {ui_.optpickmyownnum, ui_.optrnd, ui_.Optmultirnd, ui_.Optspotonrndlevone});

    // Directly connected: the amount's handling runs nested in whatever writes the text, and in
    // itself when it writes "10".
    connect(ui_.txtamount, &QLineEdit::textChanged, this,
            [this](const QString& text) { calculator_.amountChanged(utf8(text)); });

    // Click and focus select a box's whole text; the budget field selects on click only, and
    // its key releases run the calculator.
    for (QLineEdit* box : ui_.numberBoxes)
        box->installEventFilter(this);
    for (QLineEdit* box : ui_.includeBoxes)
        box->installEventFilter(this);
    ui_.txtamount->installEventFilter(this);
    ui_.txtrandtosets->installEventFilter(this);

    // After Qt's own handling of the focus change, which takes the default frame from a button
    // that loses the focus.
    startAsDefault_ = connect(qApp, &QApplication::focusChanged, this, &MainWindow::showStartAsDefault);
}

void MainWindow::showStartAsDefault()
{
    // Start looks like the default button wherever Enter presses it: on every control but another
    // button, which takes its own Enter and shows the frame itself, and the menu bar, which opens
    // its menu. Outside a dialog Qt never gives the frame back to a button that lost it.
    QWidget* focus = focusWidget();
    const bool takesEnter =
        focus != ui_.cmdstart && (qobject_cast<QPushButton*>(focus) || qobject_cast<QMenuBar*>(focus));
    ui_.cmdstart->setDefault(!takesEnter);
}

void MainWindow::addCompanionWindow(QWidget* window)
{
    activation_->addCompanion(window);
}

void MainWindow::runActivationSequence()
{
    companions_->loadAbout();
    companions_->loadHelp();
    picker_.activate();
    calculator_.RecomputeAffordable();
    Q_EMIT activationSequenceDone();
}

void MainWindow::startAndAnnounce()
{
    const int changesBefore = listChanges_;
    picker_.start();
    // A run is spoken once, when it has ended and its closing message has been shown.
    if (listChanges_ != changesBefore && !closing_)
        announceList();
}

void MainWindow::resetAndAnnounce()
{
    picker_.ResetPicker();
    announceList();
}

void MainWindow::announceList()
{
    texts_->apply();
    const QListWidget* list = ui_.lstlottolist;
    const QString cost = ui_.lblrands->text();
    if (list->count() == 0)
        announcer_->announce(u"Selections empty. "_s + cost);
    else
        announcer_->announce(list->item(list->count() - 1)->text() + u". "_s + cost);
}

void MainWindow::print()
{
    // The lines as they stand at the moment of Print: they bound the whole document.
    const QListWidget* list = ui_.lstlottolist;
    std::vector<std::string> lines;
    lines.reserve(std::size_t(list->count()));
    for (int row = 0; row < list->count(); ++row)
        lines.push_back(utf8(list->item(row)->text()));
    printing_.printList(lines);
}

SelectionMode MainWindow::selectedMode() const
{
    if (ui_.optrnd->isChecked())
        return SelectionMode::OneRandomSelection;
    if (ui_.Optmultirnd->isChecked())
        return SelectionMode::ManyRandomSelections;
    if (ui_.Optspotonrndlevone->isChecked())
        return SelectionMode::SpotOn;
    return SelectionMode::OwnNumbers;
}

bool MainWindow::includeTicked() const
{
    return ui_.chkinclude->isChecked();
}

BoxTexts MainWindow::numberBoxTexts() const
{
    texts_->apply();
    return textsOf(ui_.numberBoxes);
}

BoxTexts MainWindow::includeBoxTexts() const
{
    return textsOf(ui_.includeBoxes);
}

std::string MainWindow::amountText() const
{
    return utf8(ui_.txtamount->text());
}

NumberLocale MainWindow::numberLocale() const
{
    return quorelle::numberLocale();
}

void MainWindow::setNumberBoxText(Position position, const std::string& text)
{
    texts_->setBoxText(position, text);
}

void MainWindow::setIncludeBoxText(Position position, const std::string& text)
{
    ui_.includeBoxes[position]->setText(qtext(text));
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

void MainWindow::appendLine(const std::string& line)
{
    ui_.lstlottolist->addItem(qtext(line));
    ++listChanges_;
    texts_->lineAdded();
}

void MainWindow::clearList()
{
    ui_.lstlottolist->clear();
    ++listChanges_;
}

void MainWindow::setCostCaption(const std::string& caption)
{
    texts_->setCostText(caption);
}

bool MainWindow::betweenSelections()
{
    pacer_->betweenSelections();
    if (closing_)
        pacer_->runEnded();
    return closing_;
}

std::string MainWindow::budgetText() const
{
    return utf8(ui_.txtrandtosets->text());
}

void MainWindow::setAmountText(const std::string& text)
{
    ui_.txtamount->setText(qtext(text));
}

std::string MainWindow::countCaption() const
{
    return utf8(ui_.lblrandtosets->text());
}

void MainWindow::setCountCaption(const std::string& caption)
{
    setAutoSizedText(ui_.lblrandtosets, qtext(caption));
    const QRect count = ui_.lblrandtosets->geometry();
    const float left = float(pixelsToTwips(count.width())) + float(pixelsToTwips(count.x())) + countGapTwips;
    ui_.lblsnglsets->move(qRound(left / float(TwipsPerPixel)), ui_.lblsnglsets->y());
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

void MainWindow::showMessage(MessageIcon icon, const std::string& title, const std::string& text)
{
    ++messagesShown_;
    keysInBoxes_->boxOpened();
    pacer_->whileReleased([&] { services_.messages->showMessage(icon, title, text); });
    keysInBoxes_->boxClosed();
}

MessageId MainWindow::nextMessageId() const
{
    return services_.messages->nextMessageId();
}

void MainWindow::closeMessage(MessageId id)
{
    services_.messages->closeMessage(id);
}

void MainWindow::announce(const std::string& text)
{
    announcer_->announce(qtext(text));
}

bool MainWindow::isLeftOverSelectionKey(const QKeyEvent* event) const
{
    const auto* injected = dynamic_cast<const SelectionKeyEvent*>(event);
    return injected && injected->messagesShownBefore != messagesShown_;
}

void MainWindow::budgetKeyReleased(const QKeyEvent* key)
{
    // A held key's repeats are one key; a release whose press closed a message box, or a
    // selection key that would have reached a box shown meanwhile, was not typed here.
    if (key->isAutoRepeat() || keysInBoxes_->lastPressWentToBox(key->key()) || isLeftOverSelectionKey(key))
        return;
    const int shownBefore = messagesShown_;
    calculator_.budgetKeyReleased();
    // The count is spoken when the budget has changed, and a refused budget only by its box.
    const QString budget = ui_.txtrandtosets->text();
    if (messagesShown_ == shownBefore && budget != announcedBudget_) {
        announcedBudget_ = budget;
        announcer_->announce(ui_.Label18->text() + u' ' + ui_.lblrandtosets->text() + u' ' +
                             ui_.lblsnglsets->text());
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Never refused. A run on the stack sees the flag at its next selection and unwinds before
    // the window goes away.
    closing_ = true;
    activation_->stop();
    companions_->unloadAll();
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

bool MainWindow::focusNextPrevChild(bool next)
{
    // Tab and Backtab reach the window from every control. A line edit selects its whole text
    // when they bring the focus; the budget field is selected by a click only.
    const bool moved = QMainWindow::focusNextPrevChild(next);
    if (moved && ui_.txtrandtosets->hasFocus())
        ui_.txtrandtosets->deselect();
    return moved;
}

void MainWindow::keepSelectionForMenus(QObject* box, const QFocusEvent* focusOut)
{
    if (!fromTheMenus(focusOut->reason()))
        return;
    auto* edit = static_cast<QLineEdit*>(box);
    const int cursor = edit->cursorPosition();
    int anchor = cursor;
    if (edit->hasSelectedText())
        anchor = cursor == edit->selectionStart() ? edit->selectionEnd() : edit->selectionStart();
    leftForMenus_ = {edit, edit->text(), anchor, cursor};
}

void MainWindow::restoreSelectionFromMenus(QObject* box)
{
    // A menu or the menu bar closing hands the focus back; the user did not move it, so nothing
    // new is selected (a screen reader would read the selection over the window the menu opened),
    // and what was selected when the menus took the keyboard is selected again. A box whose
    // text a menu's command has changed since stays as that command left it.
    const LeftForMenus left = std::exchange(leftForMenus_, {});
    if (left.box != box || left.box->text() != left.text)
        return;
    if (left.anchor == left.cursor)
        left.box->setCursorPosition(left.cursor);
    else
        left.box->setSelection(left.anchor, left.cursor - left.anchor);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* box = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && box->rect().contains(mouse->position().toPoint()))
            SelectFieldText();
    } else if (event->type() == QEvent::FocusOut) {
        // Before the box's own handling, which lets go of the selection for the menu bar.
        keepSelectionForMenus(watched, static_cast<const QFocusEvent*>(event));
    } else if (event->type() == QEvent::FocusIn && fromTheMenus(static_cast<QFocusEvent*>(event)->reason())) {
        restoreSelectionFromMenus(watched);
    } else if (event->type() == QEvent::FocusIn && watched != ui_.txtrandtosets) {
        // The focus that another mouse button gives selects nothing: a middle click pastes X11's
        // selection, which a selection of the box's own text would replace before the button goes up.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool otherButton =
            reason == Qt::MouseFocusReason && !(QGuiApplication::mouseButtons() & Qt::LeftButton);
        if (!otherButton)
            SelectFieldText();
    } else if (event->type() == QEvent::KeyRelease && watched == ui_.txtrandtosets) {
        budgetKeyReleased(static_cast<const QKeyEvent*>(event));
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace quorelle
