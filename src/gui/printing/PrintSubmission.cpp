#include "gui/printing/PrintSubmission.h"

#include "gui/text/QtText.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <memory>

#if QUORELLE_WITH_CUPS
#include <QLibrary>

#include <cups/cups.h>
#endif

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

using Outcome = LinePrinter::Outcome;

bool paintLines(QPrinter& printer, const std::vector<std::string>& lines)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QFontMetricsF metrics(painter.font(), &printer);
    const qreal pageHeight = printer.height(); // the printable area, in the painter's units
    qreal top = 0;
    for (const std::string& line : lines) {
        // A line that would cross the page's end starts the next page instead.
        if (top > 0 && top + metrics.height() > pageHeight) {
            if (!printer.newPage()) {
                painter.end();
                return false;
            }
            top = 0;
        }
        painter.drawText(QPointF(0, top + metrics.ascent()), qtext(line));
        top += metrics.lineSpacing();
    }
    return painter.end();
}

// Ends Qt work when it goes out of scope.
struct QtWork
{
    explicit QtWork(HandOverWatch& w)
        : watch(w)
        , begun(w.beginQtWork())
    {}
    ~QtWork()
    {
        if (begun)
            watch.endQtWork();
    }
    HandOverWatch& watch;
    const bool begun;
};

#if QUORELLE_WITH_CUPS
// The calls into libcups, loaded at the first Print: linked into the program, the library and the
// many it needs would be loaded at every start, for a start-up a third slower and a fifth larger.
struct CupsCalls
{
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsPrintFile) printFile = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsCancelJob2) cancelJob = nullptr;

    bool loaded() const { return getNamedDest && freeDests && printFile && lastErrorString && cancelJob; }
};

template <typename Function>
void resolve(QLibrary& library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(library.resolve(name));
}

// Null where libcups cannot be loaded; loaded once, by whichever thread prints first.
const CupsCalls* cupsCalls()
{
    static const CupsCalls calls = [] {
        CupsCalls found;
        QLibrary library(u"cups"_s, 2); // never unloaded: the calls stay valid to the end
        if (!library.load())
            return found;
        resolve(library, found.getNamedDest, "cupsGetNamedDest");
        resolve(library, found.freeDests, "cupsFreeDests");
        resolve(library, found.printFile, "cupsPrintFile");
        resolve(library, found.lastErrorString, "cupsLastErrorString");
        resolve(library, found.cancelJob, "cupsCancelJob2");
        return found;
    }();
    return calls.loaded() ? &calls : nullptr;
}

// Qt's own CUPS output hands its spool file over and drops the print system's answer, so the
// document is made as PDF and submitted here, where the job id says whether the job was taken.
// Waiting for the print system happens in libcups alone, never inside Qt's code, so the program
// can end while the print system does not answer.
LinePrinter::Answer submitToCups(const CupsCalls& cups, const std::vector<std::string>& lines,
                                 const QString& title, HandOverWatch& watch)
{
    cups_dest_t* dest = cups.getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return {Outcome::NoPrinter, {}, {}};
    const auto freeDest = [&cups](cups_dest_t* d) {
        cups.freeDests(1, d);
    };
    const std::unique_ptr<cups_dest_t, decltype(freeDest)> owned(dest, freeDest);
    QString printerName = QString::fromLocal8Bit(dest->name);
    if (dest->instance)
        printerName += u'/' + QString::fromLocal8Bit(dest->instance); // as Qt names an instance
    const std::string name = utf8(printerName);

    QTemporaryFile spool(QDir::temp().filePath(u"quorelle-print-XXXXXX.pdf"_s));
    {
        const QtWork work(watch);
        if (!work.begun)
            return {Outcome::NoAnswer, name, {}};
        // The printer's page size and margins, as Qt reads them from the print system.
        const QPrinterInfo target = QPrinterInfo::printerInfo(printerName);
        if (target.isNull())
            return {Outcome::NoPrinter, {}, {}};
        QPrinter printer(target);
        if (printer.outputFormat() != QPrinter::NativeFormat)
            return {Outcome::NoPrinter, {}, {}};
        if (!spool.open())
            return {Outcome::Failed, name, {}};
        spool.close();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(spool.fileName());
        printer.setDocName(title);
        if (!paintLines(printer, lines))
            return {Outcome::Failed, name, {}};
    }

    if (!watch.stillWanted())
        return {Outcome::NoAnswer, name, {}};
    // The destination's own options, as the user set them, apply to the job.
    const int job = cups.printFile(dest->name, QFile::encodeName(spool.fileName()).constData(),
                                   title.toUtf8().constData(), dest->num_options, dest->options);
    if (job == 0)
        return {Outcome::Refused, name, cups.lastErrorString()};
    if (!watch.stillWanted()) {
        // The user has been told the list was not printed.
        cups.cancelJob(CUPS_HTTP_DEFAULT, dest->name, job, 0);
        return {Outcome::NoAnswer, name, {}};
    }
    return {Outcome::Printed, name, {}};
}
#endif

} // namespace

LinePrinter::Answer submitDocument(const std::vector<std::string>& lines, const QString& title,
                                   HandOverWatch& watch)
{
#if QUORELLE_WITH_CUPS
    if (const CupsCalls* cups = cupsCalls())
        return submitToCups(*cups, lines, title, watch);
#endif
    // Here Qt alone talks to the print system: the program's end waits for it, for a while.
    const QtWork work(watch);
    if (!work.begun)
        return {Outcome::NoAnswer, {}, {}};
    // Without a printer Qt falls back to PDF output that goes nowhere and reports nothing.
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return {Outcome::NoPrinter, {}, {}};
    QPrinter printer(target);
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return {Outcome::NoPrinter, {}, {}};
    // Once Qt submits the job it cannot be taken back.
    if (!watch.stillWanted())
        return {Outcome::NoAnswer, {}, {}};
    printer.setDocName(title);
    const bool painted = paintLines(printer, lines);
    const std::string name = utf8(target.printerName());
    if (!painted || printer.printerState() == QPrinter::Error)
        return {Outcome::Failed, name, {}};
    return {Outcome::Printed, name, {}};
}

} // namespace quorelle
