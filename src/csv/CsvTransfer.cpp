#include "CsvTransfer.h"

#include "CsvMessages.h"
#include "ImportPlan.h"
#include "VerbCsv.h"

#include "state/Commands.h"
#include "state/FileOperations.h"
#include "state/RecordOperations.h"
#include "state/RecordState.h"
#include "state/Views.h"
#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace quillane::csv {

namespace {

// Records between two progress reports, and the records imported in one write and one sync:
// often enough for a smooth bar, few syncs for a large file.
constexpr int ProgressStep = 256;

// More than any file of 32,767 rows of 54 fields can take (each field at most 20 three-byte
// characters, every one a doubled quote, two quotes and a comma): a larger file is refused
// before it is read into memory.
constexpr qint64 LargestImport = qint64 { MaxRecords + 1 } * (1 + FieldCount) * (FieldLength * 6 + 3);

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// True when the card shows nothing but blanks, as a new record does before anything is typed.
bool CardIsBlank()
{
    CardBoxes &card = Shared().frame->card();
    card.commitComposition();
    for (int i = 0; i < FieldCount; ++i) {
        const QString text = card.boxText(i);
        if (!std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; }))
            return false;
    }
    return true;
}

// True when the card shows a new record that is only in memory and was never typed into (the
// blank record an empty file starts with). Neither export nor import writes it: it is not
// exported, and import puts its first row there rather than leave a blank record in front.
bool UntouchedNewRecord(bool &failed)
{
    RecordState &s = Shared();
    const qint64 length = VerbFileLength();
    failed = length < 0;
    return !failed && s.CurrentRecord == s.RecordCount && RecordBeyondEnd(s.CurrentRecord, length)
        && CardIsBlank();
}

// Saves the card unless it shows an untouched new record. False when the command must stop.
bool SaveCardFirst(bool &untouched)
{
    bool failed = false;
    untouched = UntouchedNewRecord(failed);
    return !failed && (untouched || SaveCurrentRecord());
}

// The list shows the `written` first of the plan's writes: a replaced record's row anew, a row
// for each record added; the count and the record bar take the new last one. `taken`: the first
// record added had a row already, as the new record it replaced.
void ListWrittenRecords(const ImportPlan &plan, int written, bool taken)
{
    RecordState &s = Shared();
    ListGrid &grid = s.frame->list();
    int last = s.RecordCount;
    for (int k = 0; k < written; ++k) {
        const ImportPlan::Write &write = plan.writes[static_cast<std::size_t>(k)];
        const VerbRecord &record = write.record;
        if (k < plan.replaced || (k == plan.replaced && taken))
            grid.setRecordRow(write.number, write.number, record);
        else
            grid.insertRecordRow(write.number, write.number, record);
        last = std::max(last, write.number);
    }
    s.RecordCount = static_cast<qint16>(last);
    s.frame->recordBar().setMaximum(s.RecordCount);
}

// The plan's writes in runs of consecutive records, each run written and synced at once: a run
// that fails leaves none of its records, the runs before it stay whole. How many were written.
int WritePlan(const ImportPlan &plan, TransferProgress &progress)
{
    const int total = static_cast<int>(plan.writes.size());
    std::vector<VerbRecord> run;
    int written = 0;
    while (written < total) {
        const int first = plan.writes[static_cast<std::size_t>(written)].number;
        run.clear();
        while (
            written + static_cast<int>(run.size()) < total && static_cast<int>(run.size()) < ProgressStep) {
            const ImportPlan::Write &write = plan.writes[static_cast<std::size_t>(written) + run.size()];
            if (write.number != first + static_cast<int>(run.size()))
                break;
            run.push_back(write.record);
        }
        if (!WriteVerbRecords(first, run))
            break;
        written += static_cast<int>(run.size());
        progress.advance(written);
    }
    return written;
}

} // namespace

