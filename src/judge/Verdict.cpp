#include "Verdict.h"

#include "reference/Conjugator.h"
#include "search/Folding.h"
#include "verbfile/CodePage.h"
#include "verbfile/VerbRecord.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace quillane::judge {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\u00A0' || c == u'\t';
}

// A text as it is compared: no blanks at either end, one blank for each run of them, the
// typographic apostrophe as the straight one. `origin` gives, for each character, where it
// came from in the text as it was given.
struct Compared {
    QString text;
    std::vector<int> origin;
};

Compared Prepare(QStringView given)
{
    Compared out;
    out.text.reserve(given.size());
    bool pendingBlank = false;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QChar c = given[i];
        if (IsBlank(c)) {
            pendingBlank = !out.text.isEmpty();
            continue;
        }
        if (pendingBlank) {
            out.text.append(u' ');
            out.origin.push_back(static_cast<int>(i - 1));
            pendingBlank = false;
        }
        out.text.append(c == u'\u2019' ? QChar(u'\'') : c);
        out.origin.push_back(static_cast<int>(i));
    }
    return out;
}

// True when Prepare would give the text back as it is: the check that lets a form already
// written plainly be compared where it stands.
bool Plain(QStringView text)
{
    if (text.isEmpty())
        return true;
    if (IsBlank(text.front()) || IsBlank(text.back()))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\u2019' || c == u'\u00A0' || c == u'\t' || (c == u' ' && text[i + 1] == u' '))
            return false;
    }
    return true;
}

// A text folded as the find command folds the data file's bytes, and for each character the
// part of the folded text it became (a ligature becomes two letters).
struct Folded {
    std::u16string text;
    std::vector<std::size_t> end; // the end of character i's part; its start is end[i - 1]
};

Folded Fold(QStringView text)
{
    Folded out;
    out.end.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (const std::optional<unsigned char> byte = codepage::Encode(c.unicode())) {
            const search::Folded &folded = search::Fold(*byte);
            for (unsigned char k = 0; k < folded.length; ++k)
                out.text.push_back(static_cast<char16_t>(static_cast<unsigned char>(folded.text[k])));
        } else {
            out.text.push_back(c.unicode()); // nothing folds into it
        }
        out.end.push_back(out.text.size());
    }
    return out;
}

// A word that may open a form: "que"/"qu'" or a subject pronoun, with the person it is the
// subject of (none for "que") and how it stands to elision.
struct OpeningWord {
    const char16_t *text;
    int person;
    bool elided; // j', qu'
    bool elides; // je, que: it would lose its vowel before a vowel
};

constexpr std::array<OpeningWord, 2> Ques = { { { u"que ", -1, false, true }, { u"qu'", -1, true, false } } };
constexpr std::array<OpeningWord, 10> Subjects = { {
    { u"je ", 0, false, true },
    { u"j'", 0, true, false },
    { u"tu ", 1, false, false },
    { u"il ", 2, false, false },
    { u"elle ", 2, false, false },
    { u"on ", 2, false, false },
    { u"nous ", 3, false, false },
    { u"vous ", 4, false, false },
    { u"ils ", 5, false, false },
    { u"elles ", 5, false, false },
} };

// How a form begins: its "que"/"qu'" and its subject pronoun, each by where it ends (0 for
// none). Something must be left after them: a pronoun alone is a form to answer whole.
struct Lead {
    qsizetype que = 0;
    qsizetype subject = 0;
    const OpeningWord *queWord = nullptr;
    const OpeningWord *subjectWord = nullptr;
};

template <std::size_t N>
const OpeningWord *WordAt(QStringView text, qsizetype at, const std::array<OpeningWord, N> &words)
{
    for (const OpeningWord &word : words) {
        const QStringView prefix(word.text);
        if (text.size() > at + prefix.size() && text.mid(at).startsWith(prefix, Qt::CaseInsensitive))
            return &word;
    }
    return nullptr;
}

Lead LeadOf(QStringView text)
{
    Lead lead;
    lead.queWord = WordAt(text, 0, Ques);
    if (lead.queWord)
        lead.que = QStringView(lead.queWord->text).size();
    lead.subjectWord = WordAt(text, lead.que, Subjects);
    if (lead.subjectWord)
        lead.subject = lead.que + QStringView(lead.subjectWord->text).size();
    return lead;
}

// Where the stored form may be taken up by the answer: its start, and after each leading
// "que"/"qu'" or subject pronoun that the answer may leave out.
std::vector<qsizetype> StoredStarts(const Lead &lead)
{
    std::vector<qsizetype> starts { 0 };
    if (lead.que > 0)
        starts.push_back(lead.que);
    if (lead.subject > 0)
        starts.push_back(lead.subject);
    return starts;
}

