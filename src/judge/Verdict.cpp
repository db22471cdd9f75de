#include "Verdict.h"

#include "search/Folding.h"
#include "verbfile/CodePage.h"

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

// Where the stored form may be taken up by the answer: its start, and after each leading
// "que"/"qu'" or subject pronoun that the answer may leave out.
std::vector<qsizetype> Starts(QStringView stored)
{
    static constexpr std::array<const char16_t *, 10> Pronouns
        = { u"je ", u"j'", u"tu ", u"il ", u"elle ", u"on ", u"nous ", u"vous ", u"ils ", u"elles " };
    std::vector<qsizetype> starts { 0 };
    qsizetype at = 0;
    const auto skip = [&](const char16_t *word) {
        const QStringView prefix(word);
        // Something must be left to answer.
        if (stored.size() <= at + prefix.size() || !stored.mid(at).startsWith(prefix, Qt::CaseInsensitive))
            return false;
        at += prefix.size();
        starts.push_back(at);
        return true;
    };
    (void)(skip(u"que ") || skip(u"qu'"));
    for (const char16_t *pronoun : Pronouns) {
        if (skip(pronoun))
            break;
    }
    return starts;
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

} // namespace

bool IsRight(QStringView answer, QStringView stored)
{
    if (!Plain(answer) || !Plain(stored))
        return Judge(answer, stored).verdict == Verdict::Right;
    const std::vector<qsizetype> starts = Starts(stored);
    return std::any_of(
        starts.begin(), starts.end(), [&](qsizetype start) { return stored.mid(start) == answer; });
}

Judgement Judge(QStringView answer, QStringView stored)
{
    Judgement judgement;
    judgement.marked.assign(static_cast<std::size_t>(stored.size()), false);
    const Compared given = Prepare(answer);
    const Compared form = Prepare(stored);
    const std::vector<qsizetype> starts = Starts(form.text);

    for (const qsizetype start : starts) {
        if (QStringView(form.text).mid(start) == given.text) {
            judgement.verdict = Verdict::Right;
            return judgement;
        }
    }
    const Folded foldedAnswer = Fold(given.text);
    for (const qsizetype start : starts) {
        if (Fold(QStringView(form.text).mid(start)).text == foldedAnswer.text) {
            judgement.verdict = Verdict::AccentSlip;
            MarkSlips(form, start, given.text, judgement.marked);
            return judgement;
        }
    }

    // Wrong: the part of the stored form between what agrees at its start and at its end is
    // marked, taken from whichever start agrees most with the answer.
    judgement.verdict = Verdict::Wrong;
    qsizetype bestStart = 0;
    std::pair<qsizetype, qsizetype> best { -1, 0 };
    for (const qsizetype start : starts) {
        const auto agreed = Agreement(QStringView(form.text).mid(start), given.text);
        if (agreed.first + agreed.second > best.first + best.second) {
            best = agreed;
            bestStart = start;
        }
    }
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

} // namespace quillane::judge
