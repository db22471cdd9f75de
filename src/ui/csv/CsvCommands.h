#pragma once

class QWidget;

namespace quillane {

// The File menu's CSV commands: a file dialog, then the transfer with a progress dialog over
// `parent`. The file dialogs are Qt's own, so they look and behave the same on every desktop.
void ExportCsvCommand(QWidget *parent);
void ImportCsvCommand(QWidget *parent);

} // namespace quillane
