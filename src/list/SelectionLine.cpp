#include "list/SelectionLine.h"

#include "numbers/Formats.h"
#include "numbers/NumberText.h"

#include <QLocale>
#include <QString>

using namespace Qt::StringLiterals;

namespace quorelle {

QString selectionLineText(int selectionCount, const Selection& numbers)
{
    QString line = formatDigits(selectionCount, 3) + u".  "_s;
    for (Position p : AllPositions) {
        if (p != L1)
            line += u'-';
        line += formatDigits(numbers[p], 2);
    }
    return line;
}

Currency runningCost(int selectionCount)
{
    // Any int count times 2.5 lies far inside the currency range.
    return toCurrency(selectionCount * SelectionPrice).value_or(Currency{});
}

QString costCaption(int selectionCount, const QLocale& locale)
{
    return u"R"_s + formatAmount(runningCost(selectionCount), locale);
}

} // namespace quorelle
