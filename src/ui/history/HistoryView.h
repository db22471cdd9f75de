#pragma once

#include "drill/History.h"

#include <QDate>
#include <QString>
#include <QtPlugin>

#include <array>
#include <functional>
#include <vector>

class QWidget;

// What the history window shows: the numbers and the names it draws them under. The window is
// a part of its own, loaded when it is first opened, so that the chart library is not loaded
// at every start; it takes everything it shows from here and calls nothing of the program.
namespace quillane {

struct HistoryView {
    drill::HistoryNumbers numbers;
    QDate today;
    std::array<QString, drill::GroupCount> groups; // the tenses, then the header fields
    std::array<QString, judge::Verdicts.size()> verdicts; // 正解, アクセント違い, 不正解
    std::vector<QString> leechPlaces; // the name of each 苦手 form's box: "直説法単純過去 4（nous）"
    // The 苦手 list's buttons: the form's box on the card, and the verb against the reference.
    std::function<void(int record, int field)> openOnCard;
    std::function<void(int record, int field)> checkVerb;
};

// The module's one interface: makes the window (without a parent) from `view`.
class HistoryWindowMaker {
public:
    virtual ~HistoryWindowMaker() = default;
    virtual QWidget *make(const HistoryView &view) = 0;
};

// The window itself, which the entry makes.
QWidget *MakeHistoryWindow(const HistoryView &view);

} // namespace quillane

#define QUILLANE_HISTORY_MODULE_IID "org.quillane.HistoryWindowMaker/1"
Q_DECLARE_INTERFACE(quillane::HistoryWindowMaker, QUILLANE_HISTORY_MODULE_IID)
