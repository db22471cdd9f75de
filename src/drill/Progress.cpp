/*
 * Holds the learner's progress in memory and turns it into the file's text and back. The lines
 * stay sorted by key() with no key twice: parse() establishes this, answer() preserves it, and the
 * binary searches in find() and answer() rely on it. An answer looks up the form's present place,
 * lets AfterAnswer() work out the next one, and changes the line only if the two differ. Saving is
 * the caller's task, through text().
 */
#include "Progress.h"

#include "TextFields.h"

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QUtf8StringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace quillane::drill {

namespace {

using text::Day;
using text::Number;
using text::PutNumber;

std::optional<ProgressLine> ParseLine(QByteArrayView line)
{
    std::array<QByteArrayView, 5> parts;
    qsizetype from = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The last part runs to the end of the line, so a surplus tab lands in the form and is
        // refused below.
        const qsizetype tab = i + 1 < parts.size() ? line.indexOf('\t', from) : line.size();
        if (tab < 0)
            return std::nullopt;
        parts[i] = line.sliced(from, tab - from);
        from = tab + 1;
    }
    // The widths 5, 2 and 1 are the ones text() reserves room for.
    const auto record = Number(parts[0], 5);
    const auto field = Number(parts[1], 2);
    const auto box = Number(parts[2], 1);
    const QDate due = Day(parts[3]);
    const QByteArrayView form = parts[4];
    // Later code leans on these ranges: key() is unique only while field is below FieldCount, and
    // CountRecord() uses box - 1 as an index.
    if (!record || *record < 1 || *record > MaxRecords || !field || *field >= FieldCount || !box
        || *box < FirstBox || *box > LastBox || !due.isValid() || form.isEmpty() || form.contains('\t')
        || !QUtf8StringView(form).isValidUtf8())
        return std::nullopt;
    return ProgressLine { *record, *field, *box, due, form.toByteArray() };
}

} // namespace

int DaysInBox(int box)
{
    // The clamp keeps the shift between 0 and 4: box 3 gives 1 << 2 = 4 days, and a box of 9
    // counts as 5, giving 16.
    return 1 << (std::clamp(box, FirstBox, LastBox) - 1);
}

BoxAndDue AfterAnswer(std::optional<BoxAndDue> before, bool right, QDate today)
{
    if (!right)
        return { FirstBox, today };
    // A form due today is not held back here, so one missed and then answered right on the same
    // day moves up to box 2.
    if (before && before->due > today)
        return *before;
    // A new form answered right goes to box 2, due in 2 days; one in box 5 stays there and is due
    // 16 days on.
    const int now = std::min((before ? before->box : FirstBox) + 1, LastBox);
    return { now, today.addDays(DaysInBox(now)) };
}

int ProgressLine::key() const
{
    // With 53 fields, record 2 and field 3 give 109; dividing by FieldCount gives back 2, with
    // remainder 3.
    return record * FieldCount + field;
}

const QByteArray Progress::FirstLine = QByteArrayLiteral("# quillane drill 1");

std::optional<Progress> Progress::parse(QByteArrayView text)
{
    Progress progress;
    qsizetype at = 0;
    bool first = true;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size(); // the last line may end without a line feed
        const QByteArrayView line = text.sliced(at, end - at);
        at = end + 1;
        if (first) {
            if (line != FirstLine)
                return std::nullopt;
            first = false;
            continue;
        }
        // A blank line fails here too, and one bad line refuses the whole text. The line feed that
        // ends the file adds no blank line, because the loop stops at the end of the text.
        std::optional<ProgressLine> parsed = ParseLine(line);
        if (!parsed)
            return std::nullopt;
        progress.lines_.push_back(std::move(*parsed));
    }
    if (first)
        return std::nullopt; // an empty file is no progress file
    // The lines are written in order; one put in order by hand is taken as well.
    const auto byKey = [](const ProgressLine &a, const ProgressLine &b) { return a.key() < b.key(); };
    if (!std::is_sorted(progress.lines_.begin(), progress.lines_.end(), byKey))
        std::stable_sort(progress.lines_.begin(), progress.lines_.end(), byKey);
    // Comparing neighbours finds every repeated key only because the lines are sorted by now.
    const auto twice = std::adjacent_find(progress.lines_.begin(), progress.lines_.end(),
        [](const ProgressLine &a, const ProgressLine &b) { return a.key() == b.key(); });
    if (twice != progress.lines_.end())
        return std::nullopt;
    return progress;
}

QByteArray Progress::text() const
{
    // Written straight into one buffer: the whole file is written again after every answer.
    constexpr qsizetype MostPerLine = 5 + 1 + 2 + 1 + 1 + 1 + 10 + 1 + 1; // all but the form
    // An upper bound, since the writes below check no limit: a form of 6 bytes reserves 23 + 6 =
    // 29. Record, field and box must fit their 5, 2 and 1 digits.
    qsizetype size = FirstLine.size() + 1;
    for (const ProgressLine &line : lines_)
        size += MostPerLine + line.form.size();
    QByteArray out(size, Qt::Uninitialized);
    char *at = std::copy(FirstLine.begin(), FirstLine.end(), out.data());
    *at++ = '\n';
    for (const ProgressLine &line : lines_) {
        at = PutNumber(at, line.record);
        *at++ = '\t';
        at = PutNumber(at, line.field);
        *at++ = '\t';
        at = PutNumber(at, line.box);
        *at++ = '\t';
        at = text::PutDay(at, line.due);
        *at++ = '\t';
        at = std::copy(line.form.begin(), line.form.end(), at);
        *at++ = '\n';
    }
    // Shorter numbers leave unwritten bytes at the end, which must not reach the file.
    out.truncate(at - out.data());
    return out;
}

const ProgressLine *Progress::find(int record, int field) const
{
    const int key = record * FieldCount + field;
    const auto at = std::lower_bound(
        lines_.begin(), lines_.end(), key, [](const ProgressLine &line, int k) { return line.key() < k; });
    // The pointer leads into lines_, so it must not be kept across a call to answer().
    return at != lines_.end() && at->key() == key ? &*at : nullptr;
}

std::optional<BoxAndDue> Progress::placeOf(int record, int field, QStringView form) const
{
    const ProgressLine *line = find(record, field);
    if (!line || QAnyStringView::compare(QUtf8StringView(line->form), form) != 0)
        return std::nullopt;
    return BoxAndDue { line->box, line->due };
}

bool Progress::answer(int record, int field, QStringView form, bool right, QDate today)
{
    const std::optional<BoxAndDue> before = placeOf(record, field, form);
    const BoxAndDue next = AfterAnswer(before, right, today);
    // Nothing changes for a right answer before the due day, or for another miss of a form already
    // in box 1 and due today.
    if (before && before->box == next.box && before->due == next.due)
        return false;
    ProgressLine made { record, field, next.box, next.due, form.toUtf8() };
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), made.key(),
        [](const ProgressLine &line, int k) { return line.key() < k; });
    // A line made for an older reading of the form has the same key, so it is replaced rather than
    // joined by a second one.
    if (at != lines_.end() && at->key() == made.key())
        *at = std::move(made);
    else
        lines_.insert(at, std::move(made));
    return true;
}

} // namespace quillane::drill
