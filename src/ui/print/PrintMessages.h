#pragma once

#include <QString>

// The texts of printing and of the PDF, Japanese as the user reads them.
namespace quillane::print::messages {

QString ChoosePdfScope(); // which verbs go into the PDF
QString ThisVerb(); // "この活用形"
QString AllVerbs(); // "全件"
QString ExportPdfTitle(); // the save dialog's title
QString PdfFilter(); // the save dialog's file type
QString WritingPdf(); // the progress of a PDF
QString Printing(); // the progress of a print
QString CannotPrint();
QString CompoundTenses(); // "複合時制も印刷する"
QString CompoundTensesTab(); // the print dialog's tab of that choice

} // namespace quillane::print::messages
