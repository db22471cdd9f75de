/*
 * Decides which verb forms a drill can ask and picks the questions for it. CountForms and
 * ChooseQuestions both go through SortForms, which walks the records in blocks alongside the
 * progress lines and uses StandingOf to put the forms into due, later or fresh. CountForms reports
 * the sizes of those lists; ChooseQuestions takes from them in the order due, fresh, later, then
 * reads the chosen records again for their texts. Between these steps a form is only its FormKey
 * number, so the lists hold no text. The walk relies on forms and progress lines both rising by
 * key.
 */
#include "Questions.h"

#include "compound/CompoundQuestions.h"
#include "verbfile/RecordCodec.h"

#include <QAnyStringView>
#include <QUtf8StringView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace quillane::drill {

namespace {

// A form that is only padding asks nothing; nor does one of NUL bytes, which were never typed.
bool IsEmptyField(const unsigned char *field)
{
    return std::all_of(field, field + FieldLength, [](unsigned char b) { return b == ' ' || b == 0; });
}

// A form in the drill's order: its record and field as one number (FormKey), and how far its
// recall has fallen.
struct Candidate {
    int key;
    double forgetting;
};

} // namespace

// Turns the chosen groups into single field flags. Tenses and header fields are found by their
// place in the record, compound forms through CompoundFieldOf. A group that is not set adds
// nothing, so no groups give an empty set.
FieldSet FieldsOf(FieldGroups groups)
{
    FieldSet fields;
    for (int tense = 0; tense < TenseCount; ++tense) {
        if (!groups.test(static_cast<std::size_t>(tense)))
            continue;
        // Tense 0 starts right after the header fields, tense 2 two whole tenses later, at
        // HeaderFieldCount + 2 * FormsPerTense.
        const int firstOfTense = HeaderFieldCount + tense * FormsPerTense;
        for (int field = firstOfTense; field < firstOfTense + FormsPerTense; ++field)
            fields.set(static_cast<std::size_t>(field));
    }
    if (groups.test(HeaderGroup)) {
        // Starts at 1 to leave out field 0, the infinitive.
        for (int field = 1; field < HeaderFieldCount; ++field)
            fields.set(static_cast<std::size_t>(field));
    }
    for (int tense = 0; tense < compound::CompoundTenseCount; ++tense) {
        const int group = FirstCompoundGroup + tense;
        if (!groups.test(static_cast<std::size_t>(group)))
            continue;
        for (int person = 0; person < FormsPerTense; ++person)
            fields.set(static_cast<std::size_t>(compound::CompoundFieldOf(tense * FormsPerTense + person)));
    }
    return fields;
}

