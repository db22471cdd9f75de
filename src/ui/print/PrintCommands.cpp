/*
 * Runs the export and print commands, asking through PrintDialogs and leaving the painting to
 * WriteVerbPdf and PaintVerbs. Both save the card first, then ask, build a PrintJob, add the
 * compound tenses choice, paint and report the outcome. A cancelled question ends the command
 * without a message. A print directed to a PDF file leaves the printer's path and goes through
 * WritePdf, as an export does.
 */
#include "PrintCommands.h"

#include "PrintMessages.h"
#include "VerbDocument.h"
#include "VerbPage.h"

#include "state/Messages.h"
#include "state/RecordOperations.h"

#include <QPrinter>

#include <cstddef>
#include <utility>

namespace quillane {

namespace {

// A progress report for more than one page; one page is done before anyone could cancel it.
std::unique_ptr<PageProgress> ProgressFor(PrintDialogs &dialogs, const QString &label, std::size_t pages)
{
    // The total counts records, as PaintVerbs reports once a record: 3 verbs with compound pages
    // still count to 3. The null given for 0 or 1 is allowed for there.
    return pages > 1 ? dialogs.progress(label, static_cast<int>(pages)) : nullptr;
}

void WritePdf(PrintDialogs &dialogs, const QString &path, const QPageLayout &layout, const PrintJob &job,
    std::unique_ptr<PageProgress> progress)
{
    if (!PdfTargetAllowed(path))
        return;
    QString reason;
    const PaintResult result
        = WriteVerbPdf(path, job.title, layout, job.records, job.compoundTenses, progress.get(), reason);
    progress.reset(); // the progress goes before any message
    // Cancelled and ReadFailed pass without a message here.
    if (result == PaintResult::DeviceFailed)
        TellUser(messages::CannotWritePdf(path, reason));
    else if (result == PaintResult::Done)
        dialogs.showDone(messages::Written(static_cast<int>(job.records.size()), path));
}

} // namespace

PageRange PrinterRange(const QPrinter &printer)
{
    PageRange range;
    switch (printer.printRange()) {
    case QPrinter::AllPages:
        range.kind = PageRange::Kind::All;
        break;
    case QPrinter::PageRange:
        range.kind = PageRange::Kind::Spans;
        // Both ends are included: "1-3,7" gives the spans (1, 3) and (7, 7).
        for (const QPageRanges::Range &each : printer.pageRanges().toRangeList())
            range.spans.emplace_back(each.from, each.to);
        break;
    case QPrinter::CurrentPage:
    // A selection has no meaning of its own here and counts as the current record.
    case QPrinter::Selection:
        range.kind = PageRange::Kind::Current;
        break;
    }
    return range;
}

std::vector<int> RecordsToPrint(const QPrinter &printer, int current, int count)
{
    return RecordsInRange(PrinterRange(printer), current, count);
}

void ExportPdfCommand(PrintDialogs &dialogs)
{
    if (!SaveBeforePrinting())
        return;
    const std::optional<PrintScope> scope = dialogs.askPdfScope();
    if (!scope)
        return;
    const QString path = dialogs.askPdfPath(ProposedPdfName(*scope));
    if (path.isEmpty())
        return;
    PrintJob job = JobForScope(*scope);
    job.compoundTenses = dialogs.compoundTenses();
    WritePdf(dialogs, path, VerbPageLayout(), job,
        ProgressFor(dialogs, print::messages::WritingPdf(), job.records.size()));
}

void PrintCommand(PrintDialogs &dialogs)
{
    if (!SaveBeforePrinting())
        return;
    const PrintStart start = StartPrint();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(VerbPageLayout());
    printer.setDocName(start.title);
    // Left unchanged in the dialog, this becomes Kind::Current in PrinterRange.
    printer.setPrintRange(QPrinter::CurrentPage);
    if (!dialogs.askPrinter(printer, start.count, ProposedPdfName(PrintScope::ThisVerb)))
        return;
    PrintJob job = JobForRange(PrinterRange(printer));
    // Asked after askPrinter, because the answer belongs to the dialog just closed.
    job.compoundTenses = dialogs.compoundTenses();
    // A range may select no record; nothing is then painted or said.
    if (job.records.empty())
        return;
    std::unique_ptr<PageProgress> progress
        = ProgressFor(dialogs, print::messages::Printing(), job.records.size());
    // Printed to a file, the document is written whole or not at all like an exported PDF.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The layout is the printer's, with what the user changed in the dialog, not a fresh
        // VerbPageLayout.
        WritePdf(dialogs, printer.outputFileName(), printer.pageLayout(), job, std::move(progress));
        return;
    }
    VerbPagePainter pages(printer);
    if (!pages.isActive()) {
        progress.reset();
        TellUser(print::messages::CannotPrint());
        return;
    }
    const PaintResult result = PaintVerbs(pages, job.records, job.compoundTenses, progress.get());
    if (result == PaintResult::Cancelled || result == PaintResult::ReadFailed)
        printer.abort(); // before the pages end, so that nothing reaches the printer
    const bool ended = pages.end();
    progress.reset();
    // A failed end matters only after Done: a cancelled job was aborted on purpose, and one that
    // failed to read is not the printer's fault.
    if (result == PaintResult::DeviceFailed || (result == PaintResult::Done && !ended))
        TellUser(print::messages::CannotPrint());
}

} // namespace quillane
