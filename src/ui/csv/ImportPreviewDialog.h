#pragma once

#include "csv/ImportPreview.h"
#include "ui/frame/ChildWindow.h"

#include <QDialog>

#include <vector>

class QTreeView;

namespace quillane {

class ImportPreviewModel;

// The question an import asks before it writes: every change it would make, grouped by verb,
// each verb with its tick, the counts of the ticked ones in the title. はい (the default) writes
// the ticked verbs, いいえ and Escape nothing.
class ImportPreviewDialog : public QDialog, public ChildWindow {
    Q_OBJECT
    Q_INTERFACES(quillane::ChildWindow)

public:
    ImportPreviewDialog(const QString &question, const csv::ImportPlan &plan, QWidget *parent = nullptr);

    const std::vector<bool> &ticks() const;
    QTreeView *view() const { return view_; }
    ImportPreviewModel *model() const { return model_; }

    HelpTopic helpTopic() const override { return HelpTopic::Csv; }
    // The current row's infinitive, or the form its change would store.
    QString spokenText() const override;

private:
    void showCounts();

    ImportPreviewModel *model_;
    QTreeView *view_;
};

// The import's question as that dialog over `parent`.
class ImportPreviewWindow : public csv::ImportPreview {
public:
    explicit ImportPreviewWindow(QWidget *parent) : parent_(parent) { }
    std::optional<std::vector<bool>> choose(const QString &question, const csv::ImportPlan &plan) override;

private:
    QWidget *parent_;
};

} // namespace quillane
