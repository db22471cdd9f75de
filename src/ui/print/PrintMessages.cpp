/*
 * Hands out the fixed Japanese wording for printing and PDF export, one function a text, as string
 * data laid out at compile time.
 */
#include "PrintMessages.h"

namespace quillane::print::messages {

QString ChoosePdfScope()
{
    return QStringLiteral("PDF に書き出す活用表を選んでください");
}

QString ThisVerb()
{
    return QStringLiteral("この活用形");
}

QString AllVerbs()
{
    return QStringLiteral("全件");
}

QString ExportPdfTitle()
{
    return QStringLiteral("PDF に書き出す");
}

QString PdfFilter()
{
    // Qt's file dialogs filter by the pattern in the brackets, so it must survive any rewording.
    return QStringLiteral("PDF ファイル (*.pdf)");
}

QString WritingPdf()
{
    return QStringLiteral("活用表を PDF に書き出しています...");
}

QString Printing()
{
    return QStringLiteral("活用表を印刷しています...");
}

QString CannotPrint()
{
    return QStringLiteral("印刷できません。プリンターの設定を確認してください。");
}

QString CompoundTenses()
{
    return QStringLiteral("複合時制も印刷する");
}

QString CompoundTensesTab()
{
    return QStringLiteral("複合時制");
}

} // namespace quillane::print::messages
