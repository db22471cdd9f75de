#pragma once

#include "Compound.h"

#include "verbfile/VerbFile.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// Finding a verb by one of its compound forms (« suis allé », « avions fini »): its participle
// is looked up among the table's, and what the rest of the text says is matched against the
// forms composed for the verbs found.
namespace quillane::compound {

// A verb whose compound form is what was typed.
struct CompoundFound {
    int record = 0;
    QString infinitive;
    int form = 0; // 0..47: compound tense form / 6, row form % 6
    QString note; // the series', when the verb takes both auxiliaries
    QString text; // the spelling that matched
};

// The place of a compound form as a list shows it: "直説法複合過去 3（il/elle）", the series'
// note after it.
QString CompoundPlace(const CompoundFound &found);

// The table's participles, folded as the search folds forms, each with the records that hold it:
// read from the file once for each state of it.
class ParticipleIndex {
public:
    // The records 1..`count` of `file` whose participle is `folded`; the index is read again
    // when the file has changed since. Fails when it could not be read.
    FileResult<> lookUp(
        const VerbFile &file, int count, const std::string &folded, std::vector<int> &records);

private:
    bool filled_ = false;
    const VerbFile *file_ = nullptr;
    std::uint64_t version_ = 0;
    int count_ = 0;
    QHash<QByteArray, std::vector<int>> records_;
};

// The compound forms `typed` is, in the verbs of the table as saved: none unless it has two
// words at least, the last a participle of the table (an agreeing ending aside) and what comes
// before it that verb's auxiliary in one of its forms. Typed with or without its subject.
std::vector<CompoundFound> FindCompound(const VerbFile &file, int count, QStringView typed,
    const Auxiliaries &auxiliaries, ParticipleIndex &index);

// The same in the data file as saved, with the table's auxiliaries: a text of one word reads
// nothing.
std::vector<CompoundFound> FindCompoundInTable(
    QStringView typed, const reference::Conjugator *conjugator, ParticipleIndex &index);

} // namespace quillane::compound
