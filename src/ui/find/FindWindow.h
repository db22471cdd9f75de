#pragma once

#include "compound/CompoundFind.h"
#include "search/FormSearch.h"
#include "state/FormFinder.h"
#include "ui/frame/ChildWindow.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QTableView;

namespace quillane {

// The rows of the find window: one place the finder found each, a verb's places together, shown
// as the view paints it.
class FoundModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Number, Infinitive, Place, Text, Columns };

    // `compound`: the compound forms found, listed before the finder's rows.
    FoundModel(
        const FormFinder &finder, const std::vector<compound::CompoundFound> &compound, QObject *parent)
        : QAbstractTableModel(parent), finder_(finder), compound_(compound)
    {
    }

    // Around each replacement of the finder's rows.
    void beginSearch() { beginResetModel(); }
    void endSearch() { endResetModel(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const FormFinder &finder_;
    const std::vector<compound::CompoundFound> &compound_;
};

// Finds a verb by any of its forms: a text box and every place the finder found, searched at each
// keystroke off the window's thread and shown when they come. Enter or a double-click opens the
// current row's verb on the card, at its box.
class FindWindow : public QWidget, public ChildWindow, private search::RowsShown {
    Q_OBJECT
    Q_INTERFACES(quillane::ChildWindow)

public:
    // `open` opens a found record on the card at the found field; `putAway` hides the window.
    FindWindow(std::function<void(const search::Found &)> open, std::function<void()> putAway,
        QWidget *parent = nullptr);

    // Focus in the text box, its text selected.
    void focusQuery();
    // Searches again for the text in the box; the rows come when the search is over.
    void search();
    // Waits for the rows of the text in the box, if they have not come yet.
    void settle() { finder_.settle(); }
    bool searching() const { return finder_.busy(); }

    // The place on the current row, if there is one.
    std::optional<search::Found> currentFound() const;
    // The compound form on the current row, if it is one.
    const compound::CompoundFound *currentCompound() const;

    HelpTopic helpTopic() const override { return HelpTopic::Find; }
    // The form on the current row.
    QString spokenText() const override;
    // The text box, which keeps the keyboard.
    TextTarget *editTarget() override { return &queryTarget_; }

    QLineEdit *queryBox() const { return query_; }
    QTableView *results() const { return results_; }
    QLabel *status() const { return status_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void replacing() override;
    void replaced() override;
    void openCurrent();

    std::function<void(const search::Found &)> open_;
    std::function<void()> putAway_;
    QLineEdit *query_ = nullptr;
    LineEditTarget queryTarget_ { nullptr };
    QTableView *results_ = nullptr;
    QLabel *status_ = nullptr;
    // The compound forms the text is, found as it is typed and shown with the finder's next rows.
    compound::ParticipleIndex participles_;
    std::vector<compound::CompoundFound> compound_, nextCompound_;
    FoundModel model_;
    FormFinder finder_; // last: its search stops before the rest goes
};

} // namespace quillane
