#include "gui/PrintSubmission.h"

#include "gui/QtText.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#if QUORELLE_WITH_CUPS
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

#if QUORELLE_WITH_CUPS
// Qt's own CUPS output hands its spool file over and drops the print system's answer, so the
// document is made as PDF and submitted here, where the job id says whether the job was taken.
LinePrinter::Answer submitToCups(QPrinter& printer, const QString& printerName,
                                 const std::vector<std::string>& lines, const QString& title,
                                 const std::function<bool()>& abandoned)
{
    // Qt names an instance of a queue "queue/instance".
    const QByteArray queue = printerName.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray instance = printerName.section(u'/', 1).toLocal8Bit();
    const std::string name = utf8(printerName);

    QTemporaryFile spool(QDir::temp().filePath(u"quorelle-print-XXXXXX.pdf"_s));
    if (!spool.open())
        return {Outcome::Failed, name, {}};
    spool.close();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(spool.fileName());
    printer.setDocName(title);
    if (!paintLines(printer, lines))
        return {Outcome::Failed, name, {}};

    if (abandoned())
        return {Outcome::NoAnswer, name, {}};
    // The queue's own options, as the user set them, apply to the job.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return {Outcome::Refused, name, cupsLastErrorString()};
    const int job = cupsPrintFile(queue.constData(), QFile::encodeName(spool.fileName()).constData(),
                                  title.toUtf8().constData(), dest->num_options, dest->options);
    cupsFreeDests(1, dest);
    if (job == 0)
        return {Outcome::Refused, name, cupsLastErrorString()};
    if (abandoned()) {
        // The user has been told the list was not printed.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return {Outcome::NoAnswer, name, {}};
    }
    return {Outcome::Printed, name, {}};
}
#endif

} // namespace

LinePrinter::Answer submitDocument(const std::vector<std::string>& lines, const QString& title,
                                   const std::function<bool()>& abandoned)
{
    // Without a printer Qt falls back to PDF output that goes nowhere and reports nothing.
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return {Outcome::NoPrinter, {}, {}};
    if (abandoned())
        return {Outcome::NoAnswer, {}, {}};
    QPrinter printer(target);
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return {Outcome::NoPrinter, {}, {}};
#if QUORELLE_WITH_CUPS
    return submitToCups(printer, target.printerName(), lines, title, abandoned);
#else
    printer.setDocName(title);
    const bool painted = paintLines(printer, lines);
    const std::string name = utf8(target.printerName());
    if (!painted || printer.printerState() == QPrinter::Error)
        return {Outcome::Failed, name, {}};
    return {Outcome::Printed, name, {}};
#endif
}

} // namespace quorelle
