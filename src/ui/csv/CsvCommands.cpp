#include "CsvCommands.h"

#include "ImportPreviewDialog.h"

#include "csv/CsvMessages.h"
#include "csv/CsvTransfer.h"
#include "state/Messages.h"
#include "ui/platform/StatusLine.h"

#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>

#include <memory>
#include <optional>
#include <utility>

namespace quillane {

namespace {

// Fewer records than this pass too quickly for a progress dialog to help.
constexpr int ProgressFrom = 2000;

const char16_t *const CsvFilter = u"CSV ファイル (*.csv);;すべてのファイル (*)";

// A modal progress dialog for a long pass; none for a short one.
class ProgressDialog : public csv::TransferProgress {
public:
    ProgressDialog(QWidget *parent, QString label) : parent_(parent), label_(std::move(label)) { }

    void begin(int total, bool cancellable) override
    {
        if (total < ProgressFrom)
            return;
        dialog_ = std::make_unique<QProgressDialog>(label_, QString(), 0, total, parent_);
        dialog_->setObjectName(QStringLiteral("csvProgress"));
        dialog_->setWindowTitle(QStringLiteral("Quillane"));
        dialog_->setWindowModality(Qt::WindowModal);
        if (cancellable)
            dialog_->setCancelButtonText(QStringLiteral("キャンセル"));
        else
            dialog_->setCancelButton(nullptr);
        dialog_->setMinimumDuration(0);
        dialog_->setValue(0);
    }

    bool advance(int done) override
    {
        if (!dialog_)
            return true;
        dialog_->setValue(done); // a modal dialog lets its events through here
        return !dialog_->wasCanceled();
    }

    void end() override { dialog_.reset(); }

private:
    QWidget *parent_;
    QString label_;
    std::unique_ptr<QProgressDialog> dialog_;
};

// Qt's own file dialog in the current folder; the chosen path, or nothing when cancelled.
QString ChooseFile(QWidget *parent, const QString &title, QFileDialog::AcceptMode mode, const QString &name)
{
    QFileDialog dialog(parent, title, QDir::current().filePath(name), QString::fromUtf16(CsvFilter));
    dialog.setObjectName(QStringLiteral("csvFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void ExportCsvCommand(QWidget *parent)
{
    const QString path = ChooseFile(
        parent, QStringLiteral("CSV に書き出す"), QFileDialog::AcceptSave, csv::messages::ExportFileName());
    if (path.isEmpty())
        return;
    ProgressDialog progress(parent, QStringLiteral("CSV ファイルに書き出しています..."));
    if (const std::optional<int> written = csv::ExportCsv(path, progress))
        ShowOnStatusLine(parent, messages::Written(*written, path));
}

void ImportCsvCommand(QWidget *parent)
{
    const QString path = ChooseFile(parent, QStringLiteral("CSV から読み込む"), QFileDialog::AcceptOpen, {});
    if (path.isEmpty())
        return;
    // One text for the whole import: the rows may replace records as well as add them.
    ProgressDialog progress(parent, QStringLiteral("CSV ファイルから読み込んでいます..."));
    ImportPreviewWindow preview(parent);
    if (const std::optional<csv::Imported> imported = csv::ImportCsv(path, progress, preview))
        ShowOnStatusLine(parent, csv::messages::Imported(imported->replaced, imported->added, path));
}

} // namespace quillane
