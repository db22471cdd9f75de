#include "FrameFixture.h"

#include "state/Messages.h"
#include "ui/help/HelpWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>

using namespace quillane;

namespace {

QAction *MenuItem(const FrameFixture &f, const char *name)
{
    return f.frame->findChild<QAction *>(QLatin1String(name));
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void helpMenuComesLast()
    {
        FrameFixture f(3);
        const QList<QAction *> menus = f.frame->menuBar()->actions();
        QVERIFY(!menus.isEmpty());
        QCOMPARE(menus.last()->text(), QStringLiteral("ヘルプ(&H)"));
        QCOMPARE(menus.last()->menu()->actions(),
            (QList<QAction *> { MenuItem(f, "mnuHH"), MenuItem(f, "mnuHA") }));
        QCOMPARE(MenuItem(f, "mnuHH")->text(), QStringLiteral("使い方(&H)"));
        QCOMPARE(MenuItem(f, "mnuHA")->text(), QStringLiteral("バージョン情報(&A)"));
    }

    void f1OpensTheGuideBesideTheFrameAndLetsTheWorkGoOn()
    {
        FrameFixture f(0); // the card in front, blank
        f.frame->setGeometry(0, 0, 700, 600); // room beside it on the test's screen
        QTest::keyClick(f.frame.get(), Qt::Key_F1);
        auto *help = f.frame->findChild<HelpWindow *>();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(help->isWindow());
        QVERIFY(!help->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!help->frameGeometry().intersects(f.frame->frameGeometry()));

        // Every subject of the guide, each key by its name.
        const QString text = help->browser()->toPlainText();
        for (const char16_t *expected : { u"活用形表示（カード）", u"活用形一覧（一覧）", u"レコードバー",
                 u"Enter", u"Tab", u"F2", u"文字パレット", u"Page Up / Page Down", u"Ctrl+G", u"Ctrl+F",
                 u"Ctrl+W", u"Ctrl+Z", u"この活用形の変更を保存しますか？", u"fra_verb.dat-journal",
                 u"クラッシュや停電のあと", u"ほかのプログラムが fra_verb.dat を変えたとき",
                 u"CSV に書き出す", u"CSV から読み込む", u"ファイル › 印刷", u"PDF に書き出す",
                 u"編集 › 検索", u"練習 › 練習を始める", u"アクセント違い", u"fra_verb.drill" })
            QVERIFY2(text.contains(QString::fromUtf16(expected)), qPrintable(QString::fromUtf16(expected)));

        // The card still takes typing while the guide is open; the menu item brings back the
        // same window rather than a second one.
        f.box(0)->setFocus();
        Type(f.box(0), QStringLiteral("x"));
        QCOMPARE(f.box(0)->text(), QStringLiteral("x"));
        help->close();
        MenuItem(f, "mnuHH")->trigger();
        QVERIFY(help->isVisible());
        QCOMPARE(f.frame->findChildren<HelpWindow *>().size(), 1);
    }

    void aboutSaysTheVersionTheLicenceQtAndWhereTheFilesAre()
    {
        FrameFixture f(3);
        MenuItem(f, "mnuHA")->trigger();
        auto *about = f.frame->findChild<QMessageBox *>(QStringLiteral("dlgAbout"));
        QVERIFY(about);
        QVERIFY(about->isVisible());
        const QString text = about->text();
        const QString folder = QDir::currentPath();
        for (const QString &expected : { QStringLiteral("1.0.0"), QStringLiteral("GPL-3.0-or-later"),
                 QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())),
                 folder + QStringLiteral("/fra_verb.dat\n"),
                 folder + QStringLiteral("/fra_verb.dat-journal") })
            QVERIFY2(text.contains(expected), qPrintable(expected));
        about->accept();
    }

    void boxesNameTheAccentKeyAndThePalette()
    {
        FrameFixture f(1);
        for (int i : { 0, 52 }) {
            QVERIFY(f.box(i)->toolTip().contains(QStringLiteral("F2")));
            QVERIFY(f.box(i)->toolTip().contains(QStringLiteral("パレット")));
        }
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
