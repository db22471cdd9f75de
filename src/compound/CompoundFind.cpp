/*
 * Finds verbs from a typed compound form by working backwards from its last word. The text is
 * folded, its last word is looked up in a ParticipleIndex with and without an agreeing ending, and
 * each record found is composed in full so that its accepted spellings can be compared with the
 * whole text. The caller owns the index and should keep it between searches, since lookUp reads
 * the file again only when its key has changed.
 */
#include "CompoundFind.h"

#include "TableAuxiliaries.h"

#include "search/Folding.h"
#include "search/FormSearch.h"
#include "state/RecordState.h"
#include "verbfile/FieldNames.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quillane::compound {

namespace {

// Where the participle's bytes lie in a record.
constexpr int ParticipleOffset = FieldLength;

// Used for the typed text and the composed spellings alike, so that the two can be compared byte
// by byte.
std::string FoldedWords(QStringView text)
{
    return search::Query(text).folded();
}

// True when `longer` ends with `shorter` as whole words: "je suis alle" and "suis alle".
bool EndsWithWords(const std::string &longer, const std::string &shorter)
{
    // The size test has to come before the subtraction, which is unsigned and would wrap when
    // `shorter` is the longer one.
    if (shorter.empty() || shorter.size() > longer.size()
        || longer.compare(longer.size() - shorter.size(), shorter.size(), shorter) != 0)
        return false;
    // Equal sizes are settled first because there is then no byte before the match to look at.
    // Otherwise that byte must be a separator: "vais fini" ends with the bytes of "ais fini", but
    // the "v" before them makes the answer false.
    return longer.size() == shorter.size() || search::IsSeparator(longer[longer.size() - shorter.size() - 1]);
}

// True when `typed` is `form` with subject pronouns before it: "je suis alle" of "suis alle".
bool SubjectBefore(const std::string &typed, const std::string &form)
{
    if (!EndsWithWords(typed, form))
        return false;
    // "je suis alle" less "suis alle" leaves the three characters "je ", and the pronouns must
    // account for all of them: any other word in front refuses the match.
    const QString before = QString::fromLatin1(typed.substr(0, typed.size() - form.size()));
    return reference::PronounsLength(before) == before.size();
}

// The participle's folded bytes, padding and what follows its first word left out, as the
// composing takes it ("allé(e)" is "alle").
QByteArray FoldedParticiple(const unsigned char *field)
{
    QByteArray out;
    for (int i = 0; i < FieldLength; ++i) {
        const search::Folded &folded = search::Fold(field[i]);
        const char first = folded.text[0];
        // A field that begins with one of these gives an empty array, which lookUp leaves out of
        // the index.
        if (first == search::Blank || first == '(' || first == ',' || first == '/' || first == ';')
            break;
        out.append(folded.text, folded.length);
    }
    return out;
}

} // namespace

QString CompoundPlace(const CompoundFound &found)
{
    return CompoundFormCaption(found.form) + found.note;
}

FileResult<> ParticipleIndex::lookUp(
    const VerbFile &file, int count, const std::string &folded, std::vector<int> &records)
{
    // The index is keyed on the file object, its version and the count. The count matters because
    // records beyond it are not indexed.
    if (!filled_ || file_ != &file || version_ != file.version() || count_ != count) {
        records_.clear();
        std::vector<unsigned char> block(static_cast<std::size_t>(VerbFileScan::BlockRecords) * RecordBytes);
        for (int first = 1; first <= count; first += VerbFileScan::BlockRecords) {
            const FileResult<int> got = file.readBlock(first, block);
            if (!got) {
                // The map is only partly filled here, so the flag makes the next call start again
                // instead of answering from it.
                filled_ = false;
                return { got.failure };
            }
            // Records are numbered from 1, so slot i of the block is record first + i; the last
            // block may reach past `count`, and those records are skipped.
            for (int i = 0; i < got.value && first + i <= count; ++i) {
                const QByteArray participle = FoldedParticiple(
                    block.data() + static_cast<std::size_t>(i) * RecordBytes + ParticipleOffset);
                if (!participle.isEmpty())
                    records_[participle].push_back(first + i);
            }
        }
        filled_ = true;
        file_ = &file;
        version_ = file.version();
        count_ = count;
    }
    // An unknown participle is a success with an empty list, not a failure.
    records.clear();
    if (const auto at = records_.constFind(QByteArray::fromStdString(folded)); at != records_.constEnd())
        records = *at;
    return {};
}

std::vector<CompoundFound> FindCompound(const VerbFile &file, int count, QStringView typed,
    const Auxiliaries &auxiliaries, ParticipleIndex &index)
{
    std::vector<CompoundFound> found;
    const std::string query = FoldedWords(typed);
    const auto lastBreak = std::find_if(query.rbegin(), query.rend(), search::IsSeparator);
    if (lastBreak == query.rend())
        return found; // one word: the search's own
    // The base of the reverse iterator is the place just after the last separator, so "suis allee"
    // gives "allee".
    const std::string last(lastBreak.base(), query.end());
    // The participle as the table stores it, before the ending that makes it agree.
    std::vector<int> records;
    // "allees" is looked up as "allees", "allee" (without "s") and "alle" (without "es"), since
    // the table may hold any of them.
    for (const char *ending : { "", "e", "s", "es" }) {
        const std::string end(ending);
        // The strict size test keeps an ending from using up the whole word, so an empty
        // participle is not looked up.
        if (last.size() <= end.size() || last.compare(last.size() - end.size(), end.size(), end) != 0)
            continue;
        std::vector<int> more;
        if (!index.lookUp(file, count, last.substr(0, last.size() - end.size()), more))
            return found;
        records.insert(records.end(), more.begin(), more.end());
    }
    // Sorting gives the results in record order whichever ending led to them, and unique needs
    // equal numbers side by side.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (const int number : records) {
        VerbRecord record;
        // A failed read ends the search with the matches gathered so far.
        if (!file.read(number, record))
            return found;
        for (const Series &series : Compose(record, auxiliaries).series) {
            for (int form = 0; form < CompoundFormCount; ++form) {
                // Form 14 is tense 2, row 2.
                const Form &each = series.tenses.at(static_cast<std::size_t>(form / FormsPerTense))
                                       .forms.at(static_cast<std::size_t>(form % FormsPerTense));
                // The text may leave out the form's subject, or put one before a form without it;
                // the imperative has none.
                const bool subjects = form / FormsPerTense != CompoundTenseCount - 1;
                for (const QString &spelling : each.accepted) {
                    const std::string folded = FoldedWords(spelling);
                    // The participle only picked the candidates; the whole text, auxiliary and
                    // agreement included, is decided here.
                    if (EndsWithWords(folded, query) || (subjects && SubjectBefore(query, folded))) {
                        found.push_back({ number, FieldShownText(record.infinitive).trimmed(), form,
                            series.note, spelling });
                        // One result per form and series is enough, with the first accepted
                        // spelling that matches.
                        break;
                    }
                }
            }
        }
    }
    return found;
}

std::vector<CompoundFound> FindCompoundInTable(
    QStringView typed, const reference::Conjugator *conjugator, ParticipleIndex &index)
{
    const std::string query = FoldedWords(typed);
    // FindCompound makes this test too, but by then TableAuxiliaries would have been called, which
    // may read the file.
    if (std::none_of(query.begin(), query.end(), search::IsSeparator))
        return {};
    const RecordState &s = Shared();
    if (!s.file.isOpen())
        return {};
    return FindCompound(s.file, s.RecordCount, typed, TableAuxiliaries(conjugator), index);
}

} // namespace quillane::compound
