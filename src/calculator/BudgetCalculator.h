#pragma once

#include <QObject>

namespace quorelle {

class MainWindow;

// The budget field, the count it buys, and the amount field of the multi-selection mode.
class BudgetCalculator : public QObject
{
    Q_OBJECT

public:
    explicit BudgetCalculator(MainWindow& window);

    // The count for the budget as it stands, shown and placed; no checks and no copy into the
    // amount field. A budget that cannot be counted leaves everything as it was.
    void RecomputeAffordable();

    static constexpr double BudgetMaximum = 2'000'000;
    static constexpr double AmountMaximum = 2'000'000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void budgetKeyReleased();
    void amountChanged(const QString& text);
    void refuse(const QString& title, const QString& text);

    MainWindow& window_;
};

} // namespace quorelle
