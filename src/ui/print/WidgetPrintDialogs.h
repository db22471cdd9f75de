#pragma once

#include "PrintCommands.h"
#include "VerbDocument.h"

#include <memory>
#include <optional>

class QWidget;

namespace quillane {

// The print commands' questions as dialogs over `parent`: a small dialog for the choice of
// verbs, Qt's own save dialog (the same on every desktop), the print dialog and a progress
// dialog with its cancel button.
class WidgetPrintDialogs : public PrintDialogs {
public:
    explicit WidgetPrintDialogs(QWidget *parent) : parent_(parent) { }

    std::optional<PrintScope> askPdfScope() override;
    QString askPdfPath(const QString &proposed) override;
    bool askPrinter(QPrinter &printer, int count, const QString &proposed) override;
    std::unique_ptr<PageProgress> progress(const QString &label, int total) override;
    void showDone(const QString &text) override;
    bool compoundTenses() const override { return compoundTenses_; }

private:
    QWidget *parent_;
    bool compoundTenses_ = false;
};

} // namespace quillane
