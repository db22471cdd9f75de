#include "CsvTransfer.h"

#include "CsvMessages.h"
#include "ImportPlan.h"
#include "ImportPreview.h"
#include "VerbCsv.h"

#include "state/Commands.h"
#include "state/FileOperations.h"
#include "state/Messages.h"
#include "state/RecordOperations.h"
#include "state/RecordState.h"
#include "state/Views.h"
#include "verbfile/SafeFile.h"
#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"
#include "verbfile/WriteTarget.h"

#include <QFile>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace quillane::csv {

namespace {

// Records between two progress reports of the export: often enough for a smooth bar.
constexpr int ProgressStep = 256;

// More than any file of 32,767 rows of 54 fields can take (each field at most 20 characters of
// three bytes, the most a stored character takes in UTF-8, two quotes and a comma), and more
// than the largest record read allows for each row: a larger file is refused before it is read
// into memory.
constexpr qint64 LargestImport = qint64 { MaxRecords + 1 } * (1 + FieldCount) * (FieldLength * 3 + 3);

// Bytes read at a time when counting a CSV file's lines.
constexpr qint64 CountPiece = qint64 { 1 } << 20;

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Saves the card when it has edits. `untouched`: it shows a new record nobody typed into, which
// neither export nor import writes: it is not exported, and import puts its first row there
// rather than leave a blank record in front. False when the command must stop; a file that
// cannot be read ends the program.
bool SaveCardFirst(bool &untouched)
{
    if (!OrEnd(VerbFileLength()))
        return false;
    untouched = CardIsUntypedNewRecord();
    return untouched || SaveCardIfEdited();
}

// Reads for the import's plan and run; a record that cannot be read ends the program.
bool ReadForImport(VerbFileScan &scan, int number, VerbRecord &record)
{
    return OrEnd(ReadVerbRecord(scan, number, record));
}

// The list shows the records the plan wrote as the file now holds them: the rows of the records
// replaced, from the first written on, read again when they come into view, and a row for each
// record added; the count and the record bar take the new last one. The rows are told in two
// steps, not one by one, so that a file of 32,767 records replaced is listed at once.
void ListWrittenRecords(const ImportPlan &plan)
{
    RecordState &s = Shared();
    ListGrid &grid = s.frame->list();
    const int last = plan.writes.back().number;
    // A taken blank new record has its row already: the first record added takes it.
    const int listed = s.RecordCount;
    if (plan.first <= listed)
        grid.showFileRows(plan.first, std::min(last, listed) - plan.first + 1);
    if (last > listed)
        grid.insertFileRows(listed + 1, last - listed);
    s.RecordCount = static_cast<qint16>(std::max(listed, last));
    s.frame->recordBar().setMaximum(s.RecordCount);
}

// The line ends in `file` from its position on, counted up to `most`, a piece at a time; -1 when
// reading failed.
int CountLines(QFile &file, int most)
{
    int lines = 0;
    while (lines < most) {
        const QByteArray piece = file.read(CountPiece);
        if (piece.isEmpty())
            return file.error() == QFileDevice::NoError ? lines : -1;
        lines += static_cast<int>(std::min<qsizetype>(piece.count('\n'), most - lines));
    }
    return lines;
}

} // namespace

std::optional<int> ExportCsv(const QString &path, TransferProgress &progress)
{
    RecordState &s = Shared();
    auto refuse = [&](WriteTarget target) {
        s.prompts->inform(messages::CannotWriteCsv(path, quillane::messages::RefusedWriteTarget(target)));
        return std::optional<int>();
    };
    // Refused before the card is saved: nothing is asked of the data file for an export that
    // cannot be written.
    if (const WriteTarget target = CheckWriteTarget(path, s.file); target != WriteTarget::Allowed)
        return refuse(target);
    bool untouched = false;
    // When the data file is read-only (it has other names, or another program changed it) the
    // card cannot be saved; the export is then the way to keep everything: what the program
    // holds, the card's edits in their record.
    bool cardFromMemory = false;
    if (!SaveCardFirst(untouched)) {
        if (s.ended || !s.file.readOnly())
            return std::nullopt;
        cardFromMemory = true;
    }
    const std::optional<int> counted = OrEnd(CountVerbRecords());
    if (!counted)
        return std::nullopt;
    int count = *counted;
    if (cardFromMemory)
        count = std::max<int>(count, s.CurrentRecord);

    SafeFile file(path);
    auto fail = [&] {
        const QString reason = quillane::messages::WriteFailed(file.errorString());
        file.cancel();
        s.prompts->inform(messages::CannotWriteCsv(path, reason));
        return std::optional<int>();
    };
    if (!file.start(s.file))
        return file.refused() != WriteTarget::Allowed ? refuse(file.refused()) : fail();
    if (const QByteArray head = Utf8Bom + HeaderLine().toUtf8(); file.write(head) != head.size())
        return fail();

    // Nothing writes to the data file while it is read through.
    VerbFileScan scan(s.file);
    VerbRecord record;
    QString lines;
    progress.begin(count, true);
    for (int number = 1; number <= count; ++number) {
        if (cardFromMemory && number == s.CurrentRecord) {
            record = s.WorkingRecord;
        } else if (const FileResult<> read = ReadVerbRecord(scan, number, record); !read) {
            progress.end(); // before the message the ending shows
            EndAfterReadFailure(*read.failure);
            return std::nullopt;
        }
        AppendRecordLine(lines, number, record);
        if (number % ProgressStep != 0 && number != count)
            continue;
        if (const QByteArray bytes = lines.toUtf8(); file.write(bytes) != bytes.size()) {
            progress.end();
            return fail();
        }
        lines.clear();
        if (!progress.advance(number)) {
            progress.end();
            return std::nullopt; // the unfinished file is dropped with `file`
        }
    }
    progress.end();
    if (!file.commit())
        return fail();
    return count;
}

