#include "ui/frame/MainFrame.h"
#include "ui/platform/DisplayGuard.h"
#include "ui/platform/Translations.h"

#include <QApplication>

#include <optional>

int main(int argc, char *argv[])
{
    std::optional<QApplication> app;
    {
        quillane::DisplayGuard guard; // no display: one line on standard error, exit status 1
        app.emplace(argc, argv);
    }
    QApplication::setApplicationName(QStringLiteral("Quillane"));
    QApplication::setDesktopFileName(QStringLiteral(QUILLANE_APP_ID));
    quillane::InstallJapaneseTranslations(*app);
    quillane::MainFrame frame;
    if (!frame.load())
        return 1;
    frame.show();
    return QApplication::exec();
}
