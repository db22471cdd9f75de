#pragma once

#include "VerbPage.h"

#include <QPageLayout>
#include <QString>

#include <vector>

namespace quillane {

// Told after every page of a long job.
class PageProgress {
public:
    virtual ~PageProgress() = default;
    // `done` of `total` pages are painted; false: the user cancelled.
    virtual bool pageDone(int done, int total) = 0;
    // Takes the report off the screen before a message the job must show.
    virtual void hide() { }
};

enum class PaintResult {
    Done,
    Cancelled,
    DeviceFailed, // the printer or the file refused the pages
    ReadFailed, // the data file could not be read: the program has ended
};

// Paints records `numbers` (ascending) one a page, reading them through the data file in one
// pass. Nothing may write to the data file meanwhile: `progress` only reports.
// With `compoundTenses`, each verb's compound tenses follow on pages of their own, one for each
// series its auxiliary takes (none when they cannot be made).
PaintResult PaintVerbs(
    VerbPagePainter &pages, const std::vector<int> &numbers, bool compoundTenses, PageProgress *progress);

// Writes records `numbers` as a PDF at `path`, through a temporary file that takes its place
// only when the whole document is written: a cancelled or failed job leaves `path` as it was.
// The file goes through the write guard. `title` is the document's title; on DeviceFailed,
// `reason` says why, as the line under the message's first.
PaintResult WriteVerbPdf(const QString &path, const QString &title, const QPageLayout &layout,
    const std::vector<int> &numbers, bool compoundTenses, PageProgress *progress, QString &reason);

} // namespace quillane
