/*
 * Prints synchronously through QPrinter, turning each early exit into an Outcome and naming the
 * printer only once painting was tried.
 */
#include "gui/printing/QtPrinting.h"

#include "gui/printing/LineDocument.h"
#include "gui/text/QtText.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace quorelle {

using Outcome = LinePrinter::Outcome;

LinePrinter::Answer printWithQt(const std::vector<std::string>& lines, const QString& title)
{
    // Without a printer Qt falls back to PDF output that goes nowhere and reports nothing.
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return {Outcome::NoPrinter, {}, {}};
    QPrinter printer(target);
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return {Outcome::NoPrinter, {}, {}};
    printer.setDocName(title);
    const bool painted = paintLines(printer, lines);
    const std::string name = utf8(target.printerName());
    // paintLines has ended its painter by now, so the state read here also covers closing the job;
    // Printed needs both to be good.
    if (!painted || printer.printerState() == QPrinter::Error)
        return {Outcome::Failed, name, {}};
    return {Outcome::Printed, name, {}};
}

} // namespace quorelle
