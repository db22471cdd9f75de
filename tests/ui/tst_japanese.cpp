/*
 * Runs the Japanese translation set-up once for the whole program, then checks what it changes:
 * Qt's own strings and default locale, the file dialog's list, and the print dialog. The later
 * tests rely on initTestCase having installed the translations on the one application object.
 */
#include "FrameFixture.h"

#include "ui/platform/Translations.h"
#include "ui/print/WidgetPrintDialogs.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>

using namespace quillane;

class TestJapanese : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("LANG", "en_US.UTF-8"); // what the environment names must not matter
        InstallJapaneseTranslations(*qApp);
    }

    void qtsOwnTextsAndFormats()
    {
        QCOMPARE(QLocale().language(), QLocale::Japanese);
        // One that Qt's translation has, and ones that it lacks and the program supplies.
        QCOMPARE(QCoreApplication::translate("QPrintSettingsOutput", "Current Page"),
            QStringLiteral("現在のページ"));
        QCOMPARE(QCoreApplication::translate("QPrintSettingsOutput", "Pages"), QStringLiteral("ページ指定"));
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Invalid Pages Definition"),
            QStringLiteral("ページの指定が正しくありません"));
    }

    void everyFileDialogListsInJapanese()
    {
        QFileDialog dialog;
        // Asks for Qt's own widget dialog. The test gives it no delegate, so the name found below
        // shows that one was attached from outside by the time the dialog was shown.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QCOMPARE(dialog.itemDelegate()->objectName(), QStringLiteral("japaneseFileColumns"));
    }

    void thePrintDialogOffersTheDataFilesFolderInJapanese()
    {
        FrameFixture f(1);
        QString offered;
        QString pages;
        // askPrinter blocks while its dialog is open, so the inspection is queued first and runs
        // from the dialog's own event loop. Without the reject at its end, the call would never
        // return.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                offered = file->text();
            for (auto *choice : dialog->findChildren<QRadioButton *>()) {
                if (choice->objectName() == QStringLiteral("pagesRadioButton"))
                    pages = choice->text();
            }
            dialog->reject();
        });
        QPrinter printer;
        WidgetPrintDialogs dialogs(f.frame.get());
        QVERIFY(!dialogs.askPrinter(printer, 1, QStringLiteral("v1f0.pdf")));
        QCOMPARE(offered, f.folder.path(QStringLiteral("v1f0.pdf")));
        QCOMPARE(pages, QStringLiteral("ページ指定"));
    }
};

QTEST_MAIN(TestJapanese)
#include "tst_japanese.moc"
