#include "FormFinder.h"

#include "Messages.h"
#include "RecordState.h"

#include "verbfile/VerbFile.h"

namespace quillane {

void FormFinder::start(QStringView typed, search::LiveSearch::Rows keep)
{
    const RecordState &s = Shared();
    search_.start(s.file, s.RecordCount, typed.toString(), keep);
}

QString FormFinder::status() const
{
    if (search_.failed())
        return messages::CannotSearch(search_.error());
    if (search_.typed().trimmed().isEmpty())
        return {}; // nothing asked; a query nothing can match (an emoji) still gets its answer
    return messages::FoundCount(count());
}

} // namespace quillane
