#include "AnsweringPrompts.h"

#include "state/Messages.h"
#include "state/RecordState.h"
#include "state/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quillane;

namespace {

// The settings of this run in a folder of its own, never the user's.
QTemporaryDir home;
const bool homeApart = (qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path())), true);

const QString Aside = QStringLiteral(".unused");

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QDir(home.path()).removeRecursively();
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/quillane")));
        Shared().prompts = &prompts_;
        prompts_ = AnsweringPrompts();
    }
    void cleanup() { Shared().prompts = nullptr; }

    // A setting never kept, or kept as something not of its type, is its default; one kept comes
    // back, in a file that another run reads.
    void keptAndDefaults()
    {
        QCOMPARE(settings::Read(settings::DrillCount), 20);
        QCOMPARE(settings::Read(settings::HelpPlace), QRect());
        settings::Keep(settings::DrillCount, 7);
        settings::Keep(settings::HelpPlace, QRect(1, 2, 300, 400));
        settings::Keep(settings::DrillFrom, 0);
        QCOMPARE(settings::Read(settings::DrillCount), 7);
        QCOMPARE(settings::Read(settings::HelpPlace), QRect(1, 2, 300, 400));
        QFile file(settings::FilePath());
        QVERIFY(file.open(QIODevice::Append));
        file.write("[drill]\nto=many\n");
        file.close();
        QCOMPARE(settings::Read(settings::DrillTo), 1);
        QVERIFY(prompts_.shown().isEmpty());
    }

    // Anything but a regular file of a sane size is set aside once, with a message, without
    // being opened: the settings are their defaults and the next ones kept go to a new file.
    void anUnusableFileIsSetAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to a FIFO") << "link";
        QTest::newRow("folder") << "folder";
        QTest::newRow("over 1 MB, sparse") << "huge";
    }

    void anUnusableFileIsSetAside()
    {
        QFETCH(QString, kind);
        const QString path = settings::FilePath();
        if (kind == u"fifo") {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == u"link") {
            const QString fifo = home.filePath(QStringLiteral("fifo"));
            QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            QVERIFY(QFile::link(fifo, path));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[drill]\ncount=7\n");
            QVERIFY(file.resize(settings::MostFileBytes + 1));
        }
        QCOMPARE(settings::Read(settings::DrillCount), 20);
        QCOMPARE(prompts_.shown(), QStringList { messages::SettingsSetAside(path, path + Aside) });
        QVERIFY(QFileInfo::exists(path + Aside) || QFileInfo(path + Aside).isSymLink());
        settings::Keep(settings::DrillCount, 5);
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(settings::Read(settings::DrillCount), 5);
        QCOMPARE(prompts_.shown().size(), 1);
    }

    // Where it cannot be set aside either, the file stays as it is, unread, and the run keeps
    // its settings in memory. Last: the run keeps them there from now on.
    void aFileThatCannotBeSetAsideIsLeftUnread()
    {
        const QString path = settings::FilePath();
        QVERIFY(QDir().mkdir(path));
        QVERIFY(QDir().mkpath(path + Aside + QStringLiteral("/full")));
        QCOMPARE(settings::Read(settings::DrillCount), 20);
        QCOMPARE(prompts_.shown(), QStringList { messages::SettingsUnused(path) });
        settings::Keep(settings::DrillCount, 9);
        QCOMPARE(settings::Read(settings::DrillCount), 9);
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(prompts_.shown().size(), 1);
    }

private:
    AnsweringPrompts prompts_;
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
