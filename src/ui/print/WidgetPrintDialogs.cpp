#include "WidgetPrintDialogs.h"

#include "PrintCommands.h"
#include "PrintMessages.h"

#include "ui/platform/FrenchTyping.h"
#include "ui/platform/ProgressWindow.h"
#include "ui/platform/StatusLine.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

#include <chrono>
#include <memory>
#include <optional>

namespace quillane {

namespace {

// The folder both commands offer first: the data file's, the current folder.
QString InDataFolder(const QString &name)
{
    return QDir::current().filePath(name);
}

// A job's pages in the commands' progress dialog, with its cancel button. Quick jobs finish
// without it; a long one shows it at once.
class PrintProgress : public PageProgress {
public:
    PrintProgress(QWidget *parent, const QString &label, int total) : window_(parent)
    {
        window_.start({ label, total, true, std::chrono::milliseconds(400), QString() });
    }

    bool pageDone(int done, int) override { return window_.advance(done); }

    void hide() override { window_.close(); }

private:
    ProgressWindow window_;
};

} // namespace

std::optional<PrintScope> WidgetPrintDialogs::askPdfScope()
{
    // Two radio buttons, so that the arrow keys move between them and Enter takes the choice.
    QDialog dialog(parent_);
    dialog.setObjectName(QStringLiteral("dlgPdfScope"));
    dialog.setWindowTitle(print::messages::ExportPdfTitle());
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(print::messages::ChoosePdfScope(), &dialog));
    auto *thisVerb = new QRadioButton(print::messages::ThisVerb(), &dialog);
    auto *allVerbs = new QRadioButton(print::messages::AllVerbs(), &dialog);
    thisVerb->setChecked(true);
    layout->addWidget(thisVerb);
    layout->addWidget(allVerbs);
    auto *compound = new QCheckBox(print::messages::CompoundTenses(), &dialog);
    compound->setObjectName(QStringLiteral("chkCompoundTenses"));
    layout->addWidget(compound);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    thisVerb->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    compoundTenses_ = compound->isChecked();
    return allVerbs->isChecked() ? PrintScope::AllVerbs : PrintScope::ThisVerb;
}

QString WidgetPrintDialogs::askPdfPath(const QString &proposed)
{
    // Qt's own dialog, whatever the desktop, in the folder of the data file.
    QFileDialog dialog(
        parent_, print::messages::ExportPdfTitle(), InDataFolder(proposed), print::messages::PdfFilter());
    dialog.setObjectName(QStringLiteral("dlgExportPdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposed);
    TypeFrenchIn(dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

bool WidgetPrintDialogs::askPrinter(QPrinter &printer, int count, const QString &proposed)
{
    QPrintDialog dialog(&printer, parent_);
    // Qt's dialog offers a file in the home folder unless the current folder lies under it; its
    // file box is set to the PDF export's choice instead. Setting the printer's output file would
    // also choose the file over a printer.
    if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"))) {
        file->setText(InDataFolder(proposed));
        TypeFrenchIn(file);
    }
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
        | QAbstractPrintDialog::PrintCurrentPage | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, count);
    dialog.setPrintRange(QAbstractPrintDialog::CurrentPage);
    // The choice of the compound tenses, on a tab of its own beside the printer's.
    auto *options = new QWidget;
    options->setWindowTitle(print::messages::CompoundTensesTab());
    auto *optionsLayout = new QVBoxLayout(options);
    auto *compound = new QCheckBox(print::messages::CompoundTenses(), options);
    compound->setObjectName(QStringLiteral("chkCompoundTenses"));
    optionsLayout->addWidget(compound);
    optionsLayout->addStretch();
    dialog.setOptionTabs({ options });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    compoundTenses_ = compound->isChecked();
    return true;
}

std::unique_ptr<PageProgress> WidgetPrintDialogs::progress(const QString &label, int total)
{
    return std::make_unique<PrintProgress>(parent_, label, total);
}

void WidgetPrintDialogs::showDone(const QString &text)
{
    ShowOnStatusLine(parent_, text);
}

} // namespace quillane
