#include "FileFixtures.h"
#include "FrameFixture.h"

#include "csv/CsvMessages.h"
#include "state/Messages.h"
#include "ui/platform/MessagePrompts.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>

#include <memory>

#include <functional>

using namespace quillane;

namespace {

// Runs `step` on the first modal window of type T once it is shown, while the command that
// opened it waits; a screenshot goes to $QUILLANE_SCREENSHOTS when set.
// The watch ends with the returned timer, so a step never outlives what it refers to.
template <typename T>
[[nodiscard]] std::unique_ptr<QTimer> WhenShown(const QString &shot, std::function<void(T *)> step)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer *watch = timer.get();
    QObject::connect(watch, &QTimer::timeout, [watch, shot, step] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *found = qobject_cast<T *>(window);
            if (!found || !found->isVisible())
                continue;
            watch->stop();
            const QString folder = qEnvironmentVariable("QUILLANE_SCREENSHOTS");
            if (!folder.isEmpty())
                found->grab().save(folder + u'/' + shot + QStringLiteral(".png"));
            step(found);
            return;
        }
    });
    timer->start();
    return timer;
}

// Answers the file dialog with `name` in the current folder. The dialog's view of the folder
// loads in the background and can take back a choice made before it is done, so the answer is
// given again at each tick until the dialog is gone.
[[nodiscard]] std::unique_ptr<QTimer> ChooseInDialog(
    const QString &shot, const QString &name, QString *proposed = nullptr)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, [shot, name, proposed, seen = false]() mutable {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            if (!seen) {
                seen = true;
                QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
                if (proposed)
                    *proposed = dialog->selectedFiles().value(0);
                const QString folder = qEnvironmentVariable("QUILLANE_SCREENSHOTS");
                if (!folder.isEmpty())
                    dialog->grab().save(folder + u'/' + shot + QStringLiteral(".png"));
            }
            // Typed as a user would, into the file name box.
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(name);
            QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
            return;
        }
    });
    timer->start();
    return timer;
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
                QStringLiteral("印刷(&P)..."), QStringLiteral("PDF に書き出す(&D)..."), QString(),
                QStringLiteral("終了(&X)") }));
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
            const auto choose
                = ChooseInDialog(QStringLiteral("export-dialog"), QStringLiteral("table.csv"), &proposed);
            bool progressShown = false;
            const auto watch = WhenShown<QProgressDialog>(QStringLiteral("export-progress"),
                [&progressShown](QProgressDialog *) { progressShown = true; });
            f.named<QAction>(QStringLiteral("mnuFE"))->trigger();
            QCOMPARE(proposed, f.folder.path(QStringLiteral("fra_verb.csv")));
            QVERIFY(progressShown);
            csv = f.folder.bytes(QStringLiteral("table.csv"));
            QCOMPARE(csv.count("\r\n"), 2501);
            QCOMPARE(f.frame->statusBar()->currentMessage(),
                QStringLiteral("2,500 件を table.csv に書き出しました"));
        }

        FrameFixture g(0);
        g.folder.write(csv, QStringLiteral("in.csv"));
        const auto choose = ChooseInDialog(QStringLiteral("import-dialog"), QStringLiteral("in.csv"));
        g.prompts.queueAnswer(true);
        g.named<QAction>(QStringLiteral("mnuFI"))->trigger();
        QCOMPARE(g.shown().last(), QStringLiteral("2500 件の活用形を追加します。よろしいですか？"));
        QCOMPARE(g.folder.bytes(), data);
        QCOMPARE(g.grid()->model()->rowCount(), 2501); // the records and the new-entry row
        QCOMPARE(g.bar()->maximum(), 2500);
        QCOMPARE(g.current(), 1);
        QCOMPARE(g.box(0)->text(), QStringLiteral("v1f0"));
        if (!qEnvironmentVariable("QUILLANE_SCREENSHOTS").isEmpty())
            g.frame->grab().save(
                qEnvironmentVariable("QUILLANE_SCREENSHOTS") + QStringLiteral("/imported.png"));
    }

    // An import of 2,000 rows or more whose write fails: its progress has no button, so it is
    // gone before the message comes, which the user can then answer. A dialog not yet shown
    // counts: the message box's own event loop would bring it up over the box.
    void aFailedLongImportsMessageIsNotUnderItsProgress()
    {
        FrameFixture f(1);
        QByteArray csv = "不定法\r\n";
        for (int row = 1; row <= 2500; ++row)
            csv += "r" + QByteArray::number(row) + "\r\n";
        f.folder.write(csv, QStringLiteral("in.csv"));
        const auto choose = ChooseInDialog(QStringLiteral("failed-import-dialog"), QStringLiteral("in.csv"));
        f.prompts.queueAnswer(true);
        QStringList progressUnder;
        f.prompts.whenInformed([&progressUnder](const QString &text) {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (qobject_cast<QProgressDialog *>(window))
                    progressUnder << text;
            }
        });
        {
            FileSizeLimit full(1024 * 1024);
            f.named<QAction>(QStringLiteral("mnuFI"))->trigger();
        }
        QVERIFY(f.shown().last().startsWith(
            QStringLiteral("データファイル「fra_verb.dat」に CSV の活用形を書き込めません。")));
        QCOMPARE(progressUnder, QStringList());
        QCOMPARE(f.folder.bytes().size(), 1060);
    }

    // Names and values read as the characters they are: a folder named as markup is neither
    // drawn bold nor made to load the image it names, and the box still answers Return.
    void messagesShowNamesAsPlainText()
    {
        FrameFixture f(1);
        const QString path = f.folder.path(QStringLiteral("<b>bold</b><img src=\"x.png\">/<u>pipe.csv"));
        const QString text = csv::messages::CannotWriteCsv(path, messages::WriteFailed(QStringLiteral("x")));
        QString label;
        Qt::TextFormat format = Qt::AutoText;
        const auto watch = WhenShown<QMessageBox>(QStringLiteral("markup-message"), [&](QMessageBox *box) {
            auto *shown = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(shown);
            label = shown->text();
            format = shown->textFormat();
            QTest::keyClick(box, Qt::Key_Return);
        });
        MessagePrompts(f.frame.get()).inform(text);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(label, text);
        QVERIFY(label.contains(QStringLiteral("「") + path + QStringLiteral("」")));
    }
};

QTEST_MAIN(TestCsvDialogs)
#include "tst_csvdialogs.moc"
