#include "FormFinder.h"

#include "Messages.h"
#include "RecordState.h"

#include "verbfile/VerbFile.h"

namespace quillane {

void FormFinder::find(QStringView typed)
{
    RecordState &s = Shared();
    const search::Query query(typed);
    FileError error;
    if (!searcher_.search(s.file, s.RecordCount, query, error))
        status_ = messages::CannotSearch(error);
    else if (typed.trimmed().isEmpty())
        status_.clear(); // nothing asked; a query nothing can match (an emoji) still gets its answer
    else
        status_ = messages::FoundCount(count());
}

} // namespace quillane
