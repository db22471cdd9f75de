#pragma once

#include "Memory.h"

#include "state/Settings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// What the learner has answered so far, one line per form, and when each form comes back. Each
// form keeps the memory model's stability and difficulty and the day of its last answer; it is
// due when the chance of recalling it has fallen to the retention the learner asked for. A miss
// makes it due the same day, so that the next drill of the day asks it first; a right answer
// before it is due changes nothing, so that answering one range again and again in a day earns
// nothing.
namespace quillane::drill {

// The field numbers a drill keeps progress for: the record's own fields 0..52, then the
// compound tenses made from them, 53 + 6 × tense + person (tense 0..7, person 0..5).
inline constexpr int LastFormField = 100;

// One number for a form, in the order of the records, then the fields, and back.
constexpr int FormKey(int record, int field)
{
    return record * (LastFormField + 1) + field;
}
constexpr int RecordOfKey(int key)
{
    return key / (LastFormField + 1);
}
constexpr int FieldOfKey(int key)
{
    return key % (LastFormField + 1);
}

// The retention the learner may ask for, in percent.
inline constexpr int LeastRetention = 80;
inline constexpr int MostRetention = 97;
inline constexpr int DefaultRetention = settings::DrillRetention.fallback;

// One form ever answered.
struct ProgressLine {
    int record;
    int field; // 0..LastFormField
    double stability; // days until recall falls to 90 %
    double difficulty; // 1..10
    QDate last; // the day of the last answer
    QDate due; // the day it comes back as scheduled at that answer; the last day itself after a miss
    int lapses; // the answers Again in all
    QByteArray form; // the stored form the line was made for, padding removed, in UTF-8

    int key() const { return FormKey(record, field); }
    // Missed at its last answer: due from that day until it is answered right.
    bool missed() const { return due <= last; }
};

// When forms come back: the memory model's weights and the retention asked for. One rule for
// every count and every choice of questions.
class Schedule {
public:
    // `siblings`: a new form's first difficulty comes from the same field in other verbs.
    explicit Schedule(int retentionPercent = DefaultRetention,
        const Parameters &weights = DefaultParameters(), bool siblings = true);

    double retention() const { return retention_; }
    const Parameters &weights() const { return weights_; }
    bool siblings() const { return siblings_; }

    // The whole days from an answer until a form of `stability` is due: at least one.
    int daysUntilDue(double stability) const;
    // The day the form of `line` is due now: the day of a miss until it is answered right, else
    // the day its recall falls to the retention. A change of the retention moves it.
    QDate dueDay(const ProgressLine &line) const;
    // How far recall has fallen on `today`: larger for a smaller chance of recall, and largest
    // for a form missed and not yet answered right. Orders the forms without the curve's cost.
    double forgetting(const ProgressLine &line, QDate today) const;

private:
    double retention_;
    Parameters weights_;
    double daysPerStability_; // the interval is the stability times this
    bool siblings_;
};

// What an answer did to its form's line.
struct AnswerEffect {
    bool changed = false; // the line was made or changed: the file is to be saved
    int lapses = 0; // the form's answers Again in all, this one included
};

class Progress {
public:
    // The first line of the progress file; the lines follow in record, then field order.
    static const QByteArray FirstLine;
    // The first line of the older file whose lines held a box (1..5) and a due day.
    static const QByteArray FirstLineVersion1;

    // Reads the file's text; nothing when it is not one this program wrote (another format, a
    // damaged line, the same form twice). An older file is read and converted.
    static std::optional<Progress> parse(QByteArrayView text);
    QByteArray text() const;

    // True when parse() converted an older file.
    bool converted() const { return converted_; }

    // Lines by record, then field.
    const std::vector<ProgressLine> &lines() const { return lines_; }

    // The line of field `field` of record `record`, when there is one.
    const ProgressLine *find(int record, int field) const;
    // The line when the form was answered as it reads now (letter case and accents included):
    // a form whose text changed since starts over.
    const ProgressLine *current(int record, int field, QStringView form) const;

    // Records an answer of `grade` on `today`: the form's line is made or replaced.
    AnswerEffect answer(
        int record, int field, QStringView form, Grade grade, QDate today, const Schedule &schedule);

private:
    std::vector<ProgressLine> lines_;
    bool converted_ = false;
};

// Whether `line` was made for the stored form `form` as it reads now.
bool SameForm(const ProgressLine &line, QStringView form);

} // namespace quillane::drill
