#include "PrintChoices.h"

#include "FileOperations.h"
#include "Messages.h"
#include "RecordOperations.h"
#include "RecordState.h"
#include "verbfile/SafeFile.h"
#include "verbfile/WriteTarget.h"

#include <QFileInfo>

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace quillane {

namespace {

std::vector<int> AllRecords(int count)
{
    std::vector<int> numbers(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

// The record the card shows as the file holds it, once the card is saved before printing.
// WorkingRecord is not it: every record read passes through it, the list's last one at start.
const VerbRecord &CardRecord()
{
    return Shared().UnchangedRecord;
}

QString CardVerb()
{
    return FieldShownText(CardRecord().infinitive).trimmed();
}

// The card's verb for its own record alone, the data file's name for any other set of pages.
QString DocumentTitle(const std::vector<int> &numbers)
{
    if (numbers.size() == 1 && numbers.front() == Shared().CurrentRecord)
        return CardVerb();
    return messages::DataFileName();
}

} // namespace

PrintStart StartPrint()
{
    const RecordState &s = Shared();
    return { CardVerb(), s.RecordCount, s.CurrentRecord };
}

std::vector<int> RecordsInRange(const PageRange &range, int current, int count)
{
    switch (range.kind) {
    case PageRange::Kind::All:
        return AllRecords(count);
    case PageRange::Kind::Spans: {
        std::vector<int> numbers;
        for (const auto &[from, to] : range.spans) {
            for (int n = std::max(from, 1); n <= std::min(to, count); ++n)
                numbers.push_back(n);
        }
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        return numbers;
    }
    case PageRange::Kind::Current:
        break;
    }
    return { current };
}

PrintJob JobForRange(const PageRange &range)
{
    const RecordState &s = Shared();
    std::vector<int> numbers = RecordsInRange(range, s.CurrentRecord, s.RecordCount);
    QString title = DocumentTitle(numbers);
    return { std::move(numbers), std::move(title) };
}

PrintJob JobForScope(PrintScope scope)
{
    const RecordState &s = Shared();
    std::vector<int> numbers
        = scope == PrintScope::AllVerbs ? AllRecords(s.RecordCount) : std::vector<int> { s.CurrentRecord };
    QString title = DocumentTitle(numbers);
    return { std::move(numbers), std::move(title) };
}

QString ProposedPdfName(PrintScope scope, const VerbRecord &record, int number)
{
    const QString base = QFileInfo(messages::DataFileName()).completeBaseName();
    if (scope == PrintScope::AllVerbs)
        return base + QStringLiteral(".pdf");
    QString name = FieldShownText(record.infinitive).trimmed();
    // A name, not a path: no folder separators and no control characters.
    for (QChar &ch : name) {
        if (ch == u'/' || ch == u'\\' || ch.category() == QChar::Other_Control)
            ch = u'_';
    }
    if (name.isEmpty())
        name = QStringLiteral("%1_%2").arg(base).arg(number);
    return name + QStringLiteral(".pdf");
}

QString ProposedPdfName(PrintScope scope)
{
    return ProposedPdfName(scope, CardRecord(), Shared().CurrentRecord);
}

bool PdfTargetAllowed(const QString &path)
{
    // A PDF put over one of the program's own files, under any of its names, would take the
    // records away from under the program; a device or a folder is no place for one either.
    if (const WriteTarget target = CheckWriteTarget(path, Shared().file); target != WriteTarget::Allowed) {
        Shared().prompts->inform(messages::CannotWritePdf(path, messages::RefusedWriteTarget(target)));
        return false;
    }
    return true;
}

bool StartPdfFile(SafeFile &file)
{
    return file.start(Shared().file);
}

bool SaveBeforePrinting()
{
    if (SaveCardIfEdited())
        return true;
    return Shared().file.readOnly();
}

JobReader::JobReader() : scan_(Shared().file) { }

bool JobReader::read(int number, VerbRecord &record)
{
    const FileResult<> read = ReadVerbRecord(scan_, number, record);
    if (!read)
        failure_ = read.failure;
    return static_cast<bool>(read);
}

void JobReader::endAfterFailure() const
{
    // A print job that cannot read its records ends the program, as every command does.
    if (failure_)
        EndAfterReadFailure(*failure_);
}

} // namespace quillane
