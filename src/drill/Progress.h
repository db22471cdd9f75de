#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// What the learner has answered so far, one line per form, and the Leitner boxes that decide
// when a form comes back: a right answer to a form that is due moves it up a box and further
// away, a slip or a wrong answer brings it back to the first box, due the same day.
namespace quillane::drill {

inline constexpr int FirstBox = 1;
inline constexpr int LastBox = 5;

// Days until a form in `box` comes back: 1, 2, 4, 8, 16.
int DaysInBox(int box);

struct BoxAndDue {
    int box;
    QDate due;
};

// Where a form goes after an answer on `today`. `before` is where it was, or nothing for a form
// never answered (or answered when it read otherwise), which starts in the first box. A miss
// brings it back the same day, so that the next drill of the day asks it first; a right answer
// before the form is due leaves it where it was, so that answering one range again and again in
// a day does not climb the boxes.
BoxAndDue AfterAnswer(std::optional<BoxAndDue> before, bool right, QDate today);

// One form ever answered.
struct ProgressLine {
    int record;
    int field; // 0..52 in file order
    int box;
    QDate due;
    QByteArray form; // the stored form the line was made for, padding removed, in UTF-8

    int key() const;
};

class Progress {
public:
    // The text of the progress file: its first line, then the lines in record, then field order.
    static const QByteArray FirstLine;

    // Reads the file's text; nothing when it is not one this program wrote (another format, a
    // damaged line, the same form twice).
    static std::optional<Progress> parse(QByteArrayView text);
    QByteArray text() const;

    // Lines by record, then field.
    const std::vector<ProgressLine> &lines() const { return lines_; }

    // The line of field `field` of record `record`, when there is one.
    const ProgressLine *find(int record, int field) const;

    // The box a form is in and its due day, when it was answered before as `form` reads now
    // (letter case and accents included): a form whose text changed since starts over.
    std::optional<BoxAndDue> placeOf(int record, int field, QStringView form) const;

    // Records an answer on `today`: the form's line is made or replaced. False when the line
    // stays as it was.
    bool answer(int record, int field, QStringView form, bool right, QDate today);

private:
    std::vector<ProgressLine> lines_;
};

} // namespace quillane::drill
