#include "PrintCommands.h"

#include "PrintMessages.h"
#include "VerbDocument.h"
#include "VerbPage.h"

#include "state/Messages.h"
#include "state/RecordOperations.h"
#include "state/RecordState.h"
#include "state/Views.h"
#include "verbfile/VerbFile.h"
#include "verbfile/WriteTarget.h"

#include <QFileInfo>
#include <QPrinter>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

namespace quillane {

namespace {

std::vector<int> AllRecords(int count)
{
    std::vector<int> numbers(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

std::vector<int> RecordsFor(PrintScope scope)
{
    const RecordState &s = Shared();
    return scope == PrintScope::AllVerbs ? AllRecords(s.RecordCount) : std::vector<int> { s.CurrentRecord };
}

// A progress report for more than one page; one page is done before anyone could cancel it.
std::unique_ptr<PageProgress> ProgressFor(PrintDialogs &dialogs, const QString &label, std::size_t pages)
{
    return pages > 1 ? dialogs.progress(label, static_cast<int>(pages)) : nullptr;
}

QString DocumentTitle(const std::vector<int> &numbers)
{
    const RecordState &s = Shared();
    if (numbers.size() == 1 && numbers.front() == s.CurrentRecord)
        return PageText(s.WorkingRecord.infinitive).trimmed();
    return messages::DataFileName();
}

void WritePdf(const QString &path, const QPageLayout &layout, const std::vector<int> &numbers,
    std::unique_ptr<PageProgress> progress)
{
    if (const WriteTarget target = CheckWriteTarget(path, Shared().file); target != WriteTarget::Allowed) {
        Shared().prompts->inform(messages::CannotWritePdf(path, messages::RefusedWriteTarget(target)));
        return;
    }
    QString error;
    const PaintResult result
        = WriteVerbPdf(path, DocumentTitle(numbers), layout, numbers, progress.get(), error);
    progress.reset(); // the progress goes before any message
    if (result == PaintResult::DeviceFailed)
        Shared().prompts->inform(messages::CannotWritePdf(path, error));
}

} // namespace

std::vector<int> RecordsToPrint(const QPrinter &printer, int current, int count)
{
    switch (printer.printRange()) {
    case QPrinter::AllPages:
        return AllRecords(count);
    case QPrinter::PageRange: {
        std::vector<int> numbers;
        for (const QPageRanges::Range &range : printer.pageRanges().toRangeList()) {
            for (int n = std::max(range.from, 1); n <= std::min(range.to, count); ++n)
                numbers.push_back(n);
        }
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        return numbers;
    }
    case QPrinter::CurrentPage:
    case QPrinter::Selection:
        break;
    }
    return { current };
}

QString ProposedPdfName(PrintScope scope, const VerbRecord &record, int number)
{
    const QString base = QFileInfo(messages::DataFileName()).completeBaseName();
    if (scope == PrintScope::AllVerbs)
        return base + QStringLiteral(".pdf");
    QString name = PageText(record.infinitive).trimmed();
    // A name, not a path: no folder separators and no control characters.
    for (QChar &ch : name) {
        if (ch == u'/' || ch == u'\\' || ch.category() == QChar::Other_Control)
            ch = u'_';
    }
    if (name.isEmpty())
        name = QStringLiteral("%1_%2").arg(base).arg(number);
    return name + QStringLiteral(".pdf");
}

void ExportPdfCommand(PrintDialogs &dialogs)
{
    if (!SaveCurrentRecord())
        return;
    const std::optional<PrintScope> scope = dialogs.askPdfScope();
    if (!scope)
        return;
    const RecordState &s = Shared();
    const QString path = dialogs.askPdfPath(ProposedPdfName(*scope, s.WorkingRecord, s.CurrentRecord));
    if (path.isEmpty())
        return;
    const std::vector<int> numbers = RecordsFor(*scope);
    WritePdf(path, VerbPageLayout(), numbers, ProgressFor(dialogs, messages::WritingPdf(), numbers.size()));
}

void PrintCommand(PrintDialogs &dialogs)
{
    if (!SaveCurrentRecord())
        return;
    const RecordState &s = Shared();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(VerbPageLayout());
    printer.setDocName(PageText(s.WorkingRecord.infinitive).trimmed());
    printer.setPrintRange(QPrinter::CurrentPage);
    if (!dialogs.askPrinter(printer, s.RecordCount))
        return;
    const std::vector<int> numbers = RecordsToPrint(printer, s.CurrentRecord, s.RecordCount);
    if (numbers.empty())
        return;
    std::unique_ptr<PageProgress> progress = ProgressFor(dialogs, messages::Printing(), numbers.size());
    // Printed to a file, the document is written whole or not at all like an exported PDF.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        WritePdf(printer.outputFileName(), printer.pageLayout(), numbers, std::move(progress));
        return;
    }
    VerbPagePainter pages(printer);
    if (!pages.isActive()) {
        progress.reset();
        s.prompts->inform(messages::CannotPrint());
        return;
    }
    const PaintResult result = PaintVerbs(pages, numbers, progress.get());
    if (result == PaintResult::Cancelled || result == PaintResult::ReadFailed)
        printer.abort(); // before the pages end, so that nothing reaches the printer
    const bool ended = pages.end();
    progress.reset();
    if (result == PaintResult::DeviceFailed || (result == PaintResult::Done && !ended))
        s.prompts->inform(messages::CannotPrint());
}

} // namespace quillane
