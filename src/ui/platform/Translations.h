#pragma once

class QCoreApplication;

namespace quillane {

// Qt's own texts (the boxes' context menu, the Yes and No buttons...) in Japanese, like the rest.
void InstallJapaneseTranslations(QCoreApplication &app);

} // namespace quillane
