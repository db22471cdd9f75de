#include "VerbDocument.h"

#include "VerbPage.h"

#include "compound/TableAuxiliaries.h"
#include "state/Messages.h"
#include "state/PrintChoices.h"
#include "state/RecordState.h"
#include "ui/reference/ReferenceLibrary.h"
#include "verbfile/SafeFile.h"
#include "verbfile/VerbRecord.h"

#include <QPdfWriter>

#include <cstddef>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace quillane {

namespace {

// Every page is read back for compression into a fresh 16-megabyte buffer, of which it touches
// a few pages. The C library would map and unmap that buffer, or grow its heap and trim it
// again, once a page: half of a long job's time. For the job, the heap keeps what it has;
// afterwards the usual thresholds return.
class HeapKeptForJob {
public:
    HeapKeptForJob()
    {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, LargestUnmapped);
        mallopt(M_TRIM_THRESHOLD, KeptFree);
#endif
    }
    ~HeapKeptForJob()
    {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, UsualBytes);
        mallopt(M_TRIM_THRESHOLD, UsualBytes);
#endif
    }
    HeapKeptForJob(const HeapKeptForJob &) = delete;
    HeapKeptForJob &operator=(const HeapKeptForJob &) = delete;

private:
    static constexpr int LargestUnmapped = 32 * 1024 * 1024; // the most the C library allows
    static constexpr int KeptFree = 128 * 1024 * 1024;
    static constexpr int UsualBytes = 128 * 1024; // the C library's own defaults
};

} // namespace

PaintResult PaintVerbs(
    VerbPagePainter &pages, const std::vector<int> &numbers, bool compoundTenses, PageProgress *progress)
{
    // The auxiliaries are read before the job's own pass through the file.
    const compound::Auxiliaries *auxiliaries
        = compoundTenses ? &compound::TableAuxiliaries(reference::LoadedReference()) : nullptr;
    const HeapKeptForJob heap;
    // A record of its own: WorkingRecord belongs to the card.
    VerbRecord record;
    JobReader reader;
    const int total = static_cast<int>(numbers.size());
    for (int i = 0; i < total; ++i) {
        if (!reader.read(numbers[static_cast<std::size_t>(i)], record)) {
            if (progress)
                progress->hide(); // a message under a modal progress could not be answered
            reader.endAfterFailure();
            return PaintResult::ReadFailed;
        }
        if (!pages.paint(record, numbers[static_cast<std::size_t>(i)]))
            return PaintResult::DeviceFailed;
        if (auxiliaries) {
            for (const compound::Series &series : compound::Compose(record, *auxiliaries).series) {
                if (!pages.paintCompound(record, numbers[static_cast<std::size_t>(i)], series))
                    return PaintResult::DeviceFailed;
            }
        }
        if (progress && !progress->pageDone(i + 1, total))
            return PaintResult::Cancelled;
    }
    return PaintResult::Done;
}

PaintResult WriteVerbPdf(const QString &path, const QString &title, const QPageLayout &layout,
    const std::vector<int> &numbers, bool compoundTenses, PageProgress *progress, QString &reason)
{
    // Declared in this order so that the pages end before the writer goes and the file last.
    // The PDF writer does not look at what its device's writes return: the file keeps the first
    // failure and refuses to take the target's place after it.
    SafeFile file(path);
    if (!StartPdfFile(file)) {
        reason = file.refused() != WriteTarget::Allowed ? messages::RefusedWriteTarget(file.refused())
                                                        : messages::WriteFailed(file.errorString());
        return PaintResult::DeviceFailed;
    }
    QPdfWriter writer(&file);
    writer.setPageLayout(layout);
    writer.setTitle(title);
    writer.setCreator(messages::AppTitle());
    VerbPagePainter pages(writer);
    if (!pages.isActive()) {
        reason = messages::WriteFailed(file.errorString());
        return PaintResult::DeviceFailed;
    }
    const PaintResult result = PaintVerbs(pages, numbers, compoundTenses, progress);
    if (result != PaintResult::Done)
        return result; // the temporary file goes with `file`
    if (!pages.end() || !file.commit()) {
        reason = messages::WriteFailed(file.errorString());
        return PaintResult::DeviceFailed;
    }
    return PaintResult::Done;
}

} // namespace quillane
