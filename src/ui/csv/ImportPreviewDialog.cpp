/*
 * Asks the user which of an import's planned changes to write, and hands the answer back. choose()
 * runs the dialog over a plan; the dialog's model holds the ticks, and a changed tick comes back
 * through showCounts() to refresh the question and the title. Accepting returns the ticks, and
 * closing the dialog in another way returns nothing. The window also offers the import a check of
 * forms against the conjugator it was given. Plan and conjugator are held by reference, so both
 * must outlive the objects made from them.
 */
#include "ImportPreviewDialog.h"

#include "ImportPreviewModel.h"

#include "csv/CsvMessages.h"
#include "csv/ImportPlan.h"
#include "reference/Check.h"
#include "ui/reference/ReferenceLibrary.h"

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

// The reference's word on a form, as its check compares: the last verb's conjugation kept, as
// an import asks of one verb's fields in turn.
class CheckedForms : public csv::ReferenceForms {
public:
    explicit CheckedForms(const reference::Conjugator &conjugator) : lastVerb_(conjugator) { }

    bool marksDifferent(QStringView infinitive, int field, QStringView form) const override
    {
        return reference::ReferenceWhereDifferent(lastVerb_, infinitive, field, form).has_value();
    }

private:
    // The conjugator behind the check, asked again only for another verb.
    class LastVerb : public reference::Conjugator {
    public:
        explicit LastVerb(const reference::Conjugator &conjugator) : conjugator_(conjugator) { }
        std::optional<reference::Conjugation> conjugate(
            QStringView infinitive, bool withPronouns) const override
        {
            // asked_ covers the first call: without it an empty infinitive without pronouns would
            // equal the initial members and get an answer nobody was asked for. A nullopt answer
            // is kept as well, so the verb's other fields do not ask again.
            if (!asked_ || infinitive != infinitive_ || withPronouns != withPronouns_) {
                conjugation_ = conjugator_.conjugate(infinitive, withPronouns);
                // Kept as a QString of its own, because the characters behind the caller's view
                // may be gone when the next call compares them.
                infinitive_ = infinitive.toString();
                withPronouns_ = withPronouns;
                asked_ = true;
            }
            return conjugation_;
        }

    private:
        const reference::Conjugator &conjugator_;
        // conjugate() is const, so what it remembers has to be mutable.
        mutable bool asked_ = false;
        mutable QString infinitive_;
        mutable bool withPronouns_ = false;
        mutable std::optional<reference::Conjugation> conjugation_;
    };

    LastVerb lastVerb_;
};

} // namespace

ImportPreviewDialog::ImportPreviewDialog(const csv::ImportPlan &plan, QWidget *parent)
    : QDialog(parent), model_(new ImportPreviewModel(plan, this)), view_(new QTreeView(this)),
      question_(new QLabel(this))
{
    setObjectName(QStringLiteral("importPreview"));
    question_->setTextFormat(Qt::PlainText);
    question_->setWordWrap(true);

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
    // Widths are set after the model, which gives the header its columns. Multiplying before
    // dividing keeps whole pixels exact: with a unit of 9, 22 * 9 * 2 / 3 gives 132. After gets no
    // width, as the last section stretches.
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
    layout->addWidget(question_);
    layout->addWidget(view_, 1);
    layout->addWidget(buttons);

    connect(model_, &ImportPreviewModel::ticksChanged, this, &ImportPreviewDialog::showCounts);
    // The signal comes only when a tick changes, so the first counts are filled in here.
    showCounts();
    resize(unit * 70, unit * 40);
    // For a plan without writes this index is invalid and no row becomes current; spokenText()
    // checks for that.
    view_->setCurrentIndex(model_->index(0, 0));
    yes->setFocus();
}

const std::vector<bool> &ImportPreviewDialog::ticks() const
{
    return model_->ticks();
}

void ImportPreviewDialog::showCounts()
{
    const int replaced = model_->tickedReplaced();
    const int added = model_->tickedAdded();
    question_->setText(csv::messages::ConfirmImport(replaced, added, model_->plan().unchanged));
    setWindowTitle(csv::messages::PreviewTitle(replaced, added));
}

QString ImportPreviewDialog::spokenText() const
{
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid())
        return {};
    // A field's row leaves Infinitive blank and a verb's row has only its notes under After, so
    // each kind reads the column with its form. A form taken away reads as its placeholder.
    const int column
        = model_->isVerbRow(current.row()) ? ImportPreviewModel::Infinitive : ImportPreviewModel::After;
    return model_->index(current.row(), column).data().toString();
}

ImportPreviewWindow::ImportPreviewWindow(QWidget *parent, const reference::Conjugator *conjugator)
    : parent_(parent), reference_(conjugator ? std::make_unique<CheckedForms>(*conjugator) : nullptr)
{
}

// unique_ptr deletes a ReferenceForms here, where the type is complete.
ImportPreviewWindow::~ImportPreviewWindow() = default;

const csv::ReferenceForms *ImportPreviewWindow::reference()
{
    // Null when there was no conjugator. The object stays owned by this window.
    return reference_.get();
}

std::optional<std::vector<bool>> ImportPreviewWindow::choose(const csv::ImportPlan &plan)
{
    ImportPreviewDialog dialog(plan, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The ticks live in the dialog's model, so they are copied into the result before the dialog
    // goes.
    return dialog.ticks();
}

} // namespace quillane
