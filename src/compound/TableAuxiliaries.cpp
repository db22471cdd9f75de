/*
 * Supplies the auxiliaries' forms from the table and keeps them in one cache shared by all
 * callers. TableAuxiliaries compares the cache's key with the shared record state and, when they
 * differ, has FindAuxiliaryRecords scan the file and GatherAuxiliaries build the forms anew.
 */
#include "TableAuxiliaries.h"

#include "state/RecordState.h"

namespace quillane::compound {

FileResult<AuxiliaryRecords> FindAuxiliaryRecords(const VerbFile &file, int count)
{
    FileResult<AuxiliaryRecords> result;
    AuxiliaryRecords &found = result.value;
    VerbFileScan scan(file);
    VerbRecord record;
    // The scan stops as soon as both verbs are found, so it reads to `count` only when one is
    // absent or comes late.
    for (int number = 1; number <= count && !(found.avoir && found.etre); ++number) {
        // A failed read discards a verb already found, so the caller gets both results or the
        // failure.
        if (const FileResult<> read = scan.read(number, record); !read)
            return { read.failure };
        const reference::Infinitive infinitive
            = reference::ParseInfinitive(FieldShownView(record.infinitive));
        if (infinitive.reflexive)
            continue;
        if (!found.avoir && infinitive.bare == u"avoir")
            found.avoir = record;
        else if (!found.etre && (infinitive.bare == u"être" || infinitive.bare == u"etre"))
            found.etre = record;
    }
    return result;
}

const Auxiliaries &TableAuxiliaries(const reference::Conjugator *conjugator)
{
    struct Cache {
        bool filled = false;
        std::uint64_t version = 0;
        QByteArray path;
        int count = 0;
        const reference::Conjugator *conjugator = nullptr;
        Auxiliaries auxiliaries;
    };
    // Callers receive a reference into this cache, so a later call that refills it changes what
    // they hold.
    static Cache cache;
    const RecordState &s = Shared();
    if (cache.filled && cache.version == s.file.version() && cache.path == s.file.resolvedPath()
        && cache.count == s.RecordCount && cache.conjugator == conjugator)
        return cache.auxiliaries;
    AuxiliaryRecords found;
    // With no open file or a failed read `found` stays empty, which leaves GatherAuxiliaries only
    // the reference to draw on.
    if (s.file.isOpen()) {
        if (FileResult<AuxiliaryRecords> read = FindAuxiliaryRecords(s.file, s.RecordCount))
            found = std::move(read.value);
    }
    cache = { true, s.file.version(), s.file.resolvedPath(), s.RecordCount, conjugator,
        GatherAuxiliaries(found.avoir, found.etre, conjugator) };
    return cache.auxiliaries;
}

} // namespace quillane::compound
