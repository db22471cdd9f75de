#include "Progress.h"

#include "Fit.h"
#include "TextFields.h"

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QUtf8StringView>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace quillane::drill {

namespace {

using text::Day;
using text::Decimal;
using text::Number;
using text::PutDecimal;
using text::PutNumber;

// The days between the boxes of the older file: box n came back after 2^(n-1) days.
constexpr int OldLastBox = 5;

template <std::size_t N> std::optional<std::array<QByteArrayView, N>> Split(QByteArrayView line)
{
    std::array<QByteArrayView, N> parts;
    qsizetype from = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const qsizetype tab = i + 1 < parts.size() ? line.indexOf('\t', from) : line.size();
        if (tab < 0)
            return std::nullopt;
        parts[i] = line.sliced(from, tab - from);
        from = tab + 1;
    }
    return parts;
}

bool GoodForm(QByteArrayView form)
{
    return !form.isEmpty() && !form.contains('\t') && QUtf8StringView(form).isValidUtf8();
}

std::optional<int> Record(QByteArrayView text)
{
    const auto record = Number(text, 5);
    return record && *record >= 1 && *record <= MaxRecords ? record : std::nullopt;
}

std::optional<int> Field(QByteArrayView text)
{
    const auto field = Number(text, 3);
    return field && *field <= LastFormField ? field : std::nullopt;
}

// The last day read in a column: the lines of a file share few days, and a day's text is
// turned into a date once for a run of them.
struct DayReader {
    std::array<char, 10> text {};
    QDate day;

    QDate operator()(QByteArrayView read)
    {
        if (read.size() != static_cast<qsizetype>(text.size()))
            return {};
        if (!day.isValid() || !std::equal(read.begin(), read.end(), text.begin())) {
            day = Day(read);
            std::copy(read.begin(), read.end(), text.begin());
        }
        return day;
    }
};

// The same for writing: a day's text is made once for a run of lines with that day.
struct DayWriter {
    QDate day;
    std::array<char, 10> text {};

    char *operator()(char *out, QDate write)
    {
        if (write != day) {
            day = write;
            text::PutDay(text.data(), write);
        }
        return std::copy(text.begin(), text.end(), out);
    }
};

std::optional<ProgressLine> ParseLine(QByteArrayView line, DayReader &lastDays, DayReader &dueDays)
{
    const auto parts = Split<8>(line);
    if (!parts)
        return std::nullopt;
    const auto record = Record((*parts)[0]);
    const auto field = Field((*parts)[1]);
    const auto stability = Decimal((*parts)[2], 5);
    const auto difficulty = Decimal((*parts)[3], 2);
    const QDate last = lastDays((*parts)[4]);
    const QDate due = dueDays((*parts)[5]);
    const auto lapses = Number((*parts)[6], 5);
    const QByteArrayView form = (*parts)[7];
    if (!record || !field || !stability || *stability < MinStability || *stability > MaxStability
        || !difficulty || *difficulty < MinDifficulty || *difficulty > MaxDifficulty || !last.isValid()
        || !due.isValid() || due < last || !lapses || !GoodForm(form))
        return std::nullopt;
    return ProgressLine { *record, *field, *stability, *difficulty, last, due, *lapses, form.toByteArray() };
}

// A line of the older file: record, field, box, due day, form. A form in box n had been
// answered right n - 1 times in a row and came back after 2^(n-1) days; it is taken as that
// many days of stability, answered that long before its due day. Box 1 held the forms just
// missed: they stay due from their day until answered right.
std::optional<ProgressLine> ParseVersion1Line(QByteArrayView line)
{
    const auto parts = Split<5>(line);
    if (!parts)
        return std::nullopt;
    const auto record = Record((*parts)[0]);
    const auto field = Field((*parts)[1]);
    const auto box = Number((*parts)[2], 1);
    const QDate due = Day((*parts)[3]);
    const QByteArrayView form = (*parts)[4];
    if (!record || !field || !box || *box < 1 || *box > OldLastBox || !due.isValid() || !GoodForm(form))
        return std::nullopt;
    const Parameters w = DefaultParameters();
    const int interval = 1 << (*box - 1);
    const bool missed = *box == 1;
    return ProgressLine { *record, *field, static_cast<double>(interval),
        InitialDifficulty(missed ? Grade::Again : Grade::Good, w), missed ? due : due.addDays(-interval), due,
        0, form.toByteArray() };
}

} // namespace

Schedule::Schedule(int retentionPercent, const Parameters &weights, bool siblings)
    : retention_(std::clamp(retentionPercent, LeastRetention, MostRetention) / 100.0), weights_(weights),
      daysPerStability_(Interval(1.0, retention_, weights_)), siblings_(siblings)
{
}

int Schedule::daysUntilDue(double stability) const
{
    const double days = std::round(std::max(stability, MinStability) * daysPerStability_);
    return static_cast<int>(std::clamp(days, 1.0, MaxStability));
}

