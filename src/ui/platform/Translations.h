#pragma once

class QCoreApplication;

namespace quillane {

// Qt's own texts (the boxes' context menu, the Yes and No buttons, the file and print dialogs...)
// in Japanese like the rest, and Japanese dates, numbers and sizes in them, whatever language
// the environment names.
void InstallJapaneseTranslations(QCoreApplication &app);

} // namespace quillane