std::optional<Imported> ImportCsv(const QString &path, TransferProgress &progress, ImportPreview &preview)
{
    RecordState &s = Shared();
    bool takeBlank = false;
    if (!SaveCardFirst(takeBlank))
        return std::nullopt;
    const int first = takeBlank ? s.CurrentRecord : s.RecordCount + 1;

    // A FIFO would hang the read, a device never end it: only a plain file is a CSV file.
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        s.prompts->inform(messages::CannotReadCsv(path, quillane::messages::NotAPlainFile()));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        s.prompts->inform(messages::CannotReadCsv(path, messages::ReadFailed(file.errorString())));
        return std::nullopt;
    }
    if (file.size() > LargestImport) {
        s.prompts->inform(messages::CannotReadCsv(path, messages::TooLargeToImport()));
        return std::nullopt;
    }
    // A large file takes a while to check: the progress shows it by lines, and may stop it.
    // Every row may replace a record: the room left limits only the rows added, checked below.
    const int lines = CountLines(file, MaxRecords + 1);
    if (lines < 0 || !file.seek(0)) {
        s.prompts->inform(messages::CannotReadCsv(path, messages::ReadFailed(file.errorString())));
        return std::nullopt;
    }
    progress.begin(lines, true);
    VerbRows rows
        = ReadVerbRows(file, MaxRecords, [&](int read) { return progress.advance(std::min(read, lines)); });
    progress.end();
    if (file.error() != QFileDevice::NoError) {
        s.prompts->inform(messages::CannotReadCsv(path, messages::ReadFailed(file.errorString())));
        return std::nullopt;
    }
    file.close();
    if (rows.stopped)
        return std::nullopt;
    if (rows.problemCount > 0) {
        s.prompts->inform(messages::CannotImport(rows));
        return std::nullopt;
    }
    if (rows.records.empty()) {
        s.prompts->inform(messages::NothingToImport());
        return std::nullopt;
    }
    const int existing = first - 1;
    std::optional<ImportPlan> plan;
    {
        // Nothing writes to the data file while the records the rows name are read.
        VerbFileScan scan(s.file);
        plan = PlanImport(
            rows, existing,
            [&scan](int number, VerbRecord &record) { return ReadForImport(scan, number, record); },
            preview.reference());
    }
    if (!plan)
        return std::nullopt; // the program has ended
    if (plan->added > MaxRecords - existing) {
        VerbRows tooMany;
        Problem problem { Problem::Kind::TooManyRecords };
        problem.count = plan->added;
        problem.room = MaxRecords - existing;
        tooMany.problems.push_back(problem);
        tooMany.problemCount = 1;
        s.prompts->inform(messages::CannotImport(tooMany));
        return std::nullopt;
    }
    if (plan->writes.empty()) {
        s.prompts->inform(messages::NothingChanged(plan->unchanged));
        return std::nullopt;
    }
    // Every change is shown before anything is written; only the verbs left ticked are.
    const std::optional<std::vector<bool>> chosen = preview.choose(*plan);
    if (!chosen)
        return std::nullopt;
    KeepChosen(*plan, *chosen);
    if (plan->writes.empty())
        return std::nullopt;

    // All of it or none: one run from the first record written to the last, in one write synced
    // once through the journal, so that a full disk, a write error or a crash at any moment
    // leaves the file as it was before the import.
    const int total = static_cast<int>(plan->writes.size());
    progress.begin(total, false);
    const FileResult<> written = WriteImportedRecords(plan->first, plan->run);
    progress.advance(total);
    // The progress has no button: a message under it could not be answered.
    progress.end();
    if (!written) {
        TellImportFailure(*written.failure);
        return std::nullopt;
    }
    ListWrittenRecords(*plan);
    // The card shows the first record written, read back from the file.
    (void)OpenRecord(plan->writes.front().number);
    return Imported { plan->replaced, plan->added };
}

} // namespace quillane::csv
