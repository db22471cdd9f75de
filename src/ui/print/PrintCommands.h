#pragma once

#include "VerbDocument.h"

#include "state/PrintChoices.h"

#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace quillane {

// What the print commands ask the user. The frame answers with dialogs; tests answer in code.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The verbs for the PDF; nothing when the user cancelled.
    virtual std::optional<PrintScope> askPdfScope() = 0;
    // Where to write the PDF, offering the file name `proposed` in the current folder, the data
    // file's; empty when the user cancelled.
    virtual QString askPdfPath(const QString &proposed) = 0;
    // Sets up `printer` whose pages are the records 1..`count`, the current page preselected,
    // offering to print to the file `proposed` in the same folder as the PDF; false when the user
    // cancelled.
    virtual bool askPrinter(QPrinter &printer, int count, const QString &proposed) = 0;
    // A report of a job of `total` pages, shown while it lives.
    virtual std::unique_ptr<PageProgress> progress(const QString &label, int total) = 0;
    // Whether the dialog just answered had 複合時制も印刷する ticked; a job that asks nothing
    // prints the simple tenses alone.
    virtual bool compoundTenses() const { return false; }
    // What a finished job wrote and where; nothing to say by default.
    virtual void showDone(const QString &text) { (void)text; }
};

// File › Print and File › Export to PDF. Both save the card first and stop if that fails.
void PrintCommand(PrintDialogs &dialogs);
void ExportPdfCommand(PrintDialogs &dialogs);

// The range `printer`'s dialog was left with.
PageRange PrinterRange(const QPrinter &printer);

// The records `printer`'s range selects of 1..`count`, ascending; its current page is the
// record `current`.
std::vector<int> RecordsToPrint(const QPrinter &printer, int current, int count);

} // namespace quillane
