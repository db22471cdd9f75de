#pragma once

#include <QString>

#include <optional>

// CSV export and import over the record state, for the File menu. Messages and questions go
// through the shared prompts; the data file is written only through the file operations.
namespace quillane::csv {

// How the long passes report; the windows show it as a progress dialog.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    // `total` steps follow; `cancellable`: whether the user may stop them.
    virtual void begin(int total, bool cancellable) = 0;
    // `done` steps of the total are done. False when the user asked to stop.
    virtual bool advance(int done) = 0;
    virtual void end() = 0;
};

// Saves the card when it has edits, then writes every record the data file holds to `path` as
// CSV, whole or not at all: a failed save, a failed write or a stop leaves the old file or none. How many
// records were written; nothing when none.
std::optional<int> ExportCsv(const QString &path, TransferProgress &progress);

class ImportPreview;

// What an import wrote: records replaced and records added.
struct Imported {
    int replaced;
    int added;
};

// Checks the CSV file `path` whole, shows every change it would make through `preview` and writes
// the verbs the user leaves ticked, then shows the first record written: a row whose 番号 names a
// record replaces it, unless it equals it (then it is left unwritten); any other row is appended
// after the last record. All of the chosen verbs are written or none: nothing when the file has
// a problem or the user declines, and a failed write leaves the file as it was.
std::optional<Imported> ImportCsv(const QString &path, TransferProgress &progress, ImportPreview &preview);

} // namespace quillane::csv
