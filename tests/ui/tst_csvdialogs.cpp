#include "FrameFixture.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTimer>

#include <functional>

using namespace quillane;

namespace {

// Runs `step` on the first modal window of type T once it is shown, while the command that
// opened it waits; a screenshot goes to $QUILLANE_SCREENSHOTS when set.
template <typename T> void WhenShown(const QString &shot, std::function<void(T *)> step)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, shot, step] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *found = qobject_cast<T *>(window);
            if (!found || !found->isVisible())
                continue;
            timer->stop();
            timer->deleteLater();
            const QString folder = qEnvironmentVariable("QUILLANE_SCREENSHOTS");
            if (!folder.isEmpty())
                found->grab().save(folder + u'/' + shot + QStringLiteral(".png"));
            step(found);
            return;
        }
    });
    timer->start();
}

// Answers the file dialog with `name` in the current folder.
void ChooseInDialog(const QString &shot, const QString &name, QString *proposed = nullptr)
{
    WhenShown<QFileDialog>(shot, [name, proposed](QFileDialog *dialog) {
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        if (proposed)
            *proposed = dialog->selectedFiles().value(0);
        dialog->selectFile(name);
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
    });
}

} // namespace

class TestCsvDialogs : public QObject {
    Q_OBJECT

private slots:
    void fileMenuOffersBothBeforeExit()
    {
        FrameFixture f(1);
        QStringList texts;
        for (QAction *item : f.named<QMenu>(QStringLiteral("mnuF"))->actions())
            texts << item->text();
        QCOMPARE(texts,
            (QStringList { QStringLiteral("CSV に書き出す(&E)..."), QStringLiteral("CSV から読み込む(&I)..."),
                QString(), QStringLiteral("終了(&X)") }));
    }

    // Out through the menu with a progress dialog, and back into an empty folder.
    void exportAndImportThroughTheMenu()
    {
        QByteArray data;
        QByteArray csv;
        {
            FrameFixture f(2500);
            data = f.folder.bytes();
            QString proposed;
            ChooseInDialog(QStringLiteral("export-dialog"), QStringLiteral("table.csv"), &proposed);
            bool progressShown = false;
            WhenShown<QProgressDialog>(QStringLiteral("export-progress"),
                [&progressShown](QProgressDialog *) { progressShown = true; });
            f.named<QAction>(QStringLiteral("mnuFE"))->trigger();
            QCOMPARE(proposed, f.folder.path(QStringLiteral("fra_verb.csv")));
            QVERIFY(progressShown);
            csv = f.folder.bytes(QStringLiteral("table.csv"));
            QCOMPARE(csv.count("\r\n"), 2501);
        }

        FrameFixture g(0);
        g.folder.write(csv, QStringLiteral("in.csv"));
        ChooseInDialog(QStringLiteral("import-dialog"), QStringLiteral("in.csv"));
        g.frame->prompts().queueAnswer(true);
        g.named<QAction>(QStringLiteral("mnuFI"))->trigger();
        QCOMPARE(g.shown().last(), QStringLiteral("2500 件の活用形を追加します"));
        QCOMPARE(g.folder.bytes(), data);
        QCOMPARE(g.grid()->model()->rowCount(), 2501); // the records and the new-entry row
        QCOMPARE(g.bar()->maximum(), 2500);
        QCOMPARE(g.current(), 1);
        QCOMPARE(g.box(0)->text(), Padded(QStringLiteral("v1f0")));
        if (!qEnvironmentVariable("QUILLANE_SCREENSHOTS").isEmpty())
            g.frame->grab().save(
                qEnvironmentVariable("QUILLANE_SCREENSHOTS") + QStringLiteral("/imported.png"));
    }
};

QTEST_MAIN(TestCsvDialogs)
#include "tst_csvdialogs.moc"
