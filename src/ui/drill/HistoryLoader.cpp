#include "HistoryLoader.h"

#include "classroom/ClassroomMessages.h"
#include "drill/DrillMessages.h"
#include "drill/History.h"
#include "judge/JudgeMessages.h"
#include "state/Views.h"
#include "ui/frame/WindowPlacement.h"
#include "ui/history/HistoryView.h"
#include "ui/platform/Modules.h"

#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstddef>

namespace quillane {

namespace {

const QString SubWindowName = QStringLiteral("frmRecordWindow");

// The module that draws the charts, loaded the first time.
HistoryWindowMaker *LoadMaker(QString &failure)
{
    return LoadModule<HistoryWindowMaker>(QStringLiteral("libquillane_history.so"), failure);
}

} // namespace

void CloseHistoryWindow(QMdiArea *area)
{
    for (QMdiSubWindow *open : area->subWindowList()) {
        if (open->objectName() == SubWindowName)
            open->close();
    }
}

void ShowHistoryWindow(QMdiArea *area, Prompts &prompts, const LeechActions &actions)
{
    QString failure;
    HistoryWindowMaker *maker = LoadMaker(failure);
    if (!maker) {
        prompts.inform(drill::messages::HistoryPartMissing(failure));
        return;
    }
    HistoryView view;
    view.today = QDate::currentDate();
    view.numbers = drill::ReadHistory(view.today);
    for (int group = 0; group < drill::GroupCount; ++group)
        view.groups.at(static_cast<std::size_t>(group)) = drill::messages::GroupName(group);
    for (const judge::Verdict verdict : judge::Verdicts)
        view.verdicts.at(static_cast<std::size_t>(verdict)) = judge::messages::VerdictText(verdict);
    for (const drill::Leech &leech : view.numbers.leeches)
        view.leechPlaces.push_back(drill::messages::QuestionName(leech.field));
    view.openOnCard = actions.openOnCard;
    view.checkVerb = actions.checkVerb;

    // The numbers are those of this moment: an open history window gives way to the new one.
    CloseHistoryWindow(area);
    QWidget *window = maker->make(view);
    window->setWindowTitle(classroom::messages::WithLearner(drill::messages::HistoryTitle()));
    QMdiSubWindow *sub = AddChildWindow(
        area, window, SubWindowName, TitleButtons::MinimizeMaximize, ChildLife::DeletedOnClose);
    // The charts and their tables side by side take the whole room there is.
    sub->setGeometry(QRect(QPoint(0, 0), area->viewport()->size()));
    sub->showNormal();
    area->setActiveSubWindow(sub);
}

} // namespace quillane
