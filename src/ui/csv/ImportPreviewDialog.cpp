#include "ImportPreviewDialog.h"

#include "ImportPreviewModel.h"

#include "csv/CsvMessages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace quillane {

namespace {

// Widths of the columns in characters of the view's font: a number, three fields of 20 units
// and the longest box name, "直説法単純未来 6" in full-width characters.
constexpr int NumberChars = 8;
constexpr int FormChars = 22;
constexpr int BoxChars = 18;

} // namespace

ImportPreviewDialog::ImportPreviewDialog(
    const QString &question, const csv::ImportPlan &plan, QWidget *parent)
    : QDialog(parent), model_(new ImportPreviewModel(plan, this)), view_(new QTreeView(this))
{
    setObjectName(QStringLiteral("importPreview"));
    auto *label = new QLabel(question, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);

    view_->setObjectName(QStringLiteral("importChanges"));
    // Every row is one line high: the view lays out tens of thousands of rows without measuring
    // each.
    view_->setUniformRowHeights(true);
    view_->setRootIsDecorated(false);
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->header()->setStretchLastSection(true);
    const int unit = view_->fontMetrics().horizontalAdvance(u'M');
    const int wide = view_->fontMetrics().horizontalAdvance(u'番');
    view_->setColumnWidth(ImportPreviewModel::Number, NumberChars * unit);
    view_->setColumnWidth(ImportPreviewModel::Infinitive, FormChars * unit * 2 / 3);
    view_->setColumnWidth(ImportPreviewModel::Box, BoxChars * wide / 2);
    view_->setColumnWidth(ImportPreviewModel::Now, FormChars * unit * 2 / 3);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
    QPushButton *yes = buttons->button(QDialogButtonBox::Yes);
    yes->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(view_, 1);
    layout->addWidget(buttons);

    connect(model_, &ImportPreviewModel::ticksChanged, this, &ImportPreviewDialog::showCounts);
    showCounts();
    resize(unit * 70, unit * 40);
    view_->setCurrentIndex(model_->index(0, 0));
    yes->setFocus();
}

const std::vector<bool> &ImportPreviewDialog::ticks() const
{
    return model_->ticks();
}

void ImportPreviewDialog::showCounts()
{
    setWindowTitle(csv::messages::PreviewTitle(model_->tickedReplaced(), model_->tickedAdded()));
}

QString ImportPreviewDialog::spokenText() const
{
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid())
        return {};
    const int column
        = model_->isVerbRow(current.row()) ? ImportPreviewModel::Infinitive : ImportPreviewModel::After;
    return model_->index(current.row(), column).data().toString();
}

std::optional<std::vector<bool>> ImportPreviewWindow::choose(
    const QString &question, const csv::ImportPlan &plan)
{
    ImportPreviewDialog dialog(question, plan, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.ticks();
}

} // namespace quillane