namespace {

// A record's compound forms: which can be asked, from its header fields alone, and the text of
// one, from the whole record, read only for a form with a progress line.
class CompoundForms {
public:
    // Keeps a pointer to the bytes and a reference to the auxiliaries, so both must outlive the
    // object. SortForms meets this by making it inside the loop over one record, while the block
    // buffer still holds that record.
    CompoundForms(const unsigned char *bytes, const compound::Auxiliaries &auxiliaries)
        : bytes_(bytes), auxiliaries_(auxiliaries)
    {
        DecodeHeaderFields(bytes_, record_);
        askable_ = compound::AskableForms(record_, auxiliaries_);
    }
    // `field` must be a compound field, since it is turned into a form number that indexes the
    // bitset.
    bool askable(int field) const
    {
        return askable_.test(static_cast<std::size_t>(compound::CompoundFormOf(field)));
    }
    // The first call decodes the whole record over the header fields already in `record_`; later
    // calls for the same record reuse it.
    QString shown(int field)
    {
        if (!decoded_) {
            DecodeRecord(bytes_, record_);
            decoded_ = true;
        }
        return compound::Expected(record_, auxiliaries_, field).shown;
    }

private:
    const unsigned char *bytes_;
    const compound::Auxiliaries &auxiliaries_;
    VerbRecord record_;
    std::bitset<compound::CompoundFormCount> askable_;
    bool decoded_ = false;
};

// The forms in `scope` that are not empty, sorted by where they stand on `today`.
struct Sorted {
    std::vector<Candidate> due;
    std::vector<Candidate> later;
    std::vector<int> fresh;
};

// Walks forms and progress lines together, so each form finds its line without a search. An empty
// scope succeeds and adds nothing. After a failed read `out` may hold the forms of earlier blocks,
// so callers must check the result before using it.
FileResult<> SortForms(const VerbFile &file, const Scope &scope, const Progress &progress, QDate today,
    const Schedule &schedule, Sorted &out)
{
    FieldSet fields = scope.fields;
    fields.reset(0);
    std::vector<int> asked; // field numbers, in file order
    // Without auxiliaries no compound field gets into `asked`. The places that dereference
    // `scope.auxiliaries`, here and in ChooseQuestions, depend on this test.
    for (int field = 1; field <= LastFormField; ++field) {
        if (fields.test(static_cast<std::size_t>(field)) && (field < FieldCount || scope.auxiliaries))
            asked.push_back(field);
    }
    // The range is cut to the record numbers a file can have. A default Scope, 1 to 0, ends at the
    // test below.
    const int first = std::max(scope.first, 1);
    const int last = std::min(scope.last, MaxRecords);
    if (asked.empty() || first > last)
        return {};

    const std::vector<ProgressLine> &lines = progress.lines();
    auto line = lines.begin();

    // One pass over the records in blocks; the lines are in the same order as the forms.
    constexpr int Block = VerbFileScan::BlockRecords;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(Block) * RecordBytes);
    for (int start = first; start <= last; start += Block) {
        // The last block may be shorter: if a block were 100 records, a scope of 1 to 250 would
        // want 50 in the block starting at 201.
        const int wanted = std::min(Block, last - start + 1);
        const FileResult<int> held
            = file.readBlock(start, std::span(bytes.data(), static_cast<std::size_t>(wanted) * RecordBytes));
        if (!held)
            return { held.failure };
        for (int r = 0; r < held.value; ++r) {
            const int record = start + r;
            const unsigned char *recordBytes = bytes.data() + static_cast<std::size_t>(r) * RecordBytes;
            // Made at the record's first compound field, so a scope with stored fields alone
            // decodes no headers here.
            std::optional<CompoundForms> compounds;
            for (const int field : asked) {
                const bool compoundField = compound::IsCompoundField(field);
                const unsigned char *fieldBytes = compoundField
                    ? nullptr
                    : recordBytes + static_cast<std::ptrdiff_t>(field) * FieldLength;
                if (compoundField) {
                    if (!compounds)
                        compounds.emplace(recordBytes, *scope.auxiliaries);
                    if (!compounds->askable(field))
                        continue;
                } else if (IsEmptyField(fieldBytes)) {
                    continue;
                }
                const int key = FormKey(record, field);
                // The cursor never goes back. With lines at keys 3, 9 and 12, form 9 passes 3 and
                // matches; form 10 then passes 9, stops at 12 and has no line. Lines of forms that
                // are empty or not asked are passed over the same way.
                while (line != lines.end() && line->key() < key)
                    ++line;
                const ProgressLine *found = line != lines.end() && line->key() == key ? &*line : nullptr;
                // The form's text is made only for a form with a line: most have none.
                switch (
                    found ? StandingOf(found,
                        compoundField ? compounds->shown(field) : FieldShownText(fieldBytes), today, schedule)
                          : Standing::Fresh) {
                case Standing::Due:
                    out.due.push_back({ key, schedule.forgetting(*found, today) });
                    break;
                case Standing::Later:
                    out.later.push_back({ key, schedule.forgetting(*found, today) });
                    break;
                // `found` may be null here, or its line may belong to an earlier text of the form,
                // so no forgetting is worked out and the key alone is kept.
                case Standing::Fresh:
                    out.fresh.push_back(key);
                    break;
                }
            }
        }
        if (held.value < wanted)
            break; // the end of the file
    }
    return {};
}

} // namespace

// The schedule is not consulted when there is no line or its text no longer matches. A due day
// equal to `today` is already Due; one day after it is Later.
Standing StandingOf(const ProgressLine *line, QStringView form, QDate today, const Schedule &schedule)
{
    if (!line || !SameForm(*line, form))
        return Standing::Fresh;
    return schedule.dueDay(*line) <= today ? Standing::Due : Standing::Later;
}

FileResult<FormCounts> CountForms(
    const VerbFile &file, const Scope &scope, const Progress &progress, QDate today, const Schedule &schedule)
{
    Sorted sorted;
    if (const FileResult<> sort = SortForms(file, scope, progress, today, schedule, sorted); !sort)
        return { sort.failure };
    // The values fill FormCounts by position: due, fresh, later. All three are ints, so a swap
    // would compile unnoticed.
    return { std::nullopt,
        { static_cast<int>(sorted.due.size()), static_cast<int>(sorted.fresh.size()),
            static_cast<int>(sorted.later.size()) } };
}