// Whether `word` is spelt as French spells it before `next`. Whether an h is mute the letters do
// not tell (j'habite, je hais): before an h either is right.
bool ElidedRightly(const OpeningWord &word, QStringView next)
{
    if (word.elided)
        return reference::Elides(next, true);
    return !word.elides || !reference::Elides(next, false);
}

// Where the answer's form may begin: its start, and after the "que" and the subject pronoun it
// opens with, each saying whether those words are wrong for the field (another person, "que"
// outside the subjunctive, a subject where the field has none, an elision French does not make).
struct AnswerStart {
    qsizetype at = 0;
    bool wrongQue = false;
    bool wrongSubject = false;
    bool right() const { return !wrongQue && !wrongSubject; }
};

std::vector<AnswerStart> AnswerStarts(QStringView answer, const Lead &lead, int field)
{
    std::vector<AnswerStart> starts { {} };
    const int form = field - HeaderFieldCount;
    const int block = form / FormsPerTense;
    const bool tense = form >= 0 && block < TenseCount - 1; // the imperative has no subject
    const bool wrongQue = lead.que > 0
        && (!tense || !reference::IsSubjunctive(block)
            || !ElidedRightly(*lead.queWord, answer.mid(lead.que)));
    if (lead.que > 0)
        starts.push_back({ lead.que, wrongQue, false });
    if (lead.subject > 0) {
        const bool wrongSubject = !tense || lead.subjectWord->person != form % FormsPerTense
            || !ElidedRightly(*lead.subjectWord, answer.mid(lead.subject));
        starts.push_back({ lead.subject, wrongQue, wrongSubject });
    }
    return starts;
}

// Whether the answer from `from` is compared with the stored form from `start`. What the answer
// puts before a form goes before the whole stored form, never before what is left of it once
// its own pronoun is left out: "Nous allâmes" is a slip for "nous allâmes", and "nous nous
// lavons" is right for "nous lavons".
bool Paired(const AnswerStart &from, qsizetype start)
{
    return from.at == 0 || start == 0;
}

// Marks the characters of `part` (the stored form from `start` on) that differ from `answer`
// though both fold alike: a character stays unmarked where the answer has the very same
// character folding to the very same place.
void MarkSlips(const Compared &stored, qsizetype start, const QString &answer, std::vector<bool> &marked)
{
    const QStringView part = QStringView(stored.text).mid(start);
    const Folded foldedPart = Fold(part);
    const Folded foldedAnswer = Fold(answer);
    std::size_t j = 0;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i < foldedPart.end.size(); ++i) {
        const std::size_t partEnd = foldedPart.end[i];
        while (j < foldedAnswer.end.size() && (j == 0 ? 0 : foldedAnswer.end[j - 1]) < partStart)
            ++j;
        const bool same = j < foldedAnswer.end.size() && (j == 0 ? 0 : foldedAnswer.end[j - 1]) == partStart
            && foldedAnswer.end[j] == partEnd
            && answer[static_cast<qsizetype>(j)] == part[static_cast<qsizetype>(i)];
        if (!same)
            marked[static_cast<std::size_t>(stored.origin[static_cast<std::size_t>(start) + i])] = true;
        partStart = partEnd;
    }
}

