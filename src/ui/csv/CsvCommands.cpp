#include "CsvCommands.h"

#include "ImportPreviewDialog.h"

#include "csv/CsvMessages.h"
#include "csv/CsvTransfer.h"
#include "state/Messages.h"
#include "ui/platform/FrenchTyping.h"
#include "ui/platform/ProgressWindow.h"
#include "ui/platform/StatusLine.h"
#include "ui/reference/ReferenceLibrary.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace quillane {

namespace {

// Fewer records than this pass too quickly for a progress dialog to help.
constexpr int ProgressFrom = 2000;

// The transfer's progress in the commands' progress dialog, none for a short pass.
class CsvProgress : public csv::TransferProgress {
public:
    CsvProgress(QWidget *parent, QString label) : window_(parent), label_(std::move(label)) { }

    void begin(int total, bool cancellable) override
    {
        if (total >= ProgressFrom)
            window_.start(
                { label_, total, cancellable, std::chrono::milliseconds(0), QStringLiteral("csvProgress") });
    }

    bool advance(int done) override { return window_.advance(done); }

    void end() override { window_.close(); }

private:
    ProgressWindow window_;
    QString label_;
};

// Qt's own file dialog in the current folder; the chosen path, or nothing when cancelled.
QString ChooseFile(QWidget *parent, const QString &title, QFileDialog::AcceptMode mode, const QString &name)
{
    QFileDialog dialog(parent, title, QDir::current().filePath(name), csv::messages::FileFilter());
    dialog.setObjectName(QStringLiteral("csvFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(QStringLiteral("csv"));
    TypeFrenchIn(dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void ExportCsvCommand(QWidget *parent)
{
    const QString path = ChooseFile(
        parent, csv::messages::ExportTitle(), QFileDialog::AcceptSave, csv::messages::ExportFileName());
    if (path.isEmpty())
        return;
    CsvProgress progress(parent, csv::messages::Exporting());
    if (const std::optional<int> written = csv::ExportCsv(path, progress))
        ShowOnStatusLine(parent, messages::Written(*written, path));
}

void ImportCsvCommand(QWidget *parent)
{
    const QString path = ChooseFile(parent, csv::messages::ImportTitle(), QFileDialog::AcceptOpen, {});
    if (path.isEmpty())
        return;
    // The preview compares the forms the import replaces with the reference, where it is
    // installed: the import goes on once it has loaded.
    reference::Loader::instance().whenSettled(
        parent, [parent, path](const reference::Conjugator *conjugator) {
            // One text for the whole import: the rows may replace records as well as add them.
            CsvProgress progress(parent, csv::messages::Importing());
            ImportPreviewWindow preview(parent, conjugator);
            if (const std::optional<csv::Imported> imported = csv::ImportCsv(path, progress, preview))
                ShowOnStatusLine(parent, csv::messages::Imported(imported->replaced, imported->added, path));
        });
}

} // namespace quillane