QDate Schedule::dueDay(const ProgressLine &line) const
{
    return line.missed() ? line.last : line.last.addDays(daysUntilDue(line.stability));
}

double Schedule::forgetting(const ProgressLine &line, QDate today) const
{
    if (line.missed())
        return std::numeric_limits<double>::infinity();
    // Recall falls as the days since the answer grow against the stability, whatever the weights.
    const auto days = static_cast<double>(std::max<qint64>(line.last.daysTo(today), 0));
    return days / std::max(line.stability, MinStability);
}

const QByteArray Progress::FirstLine = QByteArrayLiteral("# quillane drill 2");
const QByteArray Progress::FirstLineVersion1 = QByteArrayLiteral("# quillane drill 1");

std::optional<Progress> Progress::parse(QByteArrayView text)
{
    Progress progress;
    DayReader lastDays;
    DayReader dueDays;
    qsizetype at = 0;
    bool first = true;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size(); // the last line may end without a line feed
        const QByteArrayView line = text.sliced(at, end - at);
        at = end + 1;
        if (first) {
            if (line == FirstLineVersion1)
                progress.converted_ = true;
            else if (line != FirstLine)
                return std::nullopt;
            first = false;
            continue;
        }
        std::optional<ProgressLine> parsed
            = progress.converted_ ? ParseVersion1Line(line) : ParseLine(line, lastDays, dueDays);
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
    const auto twice = std::adjacent_find(progress.lines_.begin(), progress.lines_.end(),
        [](const ProgressLine &a, const ProgressLine &b) { return a.key() == b.key(); });
    if (twice != progress.lines_.end())
        return std::nullopt;
    return progress;
}

QByteArray Progress::text() const
{
    // Written straight into one buffer: the whole file is written again after every answer.
    constexpr qsizetype MostPerLine = 5 + 1 + 3 + 1 + text::DecimalLength(5) + 1 + text::DecimalLength(2) + 1
        + 10 + 1 + 10 + 1 + 5 + 1 + 1; // all but the form
    qsizetype size = FirstLine.size() + 1;
    for (const ProgressLine &line : lines_)
        size += MostPerLine + line.form.size();
    QByteArray out(size, Qt::Uninitialized);
    char *at = std::copy(FirstLine.begin(), FirstLine.end(), out.data());
    *at++ = '\n';
    DayWriter lastDays;
    DayWriter dueDays;
    for (const ProgressLine &line : lines_) {
        at = PutNumber(at, line.record);
        *at++ = '\t';
        at = PutNumber(at, line.field);
        *at++ = '\t';
        at = PutDecimal(at, line.stability);
        *at++ = '\t';
        at = PutDecimal(at, line.difficulty);
        *at++ = '\t';
        at = lastDays(at, line.last);
        *at++ = '\t';
        at = dueDays(at, line.due);
        *at++ = '\t';
        at = PutNumber(at, line.lapses);
        *at++ = '\t';
        at = std::copy(line.form.begin(), line.form.end(), at);
        *at++ = '\n';
    }
    out.truncate(at - out.data());
    return out;
}

const ProgressLine *Progress::find(int record, int field) const
{
    const int key = FormKey(record, field);
    const auto at = std::lower_bound(
        lines_.begin(), lines_.end(), key, [](const ProgressLine &line, int k) { return line.key() < k; });
    return at != lines_.end() && at->key() == key ? &*at : nullptr;
}

bool SameForm(const ProgressLine &line, QStringView form)
{
    return QAnyStringView::compare(QUtf8StringView(line.form), form) == 0;
}

const ProgressLine *Progress::current(int record, int field, QStringView form) const
{
    const ProgressLine *line = find(record, field);
    return line && SameForm(*line, form) ? line : nullptr;
}

AnswerEffect Progress::answer(
    int record, int field, QStringView form, Grade grade, QDate today, const Schedule &schedule)
{
    const ProgressLine *before = current(record, field, form);
    const bool again = grade == Grade::Again;
    if (before && !again && schedule.dueDay(*before) > today)
        return { false, before->lapses };
    const Parameters &w = schedule.weights();
    MemoryState<double> state {};
    if (before) {
        const auto elapsed = static_cast<double>(std::max<qint64>(before->last.daysTo(today), 0));
        state = NextState(MemoryState<double> { before->stability, before->difficulty }, elapsed, grade, w);
    } else {
        state = FirstState(grade, w);
        if (schedule.siblings())
            state.difficulty = SiblingDifficulty::Of(lines_, record).firstDifficulty(field, grade, w);
    }
    const int lapses = (before ? before->lapses : 0) + (again ? 1 : 0);
    ProgressLine made { record, field, state.stability, state.difficulty, today,
        again ? today : today.addDays(schedule.daysUntilDue(state.stability)), lapses, form.toUtf8() };
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), made.key(),
        [](const ProgressLine &line, int k) { return line.key() < k; });
    if (at != lines_.end() && at->key() == made.key())
        *at = std::move(made);
    else
        lines_.insert(at, std::move(made));
    return { true, lapses };
}

} // namespace quillane::drill