// With a `count` of 20, an allowance of 8 reviews and 5 fresh, and 12 due, 40 fresh and 30 later
// forms, it takes 8 due, 5 fresh and 7 later. The 4 due forms over the allowance are left out, not
// used to fill up.
FileResult<> ChooseQuestions(const VerbFile &file, const Scope &scope, const Progress &progress, QDate today,
    const Schedule &schedule, int count, DayAllowance allowance, std::mt19937 &random,
    std::vector<Question> &questions)
{
    questions.clear();
    // Must come before `room`, which casts `count` to an unsigned type: a negative one would turn
    // into a huge number.
    if (count <= 0)
        return {};
    Sorted sorted;
    if (FileResult<> sort = SortForms(file, scope, progress, today, schedule, sorted); !sort)
        return sort;
    std::vector<Candidate> &due = sorted.due;
    std::vector<Candidate> &later = sorted.later;
    std::vector<int> &fresh = sorted.fresh;

    // The least likely to be recalled first.
    const auto byRecall = [](const Candidate &a, const Candidate &b) {
        // Equal forgetting falls back to the key, so the order of ties does not depend on the
        // sort.
        return a.forgetting != b.forgetting ? a.forgetting > b.forgetting : a.key < b.key;
    };
    std::vector<std::pair<int, Standing>> chosen;
    const auto room = [&] { return static_cast<std::size_t>(count) - chosen.size(); };
    const auto allowed = [](int left) { return static_cast<std::size_t>(std::max(left, 0)); };
    const std::size_t reviews = std::min({ room(), due.size(), allowed(allowance.reviews) });
    // Only the forms that will be taken need to be in order; the rest of the list stays unsorted.
    std::partial_sort(due.begin(), due.begin() + static_cast<std::ptrdiff_t>(reviews), due.end(), byRecall);
    for (std::size_t i = 0; i < reviews; ++i)
        chosen.emplace_back(due[i].key, Standing::Due);
    // The new forms in random order: only as many as are asked are drawn.
    const std::size_t drawn = std::min({ room(), fresh.size(), allowed(allowance.fresh) });
    for (std::size_t i = 0; i < drawn; ++i) {
        // Picks from the places not yet drawn, so no form comes twice: with 5 fresh forms and i at
        // 2, the pick is from 2 to 4. The loop runs only when the list is not empty, so size - 1
        // cannot wrap.
        std::uniform_int_distribution<std::size_t> pick(i, fresh.size() - 1);
        std::swap(fresh[i], fresh[pick(random)]);
        chosen.emplace_back(fresh[i], Standing::Fresh);
    }
    // Each earlier step took at most `room()`, so the subtraction inside it cannot go below zero.
    const std::size_t early = std::min(room(), later.size());
    std::partial_sort(
        later.begin(), later.begin() + static_cast<std::ptrdiff_t>(early), later.end(), byRecall);
    for (std::size_t i = 0; i < early; ++i)
        chosen.emplace_back(later[i].key, Standing::Later);

    // The texts of the chosen forms, from the file as it was just read.
    questions.reserve(chosen.size());
    VerbRecord record;
    // Record numbers start at 1, so 0 matches none and the first question forces a read. Just the
    // last record is remembered, which saves a read when neighbouring questions share a verb.
    int loaded = 0;
    for (const auto &[key, standing] : chosen) {
        const int number = RecordOfKey(key);
        if (number != loaded) {
            // A failure here leaves the questions built so far in `questions`; the caller must go
            // by the result.
            if (FileResult<> read = file.read(number, record); !read)
                return read;
            loaded = number;
        }
        const int field = FieldOfKey(key);
        if (compound::IsCompoundField(field)) {
            const compound::Form expected = compound::Expected(record, *scope.auxiliaries, field);
            // `reasked` is spelled out as false only because `accepted` comes after it in Question
            // and the values go by position.
            questions.push_back({ number, field, FieldShownText(record.infinitive), expected.shown, standing,
                false, expected.accepted });
            continue;
        }
        questions.push_back({ number, field, FieldShownText(record.infinitive),
            FieldShownText(record.field(field)), standing });
    }
    return {};
}

} // namespace quillane::drill
