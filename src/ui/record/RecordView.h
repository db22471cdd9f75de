#pragma once

#include "drill/Record.h"

#include <QDate>
#include <QString>

#include <array>

class QWidget;

// What the record window shows: the numbers and the names it draws them under. The window is
// a part of its own, loaded when it is first opened, so that the chart library is not loaded
// at every start; it takes everything it shows from here and calls nothing of the program.
namespace quillane {

// The verdicts in the order of the record's counts and of the window's columns.
inline constexpr std::array Verdicts
    = { judge::Verdict::Right, judge::Verdict::AccentSlip, judge::Verdict::Wrong };

struct RecordView {
    drill::RecordNumbers numbers;
    QDate today;
    std::array<QString, drill::GroupCount> groups; // the tenses, then the header fields
    std::array<QString, Verdicts.size()> verdicts; // 正解, アクセント違い, 不正解
};

// The part's one entry, by this name: makes the window (without a parent) from `view`.
inline constexpr const char *RecordWindowEntry = "quillane_record_window";
using RecordWindowMaker = QWidget *(*)(const RecordView &view);

// The window itself, which the entry makes.
QWidget *MakeRecordWindow(const RecordView &view);

} // namespace quillane