// How much of `part` and `answer` agree at the start and at the end.
std::pair<qsizetype, qsizetype> Agreement(QStringView part, QStringView answer)
{
    const qsizetype shorter = std::min(part.size(), answer.size());
    qsizetype head = 0;
    while (head < shorter && part[head] == answer[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && part[part.size() - 1 - tail] == answer[answer.size() - 1 - tail])
        ++tail;
    return { head, tail };
}

// The words the answer put before a stored form without them, and which of them to mark.
void MarkLead(const Compared &given, const Lead &lead, const AnswerStart &start, Judgement &judgement)
{
    judgement.lead = given.text.left(start.at);
    judgement.leadMarked.assign(static_cast<std::size_t>(start.at), false);
    const auto mark = [&](qsizetype from, qsizetype to) {
        if (given.text[to - 1] == u' ')
            --to; // the blank after a word is not part of it
        for (qsizetype i = from; i < to; ++i)
            judgement.leadMarked[static_cast<std::size_t>(i)] = true;
    };
    if (start.wrongQue)
        mark(0, lead.que);
    if (start.wrongSubject)
        mark(lead.que, lead.subject);
}

// The judgement by the stored form alone.
Judgement ByTable(QStringView answer, QStringView stored, int field)
{
    Judgement judgement;
    judgement.marked.assign(static_cast<std::size_t>(stored.size()), false);
    const Compared given = Prepare(answer);
    const Compared form = Prepare(stored);
    const Lead storedLead = LeadOf(form.text);
    const Lead answerLead = LeadOf(given.text);
    const std::vector<qsizetype> starts = StoredStarts(storedLead);
    const std::vector<AnswerStart> answerStarts = AnswerStarts(given.text, answerLead, field);
    const auto part = [&](qsizetype start) { return QStringView(form.text).mid(start); };
    const auto answered = [&](const AnswerStart &start) { return QStringView(given.text).mid(start.at); };

    for (const AnswerStart &from : answerStarts) {
        for (const qsizetype start : starts) {
            if (from.right() && Paired(from, start) && part(start) == answered(from)) {
                judgement.verdict = Verdict::Right;
                return judgement;
            }
        }
    }
    // The same letters but for accents; then the same form with the wrong words before it,
    // which is wrong, those words marked.
    for (const bool rightLead : { true, false }) {
        for (const AnswerStart &from : answerStarts) {
            if (from.right() != rightLead)
                continue;
            const QString answeredForm = answered(from).toString();
            const Folded foldedAnswer = Fold(answeredForm);
            for (const qsizetype start : starts) {
                if (!Paired(from, start))
                    continue;
                const bool same = part(start) == answeredForm;
                if (!same && Fold(part(start)).text != foldedAnswer.text)
                    continue;
                if (!same)
                    MarkSlips(form, start, answeredForm, judgement.marked);
                if (rightLead) {
                    judgement.verdict = Verdict::AccentSlip;
                } else {
                    judgement.verdict = Verdict::Wrong;
                    MarkLead(given, answerLead, from, judgement);
                }
                return judgement;
            }
        }
    }

    // Wrong: the part of the stored form between what agrees at its start and at its end is
    // marked, taken from whichever starts agree most with the answer.
    judgement.verdict = Verdict::Wrong;
    qsizetype bestStart = 0;
    const AnswerStart *bestFrom = &answerStarts.front();
    std::pair<qsizetype, qsizetype> best { -1, 0 };
    for (const AnswerStart &from : answerStarts) {
        for (const qsizetype start : starts) {
            if (!Paired(from, start))
                continue;
            const auto agreed = Agreement(part(start), answered(from));
            if (agreed.first + agreed.second > best.first + best.second) {
                best = agreed;
                bestStart = start;
                bestFrom = &from;
            }
        }
    }
    if (!bestFrom->right())
        MarkLead(given, answerLead, *bestFrom, judgement);
    const qsizetype partLength = form.text.size() - bestStart;
    qsizetype from = bestStart + best.first;
    qsizetype to = bestStart + partLength - best.second;
    if (from == to) {
        // The answer only has something more: mark the letter where it goes in.
        if (from == form.text.size())
            --from;
        else
            ++to;
    }
    for (qsizetype i = std::max<qsizetype>(from, 0); i < to; ++i)
        judgement.marked[static_cast<std::size_t>(form.origin[static_cast<std::size_t>(i)])] = true;
    return judgement;
}

} // namespace

bool IsRight(QStringView answer, QStringView stored, int field)
{
    if (!Plain(answer) || !Plain(stored))
        return ByTable(answer, stored, field).verdict == Verdict::Right;
    const Lead storedLead = LeadOf(stored);
    const std::vector<qsizetype> starts = StoredStarts(storedLead);
    const std::vector<AnswerStart> answerStarts = AnswerStarts(answer, LeadOf(answer), field);
    return std::any_of(answerStarts.begin(), answerStarts.end(), [&](const AnswerStart &from) {
        return from.right() && std::any_of(starts.begin(), starts.end(), [&](qsizetype start) {
            return Paired(from, start) && stored.mid(start) == answer.mid(from.at);
        });
    });
}

Judgement Judge(QStringView answer, QStringView stored, int field, const QStringList &reference)
{
    Judgement judgement = ByTable(answer, stored, field);
    if (judgement.verdict == Verdict::Right || reference.isEmpty())
        return judgement;
    const auto spelling = std::find_if(reference.begin(), reference.end(),
        [&](const QString &each) { return IsRight(answer, each, field); });
    if (spelling == reference.end())
        return judgement;
    // The reference's spelling plays the answer against the stored form, as the check compares
    // them: a stored form it accepts is not the table's mistake.
    const bool tableAgrees = std::any_of(reference.begin(), reference.end(),
        [&](const QString &each) { return IsRight(each, stored, field); });
    Judgement right;
    right.verdict = Verdict::Right;
    right.marked.assign(static_cast<std::size_t>(stored.size()), false);
    right.basis = tableAgrees ? Basis::OtherSpelling : Basis::Reference;
    right.spelling = *spelling;
    return right;
}

} // namespace quillane::judge