bool ExportCsv(const QString &path, TransferProgress &progress)
{
    RecordState &s = Shared();
    bool untouched = false;
    if (!SaveCardFirst(untouched))
        return false;
    const int count = CountVerbRecords();
    if (count < 0)
        return false;

    QSaveFile file(path);
    auto fail = [&] {
        const QString reason = file.errorString();
        file.cancelWriting();
        s.prompts->inform(messages::CannotWriteCsv(path, reason));
        return false;
    };
    if (!file.open(QIODevice::WriteOnly) || file.write(Utf8Bom + HeaderLine().toUtf8()) < 0)
        return fail();

    // Nothing writes to the data file while it is read through.
    VerbFileScan scan(s.file);
    VerbRecord record;
    QString lines;
    progress.begin(count, true);
    for (int number = 1; number <= count; ++number) {
        if (!ReadVerbRecord(scan, number, record)) {
            progress.end();
            return false; // the program has ended
        }
        AppendRecordLine(lines, number, record);
        if (number % ProgressStep != 0 && number != count)
            continue;
        if (file.write(lines.toUtf8()) < 0) {
            progress.end();
            return fail();
        }
        lines.clear();
        if (!progress.advance(number)) {
            progress.end();
            return false; // the unfinished file is removed with `file`
        }
    }
    progress.end();
    if (!file.commit()) {
        s.prompts->inform(messages::CannotWriteCsv(path, file.errorString()));
        return false;
    }
    return true;
}

bool ImportCsv(const QString &path, TransferProgress &progress)
{
    RecordState &s = Shared();
    bool takeBlank = false;
    if (!SaveCardFirst(takeBlank))
        return false;
    const int first = takeBlank ? s.CurrentRecord : s.RecordCount + 1;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        s.prompts->inform(messages::CannotReadCsv(path, file.errorString()));
        return false;
    }
    if (file.size() > LargestImport) {
        s.prompts->inform(messages::CannotReadCsv(path, messages::TooLargeToImport()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        s.prompts->inform(messages::CannotReadCsv(path, file.errorString()));
        return false;
    }
    file.close();

    // Every row may replace a record; the room left limits only the rows added.
    const VerbRows rows = ReadVerbRows(bytes, MaxRecords);
    if (rows.problemCount > 0) {
        s.prompts->inform(messages::CannotImport(rows));
        return false;
    }
    if (rows.records.empty()) {
        s.prompts->inform(messages::NothingToImport());
        return false;
    }
    const int existing = first - 1;
    std::optional<ImportPlan> plan;
    {
        // Nothing writes to the data file while the records the rows name are read.
        VerbFileScan scan(s.file);
        plan = PlanImport(rows, existing,
            [&scan](int number, VerbRecord &record) { return ReadVerbRecord(scan, number, record); });
    }
    if (!plan)
        return false; // the program has ended
    if (plan->added > MaxRecords - existing) {
        VerbRows tooMany;
        Problem problem { Problem::Kind::TooManyRecords };
        problem.count = plan->added;
        problem.room = MaxRecords - existing;
        tooMany.problems.push_back(problem);
        tooMany.problemCount = 1;
        s.prompts->inform(messages::CannotImport(tooMany));
        return false;
    }
    if (plan->writes.empty()) {
        s.prompts->inform(messages::NothingChanged(plan->unchanged));
        return false;
    }
    if (!s.prompts->ask(messages::ConfirmImport(plan->replaced, plan->added, plan->unchanged)))
        return false;

    // Once begun the import runs to its end: a stop halfway would leave half a file's verbs.
    const int total = static_cast<int>(plan->writes.size());
    progress.begin(total, false);
    const int written = WritePlan(*plan, progress);
    progress.end();
    if (written == 0)
        return false;
    ListWrittenRecords(*plan, written, takeBlank);
    // The card shows the first record written, read back from the file.
    (void)OpenRecord(plan->writes.front().number);
    return written == total;
}

} // namespace quillane::csv
