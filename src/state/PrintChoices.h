#pragma once

#include "FileOperations.h"

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// What printing and the PDF decide before anything is painted: which records go out, the
// document's title and the file name offered, and which files a PDF may not take the place of.
// The print windows ask the user, drive the printer and paint; the choices are made here.
namespace quillane {

class SafeFile;

// Which verbs go on paper: the card's or every record.
enum class PrintScope { ThisVerb, AllVerbs };

// The pages a print dialog's range names: every page, the spans typed (from..to, each end
// included, as typed), or the current page.
struct PageRange {
    enum class Kind { All, Spans, Current } kind = Kind::Current;
    std::vector<std::pair<int, int>> spans;
};

// One job for the printer or a PDF: the records, ascending, and the document's title.
struct PrintJob {
    std::vector<int> records;
    QString title;
    // Each verb's compound tenses on a page of their own after its simple ones.
    bool compoundTenses = false;
};

// What the print dialog starts from: the document's name (the card's verb), the records there
// are to print, and the current one, the card's.
struct PrintStart {
    QString title;
    int count = 0;
    int current = 0;
};
PrintStart StartPrint();

// The records `range` selects of 1..`count`, ascending and each once; `current` is the current
// page's record.
std::vector<int> RecordsInRange(const PageRange &range, int current, int count);

// The job for the records `range` selects of the file as it is, and for `scope`'s records.
PrintJob JobForRange(const PageRange &range);
PrintJob JobForScope(PrintScope scope);

// The file name offered for the PDF: the infinitive of record `number` for one verb, the data
// file's name for all; the card's record when no record is given.
QString ProposedPdfName(PrintScope scope, const VerbRecord &record, int number);
QString ProposedPdfName(PrintScope scope);

// The one check of every file a PDF is written to: false, with the user told why, when `path`
// may not be written.
[[nodiscard]] bool PdfTargetAllowed(const QString &path);
// Starts `file`, the PDF's safe writer, refusing the program's own files as PdfTargetAllowed
// does; false when refused or it could not start.
[[nodiscard]] bool StartPdfFile(SafeFile &file);

// Saves the card before printing or a PDF. After another program changed the data file nothing
// can be saved, yet printing only reads: it goes on over the file as the program holds it (the
// card's unsaved text stays on the card; the CSV export is what keeps it). False when the
// command must stop.
[[nodiscard]] bool SaveBeforePrinting();

// Reads a job's records, in one pass through the data file that nothing writes during.
class JobReader {
public:
    JobReader();
    // False when the file could not be read: the job must stop, and end the program through
    // endAfterFailure() once its progress is gone.
    [[nodiscard]] bool read(int number, VerbRecord &record);
    // Tells the failed read and ends the program.
    void endAfterFailure() const;

private:
    VerbFileScan scan_;
    std::optional<FileError> failure_;
};

} // namespace quillane
