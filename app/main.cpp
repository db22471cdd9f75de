#include "ui/frame/MainFrame.h"
#include "ui/platform/DisplayGuard.h"
#include "ui/platform/Translations.h"

#include <QApplication>

#include <csignal>
#include <optional>

int main(int argc, char *argv[])
{
    // A write past the file size limit must fail with EFBIG, which the file layer reports,
    // rather than kill the process with the user's typing.
    std::signal(SIGXFSZ, SIG_IGN);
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
