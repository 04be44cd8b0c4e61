#include "calculator/BudgetCalculator.h"

#include "app/MainWindow.h"
#include "app/QtText.h"
#include "app/Twips.h"
#include "calculator/Affordable.h"
#include "numbers/NumberText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <limits>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

// "selection/s." stands this far right of the count.
constexpr float countGapTwips = 50.0f;

} // namespace

BudgetCalculator::BudgetCalculator(MainWindow& window)
    : QObject(&window)
    , window_(window)
{
    window_.ui().txtrandtosets->installEventFilter(this);
    // Directly connected: the handling runs nested in whatever writes the text, and in itself
    // when it writes "10".
    connect(window_.ui().txtamount, &QLineEdit::textChanged, this, &BudgetCalculator::amountChanged);
}

void BudgetCalculator::RecomputeAffordable()
{
    const MainWindowUi& ui = window_.ui();
    const std::optional<Affordable> result =
        affordableSelections(utf8(ui.txtrandtosets->text()), numberLocale());
    if (!result)
        return;
    window_.pickerState().AffordableSelections = result->selections;
    setAutoSizedText(ui.lblrandtosets, qtext(result->caption));
    const QRect count = ui.lblrandtosets->geometry();
    const float left = float(pixelsToTwips(count.width())) + float(pixelsToTwips(count.x())) + countGapTwips;
    ui.lblsnglsets->move(qRound(left / float(TwipsPerPixel)), ui.lblsnglsets->y());
}

bool BudgetCalculator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // A held key's repeats are one key; a release whose press closed a message box, or a
        // selection key that would have reached a box shown meanwhile, was not typed here.
        if (!key->isAutoRepeat() && !window_.lastPressWentToMessageBox(key->key()) &&
            !window_.isLeftOverSelectionKey(key))
            budgetKeyReleased();
    }
    return QObject::eventFilter(watched, event);
}

void BudgetCalculator::budgetKeyReleased()
{
    const MainWindowUi& ui = window_.ui();
    const std::string text = utf8(ui.txtrandtosets->text());
    const NumberLocale locale = numberLocale();
    const std::optional<double> budget = toDoubleStrict(text, locale);
    if (budget && *budget > BudgetMaximum) {
        refuse(u"Maximum Allowed"_s, u"R2000,000 is the maximum."_s);
        return;
    }
    // Empty, not a number, or a count beyond the currency range.
    if (!budget || !affordableSelections(text, locale)) {
        refuse(u"Not a valid number"_s, u"You must enter a value."_s);
        return;
    }

    RecomputeAffordable();

    // The amount's own handling runs for every copy, also when the text stays the same.
    const QString count = ui.lblrandtosets->text();
    if (ui.txtamount->text() == count)
        amountChanged(count);
    else
        ui.txtamount->setText(count);
}

void BudgetCalculator::amountChanged(const QString& text)
{
    setAutoSizedText(window_.ui().lblrands, u"R0.00"_s);
    const double amount = roundHalfEven(leadingNumberValue(utf8(text)));
    const bool tooMany = amount > AmountMaximum;
    const bool tooFew = amount < double(std::numeric_limits<qint32>::min());
    if (tooMany || tooFew) {
        if (tooMany)
            refuse(u"Maximum Selections"_s, u"2,000,000 is the maximum selections"_s);
        else
            refuse(u"Minimum Selections"_s, u"-2,147,483,648 is the minimum selections"_s);
        window_.pickerState().RequestedAmount = 10;
        window_.ui().txtamount->setText(u"10"_s);
        return;
    }
    window_.pickerState().RequestedAmount = static_cast<qint32>(amount);
}

void BudgetCalculator::refuse(const QString& title, const QString& text)
{
    window_.showMessage(MessageBoxes::Icon::Error, title, text);
}

} // namespace quorelle
