#include "FileFixtures.h"
#include "FrameFixture.h"
#include "SkipWithout.h"
#include "csv/CsvMessages.h"
#include "state/Messages.h"
#include "ui/csv/ImportPreviewDialog.h"
#include "ui/csv/ImportPreviewModel.h"
#include "ui/reference/ReferenceLibrary.h"
#include "ui/platform/MessagePrompts.h"
#include "ui/reference/ReferenceLibrary.h"

#include <QColor>
#include <QDialog>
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
#include <utility>

using namespace quillane;

namespace {

// Checks made inside a dialog's callbacks, while the command that opened the dialog waits on it.
// A failed QVERIFY there would only return from the callback and leave the modal dialog waiting
// for an answer that never comes; a failed check here is written down and the dialog rejected,
// so the command returns and the test reads the list.
class CallbackChecks {
public:
    // `ok`; when not, `what` is noted and `dialog` rejected.
    bool pass(bool ok, const char *what, QDialog *dialog)
    {
        if (!ok) {
            failures_ << QString::fromUtf8(what);
            dialog->reject();
        }
        return ok;
    }
    QString failures() const { return failures_.join(QStringLiteral("; ")); }
    bool none() const { return failures_.isEmpty(); }

private:
    QStringList failures_;
};

// Inside a callback on `dialog`: returns from it when `cond` does not hold.
#define CALLBACK_VERIFY(checks, dialog, cond)                                                                \
    do {                                                                                                     \
        if (!(checks).pass(static_cast<bool>(cond), #cond, dialog))                                          \
            return;                                                                                          \
    } while (false)

// ファイル › CSV から読み込む, through to its end: the import goes on once the reference it
// compares the replaced forms with has loaded.
void ImportThroughTheMenu(const FrameFixture &f)
{
    f.named<QAction>(QStringLiteral("mnuFI"))->trigger();
    QTRY_VERIFY(!quillane::reference::Loader::instance().loading());
}

// After the command: the callbacks' failures fail the test.
#define VERIFY_CALLBACKS(checks) QVERIFY2((checks).none(), qPrintable((checks).failures()))

void Screenshot(QWidget *window, const QString &shot)
{
    const QString folder = qEnvironmentVariable("QUILLANE_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(folder + u'/' + shot + QStringLiteral(".png"));
}

// Runs `step` on the first window of type T shown while it lives, once that window takes its
// events: a modal dialog inside its own loop, a progress dialog at its next step. The window is
// caught by its show event, not looked for now and then, so one up for a moment is not missed.
// `shown` is set at the show itself, whether or not the window lives to take an event.
template <typename T> class WhenShown : public QObject {
public:
    WhenShown(QString shot, std::function<void(T *)> step, bool *shown = nullptr)
        : shot_(std::move(shot)), step_(std::move(step)), shown_(shown)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<T *>(watched);
        if (event->type() != QEvent::Show || !window || !window->isWindow())
            return false;
        qApp->removeEventFilter(this);
        if (shown_)
            *shown_ = true;
        // Posted to the window: it runs inside the window's loop, and not at all once it is gone.
        QMetaObject::invokeMethod(
            window,
            [window, shot = shot_, step = step_] {
                Screenshot(window, shot);
                step(window);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QString shot_;
    std::function<void(T *)> step_;
    bool *shown_;
};

// Answers the file dialog with `name` in the current folder. The dialog's view of the folder
// loads in the background and can take back a choice made before it is done, so the answer is
// given again at each tick until the dialog is gone.
[[nodiscard]] std::unique_ptr<QTimer> ChooseInDialog(
    CallbackChecks &checks, const QString &shot, const QString &name, QString *proposed = nullptr)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, [&checks, shot, name, proposed, seen = false]() mutable {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            if (!seen) {
                seen = true;
                CALLBACK_VERIFY(checks, dialog, dialog->testOption(QFileDialog::DontUseNativeDialog));
                if (proposed)
                    *proposed = dialog->selectedFiles().value(0);
                Screenshot(dialog, shot);
            }
            // Typed as a user would, into the file name box.
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            CALLBACK_VERIFY(checks, dialog, edit);
            edit->setText(name);
            CALLBACK_VERIFY(checks, dialog, QMetaObject::invokeMethod(dialog, "accept"));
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
    // An import waits for the reference, which names the forms it would put back: loaded once
    // here, every import below goes on at once.
    void initTestCase()
    {
        if (!reference::Available())
            return;
        reference::Loader::instance().load();
        QTRY_VERIFY_WITH_TIMEOUT(reference::LoadedReference(), 20000);
    }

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
            CallbackChecks checks;
            QString proposed;
            const auto choose = ChooseInDialog(
                checks, QStringLiteral("export-dialog"), QStringLiteral("table.csv"), &proposed);
            bool progressShown = false;
            const WhenShown<QProgressDialog> watch(
                QStringLiteral("export-progress"), [](QProgressDialog *) {}, &progressShown);
            f.named<QAction>(QStringLiteral("mnuFE"))->trigger();
            VERIFY_CALLBACKS(checks);
            QCOMPARE(proposed, f.folder.path(QStringLiteral("fra_verb.csv")));
            QVERIFY(progressShown);
            csv = f.folder.bytes(QStringLiteral("table.csv"));
            QCOMPARE(csv.count("\r\n"), 2501);
            QCOMPARE(f.frame->statusBar()->currentMessage(),
                QStringLiteral("2,500 件を table.csv に書き出しました"));
        }

        FrameFixture g(0);
        g.folder.write(csv, QStringLiteral("in.csv"));
        CallbackChecks checks;
        const auto choose = ChooseInDialog(checks, QStringLiteral("import-dialog"), QStringLiteral("in.csv"));
        QString question;
        const WhenShown<ImportPreviewDialog> answer(
            QStringLiteral("import-list"), [&checks, &question](ImportPreviewDialog *dialog) {
                const auto *label = dialog->findChild<QLabel *>();
                CALLBACK_VERIFY(checks, dialog, label);
                question = label->text();
                dialog->accept();
            });
        ImportThroughTheMenu(g);
        VERIFY_CALLBACKS(checks);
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
        CallbackChecks checks;
        const auto choose
            = ChooseInDialog(checks, QStringLiteral("failed-import-dialog"), QStringLiteral("in.csv"));
        const WhenShown<ImportPreviewDialog> answer(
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
            ImportThroughTheMenu(f);
        }
        VERIFY_CALLBACKS(checks);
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
        CallbackChecks checks;
        const WhenShown<QMessageBox> watch(QStringLiteral("markup-message"), [&](QMessageBox *box) {
            auto *shown = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            CALLBACK_VERIFY(checks, box, shown);
            label = shown->text();
            format = shown->textFormat();
            QTest::keyClick(box, Qt::Key_Return);
        });
        MessagePrompts(f.frame.get()).inform(text);
        VERIFY_CALLBACKS(checks);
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
        CallbackChecks checks;
        const auto choose = ChooseInDialog(checks, QStringLiteral("import-dialog"), QStringLiteral("in.csv"));
        QString title;
        QString unticked;
        QStringList questions;
        QStringList verb2;
        QColor mark;
        const WhenShown<ImportPreviewDialog> watch(
            QStringLiteral("import-preview"), [&](ImportPreviewDialog *dialog) {
                title = dialog->windowTitle();
                const auto question = [dialog] { return dialog->findChild<QLabel *>()->text(); };
                questions << question();
                const ImportPreviewModel *model = dialog->model();
                CALLBACK_VERIFY(checks, dialog, model->rowCount() == 6); // three verbs, a field each
                const QModelIndex verb = model->index(0, 0);
                for (int column = 0; column < ImportPreviewModel::ColumnCount; ++column)
                    verb2 << model->index(1, column).data().toString();
                mark = model->index(1, ImportPreviewModel::After).data(Qt::ForegroundRole).value<QColor>();
                CALLBACK_VERIFY(
                    checks, dialog, !model->flags(model->index(1, 0)).testFlag(Qt::ItemIsUserCheckable));
                CALLBACK_VERIFY(
                    checks, dialog, verb.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked);
                dialog->view()->setFocus();
                QTest::keyClick(dialog->view(), Qt::Key_Space); // the first verb, 2
                CALLBACK_VERIFY(
                    checks, dialog, verb.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Unchecked);
                unticked = dialog->windowTitle();
                questions << question();
                QTest::keyClick(dialog->view(), Qt::Key_Return);
            });
        ImportThroughTheMenu(f);
        VERIFY_CALLBACKS(checks);
        QCOMPARE(title, QStringLiteral("置き換え 2 件・追加 1 件"));
        QCOMPARE(verb2,
            QStringList({ QString(), QString(), QStringLiteral("直説法半過去 3"), QStringLiteral("v2f13"),
                QStringLiteral("（空欄になります）") }));
        QVERIFY(mark.isValid());
        QCOMPARE(unticked, QStringLiteral("置き換え 1 件・追加 1 件"));
        QCOMPARE(questions,
            QStringList({ QStringLiteral("既存の活用形 2 件を置き換え、1 件を追加します。よろしいですか？"),
                QStringLiteral("既存の活用形 1 件を置き換え、1 件を追加します。よろしいですか？") }));
        QByteArray expected = before;
        expected.replace(2 * 1060, 20, QByteArray("trois").leftJustified(20, ' '));
        expected += QByteArray("neuf").leftJustified(1060, ' ');
        QCOMPARE(f.folder.bytes(), expected);
        QCOMPARE(f.frame->statusBar()->currentMessage(),
            QStringLiteral("1 件を置き換え、1 件を追加しました（in.csv から）"));
    }

    // An older table over a form corrected since, and a verb the table holds added again
    // without a number: both are marked and start unticked, the counts leave them out, and はい
    // writes the rest alone.
    void correctionsPutBackAndVerbsAddedAgainStartUnticked()
    {
        if (!reference::Available())
            SKIP_WITHOUT("the reference conjugator");
        QByteArray data = FileOfRecords(3);
        data.replace(0, 20, QByteArray("\xEAtre").leftJustified(20, ' '));
        data.replace(44 * 20, 20, QByteArray("f\xFBmes").leftJustified(20, ' '));
        FrameFixture f(data, true);
        f.folder.write(
            "番号,不定法,直説法単純過去 4\r\n1,être,fumes\r\n,v2f0,\r\n,neuf,\r\n", QStringLiteral("in.csv"));
        CallbackChecks checks;
        const auto choose = ChooseInDialog(checks, QStringLiteral("import-dialog"), QStringLiteral("in.csv"));
        QString title;
        QString question;
        QStringList notes;
        QList<Qt::CheckState> ticks;
        QList<QColor> marks;
        QString reverted;
        const WhenShown<ImportPreviewDialog> watch(
            QStringLiteral("import-unticked"), [&](ImportPreviewDialog *dialog) {
                title = dialog->windowTitle();
                question = dialog->findChild<QLabel *>()->text();
                const ImportPreviewModel *model = dialog->model();
                CALLBACK_VERIFY(checks, dialog, model->rowCount() == 6); // three verbs, a field each
                for (const int row : { 0, 2, 4 }) {
                    const QModelIndex after = model->index(row, ImportPreviewModel::After);
                    notes << after.data().toString();
                    marks << after.data(Qt::ForegroundRole).value<QColor>();
                    ticks << model->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
                }
                const QModelIndex form = model->index(1, ImportPreviewModel::After);
                reverted = form.data().toString();
                marks << form.data(Qt::ForegroundRole).value<QColor>();
                dialog->accept();
            });
        ImportThroughTheMenu(f);
        VERIFY_CALLBACKS(checks);
        QCOMPARE(title, QStringLiteral("置き換え 0 件・追加 1 件"));
        QCOMPARE(question, QStringLiteral("1 件の活用形を追加します。よろしいですか？"));
        QCOMPARE(notes,
            QStringList({ QStringLiteral("参照と違う形に戻ります"),
                QStringLiteral("同じ不定法の活用形があります（番号 2）"), QString() }));
        QCOMPARE(ticks, (QList<Qt::CheckState> { Qt::Unchecked, Qt::Unchecked, Qt::Checked }));
        QCOMPARE(reverted, QStringLiteral("fumes"));
        QCOMPARE(marks[0], marks[3]);
        QCOMPARE(marks[0], marks[1]);
        QVERIFY(marks[0].isValid());
        QVERIFY(!marks[2].isValid());
        QCOMPARE(f.folder.bytes(), data + QByteArray("neuf").leftJustified(1060, ' '));
    }
};

QUILLANE_TEST_MAIN(TestCsvDialogs)
#include "tst_csvdialogs.moc"
