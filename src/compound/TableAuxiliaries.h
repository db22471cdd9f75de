#pragma once

#include "Compound.h"

#include "verbfile/VerbFile.h"

// The auxiliaries of the table as saved: its records of « avoir » and « être », and the
// reference for what they leave out.
namespace quillane::compound {

// Read from the data file the first time they are asked for and again only once the file has
// changed or the reference has come: composing as the user types reads nothing. A file that
// cannot be read counts as one without the two verbs.
const Auxiliaries &TableAuxiliaries(const reference::Conjugator *conjugator);

// The records of « avoir » and « être » among records 1..`count` of `file`, the first of each.
struct AuxiliaryRecords {
    std::optional<VerbRecord> avoir, etre;
};
FileResult<AuxiliaryRecords> FindAuxiliaryRecords(const VerbFile &file, int count);

} // namespace quillane::compound
