#pragma once

#include "csv/ImportPreview.h"
#include "ui/frame/ChildWindow.h"

#include <QDialog>

#include <memory>
#include <vector>

class QLabel;
class QTreeView;

namespace quillane {

namespace reference {
class Conjugator;
}

class ImportPreviewModel;

// The question an import asks before it writes: every change it would make, grouped by verb,
// each verb with its tick, the counts of the ticked ones in the question and the title. はい (the
// default) writes the ticked verbs, いいえ and Escape nothing.
class ImportPreviewDialog : public QDialog, public ChildWindow {
    Q_OBJECT
    Q_INTERFACES(quillane::ChildWindow)

public:
    explicit ImportPreviewDialog(const csv::ImportPlan &plan, QWidget *parent = nullptr);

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
    QLabel *question_;
};

// The import's question as that dialog over `parent`, the reference asked through the check's
// own comparison when it is installed.
class ImportPreviewWindow : public csv::ImportPreview {
public:
    // `conjugator`: the reference the forms replaced are compared with; none: not compared.
    ImportPreviewWindow(QWidget *parent, const reference::Conjugator *conjugator);
    ~ImportPreviewWindow() override;
    ImportPreviewWindow(const ImportPreviewWindow &) = delete;
    ImportPreviewWindow &operator=(const ImportPreviewWindow &) = delete;

    const csv::ReferenceForms *reference() override;
    std::optional<std::vector<bool>> choose(const csv::ImportPlan &plan) override;

private:
    QWidget *parent_;
    std::unique_ptr<csv::ReferenceForms> reference_;
};

} // namespace quillane
