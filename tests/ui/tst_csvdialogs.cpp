#include "FileFixtures.h"
#include "FrameFixture.h"

#include "csv/CsvMessages.h"
#include "state/Messages.h"
#include "ui/platform/MessagePrompts.h"

#include "ui/csv/ImportPreviewDialog.h"
#include "ui/csv/ImportPreviewModel.h"

#include <QColor>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>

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
        QString question;
        const auto answer = WhenShown<ImportPreviewDialog>(
            QStringLiteral("import-list"), [&question](ImportPreviewDialog *dialog) {
                question = dialog->findChild<QLabel *>()->text();
                dialog->accept();
            });
        g.named<QAction>(QStringLiteral("mnuFI"))->trigger();
        QCOMPARE(question, QStringLiteral("2500 件の活用形を追加します。よろしいですか？"));
        QCOMPARE(g.folder.bytes(), data);
        QCOMPARE(g.frame->statusBar()->currentMessage(),
            QStringLiteral("0 件を置き換え、2,500 件を追加しました（in.csv から）"));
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
        const auto answer = WhenShown<ImportPreviewDialog>(
            QStringLiteral("failed-import-list"), [](ImportPreviewDialog *dialog) { dialog->accept(); });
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

    // The list of changes an import opens before it writes: the ticked verbs counted in the
    // title, a box the table would empty marked, a verb unticked from the keyboard left out,
    // はい the default; then the status line says what was written.
    void importListsEveryChangeAndWritesTheTickedVerbs()
    {
        FrameFixture f(3);
        f.folder.write(
            "番号,不定法,直説法半過去 3\r\n2,v2f0,\r\n3,trois,v3f13\r\n,neuf,\r\n", QStringLiteral("in.csv"));
        const QByteArray before = f.folder.bytes();
        const auto choose = ChooseInDialog(QStringLiteral("import-dialog"), QStringLiteral("in.csv"));
        QString title;
        QString unticked;
        QStringList verb2;
        QColor mark;
        const auto watch = WhenShown<ImportPreviewDialog>(
            QStringLiteral("import-preview"), [&](ImportPreviewDialog *dialog) {
                title = dialog->windowTitle();
                const ImportPreviewModel *model = dialog->model();
                QCOMPARE(model->rowCount(), 6); // three verbs, a field each
                const QModelIndex verb = model->index(0, 0);
                for (int column = 0; column < ImportPreviewModel::ColumnCount; ++column)
                    verb2 << model->index(1, column).data().toString();
                mark = model->index(1, ImportPreviewModel::After).data(Qt::ForegroundRole).value<QColor>();
                QVERIFY(!model->flags(model->index(1, 0)).testFlag(Qt::ItemIsUserCheckable));
                QCOMPARE(verb.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
                dialog->view()->setFocus();
                QTest::keyClick(dialog->view(), Qt::Key_Space); // the first verb, 2
                QCOMPARE(verb.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
                unticked = dialog->windowTitle();
                QTest::keyClick(dialog->view(), Qt::Key_Return);
            });
        f.named<QAction>(QStringLiteral("mnuFI"))->trigger();
        QCOMPARE(title, QStringLiteral("置き換え 2 件・追加 1 件"));
        QCOMPARE(verb2,
            QStringList({ QString(), QString(), QStringLiteral("直説法半過去 3"), QStringLiteral("v2f13"),
                QStringLiteral("（空欄になります）") }));
        QVERIFY(mark.isValid());
        QCOMPARE(unticked, QStringLiteral("置き換え 1 件・追加 1 件"));
        QByteArray expected = before;
        expected.replace(2 * 1060, 20, QByteArray("trois").leftJustified(20, ' '));
        expected += QByteArray("neuf").leftJustified(1060, ' ');
        QCOMPARE(f.folder.bytes(), expected);
        QCOMPARE(f.frame->statusBar()->currentMessage(),
            QStringLiteral("1 件を置き換え、1 件を追加しました（in.csv から）"));
    }
};

QTEST_MAIN(TestCsvDialogs)
#include "tst_csvdialogs.moc"
