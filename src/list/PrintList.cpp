#include "list/PrintList.h"

#include "app/MainWindow.h"
#include "list/LinePrinter.h"

#include <QListWidget>

using namespace Qt::StringLiterals;

namespace quorelle {

void PrintList(MainWindow& window)
{
    const QListWidget* list = window.ui().lstlottolist;
    const int count = list->count(); // taken once: it bounds the whole document
    if (count == 0) {
        window.showMessage(MessageBoxes::Icon::Error, u"No Print Work"_s,
                           u"Their is no selections to print."_s);
        return;
    }
    QStringList lines;
    lines.reserve(count);
    for (int row = 0; row < count; ++row)
        lines << list->item(row)->text();

    switch (window.printer().printDocument(lines)) {
    case LinePrinter::Outcome::Printed:
        break;
    case LinePrinter::Outcome::NoPrinter:
        window.showMessage(MessageBoxes::Icon::Error, u"No Printer"_s, u"There is no default printer."_s);
        break;
    case LinePrinter::Outcome::Failed:
        window.showMessage(MessageBoxes::Icon::Error, u"Print Error"_s,
                           u"The selections could not be printed."_s);
        break;
    }
}

} // namespace quorelle
