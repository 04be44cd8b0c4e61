/*
 * Prints synchronously on the default printer: the checks come first, then paintLines draws the
 * pages, and done is called once, before printDocument returns, on whichever path it takes.
 */
#include "gui/printing/QtPrinter.h"

#include "gui/printing/LineDocument.h"
#include "gui/text/QtText.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace quorelle {

void QtPrinter::printDocument(std::vector<std::string> lines, Completion done)
{
    // Without a printer Qt falls back to PDF output that goes nowhere and reports nothing.
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        done({Outcome::NoPrinter, {}, {}});
        return;
    }
    QPrinter printer(target);
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        done({Outcome::NoPrinter, {}, {}});
        return;
    }
    printer.setDocName(QCoreApplication::applicationName());
    const Painting painting = paintLines(printer, lines);
    const std::string name = utf8(target.printerName());
    // NoRoom comes from the layout, before any line is drawn, so it is told apart from a device
    // failure. The printer's state is asked as well, since painting can end as Done with the
    // printer in error.
    if (painting == Painting::NoRoom)
        done({Outcome::NoRoom, name, {}});
    else if (painting != Painting::Done || printer.printerState() == QPrinter::Error)
        done({Outcome::Failed, name, {}});
    else
        done({Outcome::Printed, name, {}});
}

} // namespace quorelle
