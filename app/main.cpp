#include "ui/frame/MainFrame.h"
#include "ui/platform/Translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillane"));
    QApplication::setDesktopFileName(QStringLiteral(QUILLANE_APP_ID));
    quillane::InstallJapaneseTranslations(app);
    quillane::MainFrame frame;
    if (!frame.load())
        return 1;
    frame.show();
    return QApplication::exec();
}
