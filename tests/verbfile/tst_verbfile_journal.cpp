#include "FileFixtures.h"

#include "verbfile/Journal.h"
#include "verbfile/VerbFile.h"

#include <QTest>
#include <QtEndian>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace quillane;

namespace {

const QString DataName = QStringLiteral("fra_verb.dat");
const QString JournalName = QStringLiteral("fra_verb.dat-journal");

VerbRecord RecordOf(const QString &word)
{
    VerbRecord record;
    for (int f = 0; f < FieldCount; ++f)
        StoreField(record.field(f), word);
    return record;
}

struct Cut { };

// Lets `budget` units through, a byte written or a sync each, then stops the save as a power
// cut would: nothing more reaches the files. Without a budget it only counts. Either way it
// stands in for the syncs, which a stopped process does not need.
class CuttingProbe : public WriteProbe {
public:
    explicit CuttingProbe(std::optional<long> budget) : budget_(budget) { SetWriteProbe(this); }
    ~CuttingProbe() { SetWriteProbe(nullptr); }
    CuttingProbe(const CuttingProbe &) = delete;
    CuttingProbe &operator=(const CuttingProbe &) = delete;

    std::size_t bytes(std::size_t size) override
    {
        used_ += long(size);
        if (!budget_)
            return size;
        if (*budget_ == 0)
            throw Cut {};
        const auto allowed = std::min<std::size_t>(size, std::size_t(*budget_));
        *budget_ -= long(allowed);
        return allowed;
    }
    bool sync() override
    {
        ++used_;
        if (budget_ && (*budget_)-- == 0)
            throw Cut {};
        return !failSyncs;
    }
    bool failSyncs = false;
    long used() const { return used_; }
    void limit(std::optional<long> budget)
    {
        budget_ = budget;
        used_ = 0;
    }

private:
    std::optional<long> budget_;
    long used_ = 0;
};

// Writes `records` from `first` on into a file holding `before`, with the save stopped after
// `budget` units; true when it ran to the end.
bool SaveWithCut(const TempFolder &folder, const QByteArray &before, int first,
    const std::vector<VerbRecord> &records, std::optional<long> budget, long *used = nullptr)
{
    QFile::remove(folder.path(JournalName));
    folder.write(before);
    CuttingProbe probe(std::nullopt);
    VerbFile file;
    FileError error;
    if (!file.open(DataName, error))
        return false;
    probe.limit(budget);
    bool finished = false;
    try {
        finished = file.write(first, records, error);
    } catch (const Cut &) {
    }
    if (used)
        *used = probe.used();
    probe.limit(std::nullopt); // the close is no part of the save
    return finished;
}

// What the next start finds: the file after opening it (and so after any replay) and closing it.
QByteArray Reopened(const TempFolder &folder)
{
    {
        CuttingProbe counting(std::nullopt);
        VerbFile file;
        FileError error;
        if (!file.open(DataName, error))
            return "open failed";
    }
    return folder.bytes();
}

// CRC-32 as gzip and PNG define it, one bit at a time: what earlier builds wrote into journals.
quint32 StandardCrc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT

private slots:
    void cutAtAnyPointLeavesTheSaveWhollyOldOrWhollyNew_data()
    {
        QTest::addColumn<int>("records"); // in the file before
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("a record in the middle") << 3 << 2 << 1;
        QTest::newRow("the first record") << 1 << 1 << 1;
        QTest::newRow("an append") << 3 << 4 << 1;
        QTest::newRow("an append over a gap") << 2 << 4 << 1;
        QTest::newRow("a run over the end") << 4 << 3 << 3;
    }

    // Every byte of the journal's and the data file's writes, and every sync, is a cut point;
    // after each the next start must find every record of the file as it was or as saved.
    void cutAtAnyPointLeavesTheSaveWhollyOldOrWhollyNew()
    {
        QFETCH(int, records);
        QFETCH(int, first);
        QFETCH(int, count);
        std::vector<VerbRecord> run;
        for (int k = 0; k < count; ++k)
            run.push_back(RecordOf(QStringLiteral("new%1").arg(k)));
        TempFolder folder;
        const QByteArray before = FileOfRecords(records);

        long units = 0;
        QVERIFY(SaveWithCut(folder, before, first, run, std::nullopt, &units));
        const QByteArray after = folder.bytes();
        QVERIFY(after != before);

        int old = 0;
        int saved = 0;
        for (long k = 0; k < units; ++k) {
            QVERIFY(!SaveWithCut(folder, before, first, run, k));
            const QByteArray found = Reopened(folder);
            if (found == before)
                ++old;
            else if (found == after)
                ++saved;
            else
                QFAIL(qPrintable(QStringLiteral("torn after %1 of %2 units").arg(k).arg(units)));
            // The replay is done once: a second start changes nothing.
            QCOMPARE(Reopened(folder), found);
            QVERIFY(!QFile::exists(folder.path(JournalName)));
        }
        // Cuts before the journal's sync lose the save; cuts after it keep it.
        QVERIFY(old > 0 && saved > 0);
        qInfo("%ld cut points tried: %d left the file as it was, %d as saved, none torn", units, old, saved);
    }

    void onlyACompleteEntryNotDoneIsReplayed_data()
    {
        QTest::addColumn<int>("at"); // where a byte of the journal is changed; -1 none
        QTest::addColumn<int>("length"); // the journal cut to this length; -1 kept whole
        QTest::addColumn<bool>("replayed");
        QTest::newRow("complete") << -1 << -1 << true;
        QTest::newRow("bytes damaged") << 500 << -1 << false;
        QTest::newRow("place damaged") << 9 << -1 << false;
        QTest::newRow("marked done") << 36 << -1 << false;
        QTest::newRow("bytes cut short") << -1 << 1000 << false;
        QTest::newRow("head cut short") << -1 << 20 << false;
    }

    void onlyACompleteEntryNotDoneIsReplayed()
    {
        QFETCH(int, at);
        QFETCH(int, length);
        QFETCH(bool, replayed);
        TempFolder folder;
        const QByteArray before = FileOfRecords(2);
        const std::vector<VerbRecord> run { RecordOf(QStringLiteral("new")) };
        long units = 0;
        QVERIFY(SaveWithCut(folder, before, 2, run, std::nullopt, &units));
        const QByteArray after = folder.bytes();
        // Stopped with the journal synced and nothing written to the data file yet.
        const long journalUnits = 1 + 48 + 2 * 1060 + 1; // folder sync, entry (new and old bytes), sync
        QVERIFY(!SaveWithCut(folder, before, 2, run, journalUnits));
        QCOMPARE(folder.bytes(), before);

        QByteArray journal = folder.bytes(JournalName);
        QCOMPARE(journal.size(), 48 + 2 * 1060);
        // The entry's check is the standard CRC-32 of its head (less the check and the state)
        // and of its bytes.
        QCOMPARE(qFromLittleEndian<quint32>(journal.constData() + 32),
            StandardCrc32(journal.mid(8, 24) + journal.mid(37, 11) + journal.mid(48)));
        if (at >= 0)
            journal[at] = char(journal[at] ^ 1);
        if (length >= 0)
            journal.truncate(length);
        folder.write(journal, JournalName);
        QCOMPARE(Reopened(folder), replayed ? after : before);
    }

    // A save an earlier build left pending, in that build's layout (a 32-byte head without the
    // bytes replaced), is finished at the next start and the journal emptied; cut short or
    // marked done, it is not.
    void aSaveLeftPendingByAnEarlierBuildIsFinished_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<char>("state");
        QTest::addColumn<bool>("replayed");
        QTest::newRow("pending") << 32 + 1060 << char(0) << true;
        QTest::newRow("cut short") << 32 + 1000 << char(0) << false;
        QTest::newRow("done") << 32 + 1060 << char(1) << false;
    }

    void aSaveLeftPendingByAnEarlierBuildIsFinished()
    {
        QFETCH(int, length);
        QFETCH(char, state);
        QFETCH(bool, replayed);
        TempFolder folder;
        const QByteArray before = FileOfRecords(2);
        folder.write(before);
        const QByteArray bytes = FileOfRecords(3).mid(2 * 1060); // record 2 becomes record 3's text
        QByteArray entry = QByteArrayLiteral("QLNWAL01") + QByteArray(24, 0);
        qToLittleEndian<quint64>(1060, entry.data() + 8);
        qToLittleEndian<quint64>(1060, entry.data() + 16);
        qToLittleEndian<quint32>(StandardCrc32(entry.mid(8, 16) + bytes), entry.data() + 24);
        entry[28] = state;
        folder.write((entry + bytes).left(length), JournalName);
        const QByteArray expected = replayed ? before.left(1060) + bytes : before;
        QCOMPARE(Reopened(folder), expected);
        if (replayed)
            QCOMPARE(folder.bytes(JournalName).size(), 0);
    }

    // No save goes unprotected: where the journal cannot be written, the save fails.
    void aJournalThatCannotBeWrittenFailsTheSave()
    {
        TempFolder folder;
        folder.write(FileOfRecords(2));
        const QByteArray before = folder.bytes();
        VerbFile file;
        FileError error;
        QVERIFY(file.open(DataName, error));
        QVERIFY(QDir().mkdir(folder.path(JournalName)));
        QVERIFY(!file.write(3, RecordOf(QStringLiteral("new")), error));
        QVERIFY(error.inJournal);
        QCOMPARE(folder.bytes(), before);
        QCOMPARE(LengthOf(file), 2120);
        QVERIFY(QFileInfo(folder.path(JournalName)).isDir());
    }

    // Whatever sits at the journal's name and is not a journal of ours stops the start, is
    // named as the journal's problem, and is left exactly as it was.
    void aStrangeJournalIsNeverUsed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected"); // FileError::Kind
        for (const char *kind : { "symbolic link", "hard link", "notes", "FIFO", "other owner" }) {
            const FileError::Kind expected = QByteArray(kind) == "notes" ? FileError::Kind::NotJournal
                : QByteArray(kind) == "hard link" || QByteArray(kind) == "other owner"
                ? FileError::Kind::Shared
                : FileError::Kind::NotRegular;
            QTest::newRow(kind) << QString::fromLatin1(kind) << static_cast<int>(expected);
        }
        QTest::newRow("folder") << QStringLiteral("folder") << static_cast<int>(FileError::Kind::System);
    }

    void aStrangeJournalIsNeverUsed()
    {
        QFETCH(QString, kind);
        QFETCH(int, expected);
        if (kind == u"other owner" && ::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        TempFolder folder;
        const QByteArray before = FileOfRecords(2);
        folder.write(before);
        const QByteArray notes = "my notes, not a journal\n";
        folder.write(notes, QStringLiteral("notes.txt"));
        const QByteArray journal = JournalName.toLatin1();
        if (kind == u"symbolic link")
            QVERIFY(::symlink("notes.txt", journal) == 0);
        else if (kind == u"hard link")
            QVERIFY(::link("notes.txt", journal) == 0);
        else if (kind == u"notes")
            folder.write(notes, JournalName);
        else if (kind == u"FIFO")
            QVERIFY(::mkfifo(journal, 0600) == 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkdir(JournalName));
        else {
            folder.write("QLNWAL02", JournalName);
            QVERIFY(::chown(journal, 12345, 12345) == 0);
        }
        VerbFile file;
        FileError error;
        QVERIFY(!file.open(DataName, error));
        QVERIFY(error.inJournal);
        QCOMPARE(static_cast<int>(error.kind), expected);
        QCOMPARE(folder.bytes(), before);
        QCOMPARE(folder.bytes(QStringLiteral("notes.txt")), notes);
        QVERIFY(QFileInfo::exists(JournalName) || QFileInfo(JournalName).isSymLink());
    }

    // An empty journal is what a crash right after making it leaves: ours, and used.
    void anEmptyJournalIsOurs()
    {
        TempFolder folder;
        folder.write(FileOfRecords(1));
        folder.write({}, JournalName);
        QVERIFY(::chmod(JournalName.toLatin1(), 0600) == 0);
        VerbFile file;
        FileError error;
        QVERIFY(file.open(DataName, error));
        QVERIFY(file.write(2, RecordOf(QStringLiteral("new")), error));
        file.close();
        // after a clean save and close no journal is left
        QVERIFY(!QFileInfo::exists(folder.path(JournalName)));
    }

    // The close removes the journal only once the last done mark is surely on disk.
    void aDoneMarkNotSyncedKeepsTheJournal()
    {
        TempFolder folder;
        folder.write(FileOfRecords(1));
        const QByteArray before = folder.bytes();
        {
            CuttingProbe probe(std::nullopt);
            VerbFile file;
            FileError error;
            QVERIFY(file.open(DataName, error));
            QVERIFY(file.write(2, RecordOf(QStringLiteral("new")), error));
            probe.failSyncs = true; // EIO on the sync of the done mark
            file.close();
        }
        QVERIFY(QFileInfo::exists(folder.path(JournalName)));
        // its entry is done: the next start writes nothing, and its clean close removes it
        const QByteArray saved = folder.bytes();
        QCOMPARE(Reopened(folder), saved);
        QVERIFY(!QFileInfo::exists(folder.path(JournalName)));
    }

    // Deleted during a session, the journal is made again before the next save; replaced by
    // another file, the save is refused and that file left alone.
    void aJournalTakenAwayIsMadeAgainOrRefused()
    {
        TempFolder folder;
        folder.write(FileOfRecords(2));
        VerbFile file;
        FileError error;
        QVERIFY(file.open(DataName, error));
        QVERIFY(file.write(1, RecordOf(QStringLiteral("one")), error));
        QVERIFY(QFile::remove(folder.path(JournalName)));
        QVERIFY(file.write(2, RecordOf(QStringLiteral("two")), error));
        QVERIFY(QFileInfo::exists(folder.path(JournalName)));

        QVERIFY(QFile::remove(folder.path(JournalName)));
        folder.write("someone else's", JournalName);
        const QByteArray before = folder.bytes();
        QVERIFY(!file.write(2, RecordOf(QStringLiteral("lost")), error));
        QVERIFY(error.inJournal);
        QCOMPARE(error.kind, FileError::Kind::Changed);
        QCOMPARE(folder.bytes(), before);
        file.close();
        QCOMPARE(folder.bytes(JournalName), QByteArray("someone else's"));
    }

    // A pending entry is replayed only into the file it was written for, as the save left it.
    void anEntryIsReplayedOnlyIntoItsOwnFile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("none") << QString();
        QTest::newRow("another file") << QStringLiteral("another file");
        QTest::newRow("edited since") << QStringLiteral("edited since");
        QTest::newRow("cut shorter") << QStringLiteral("cut shorter");
    }

    void anEntryIsReplayedOnlyIntoItsOwnFile()
    {
        QFETCH(QString, change);
        TempFolder folder;
        const QByteArray before = FileOfRecords(3);
        const std::vector<VerbRecord> run { RecordOf(QStringLiteral("new")) };
        QVERIFY(SaveWithCut(folder, before, 2, run, std::nullopt));
        const QByteArray after = folder.bytes();
        // stopped with the journal synced, the data file's write not begun
        QVERIFY(!SaveWithCut(folder, before, 2, run, 1 + 48 + 2 * 1060 + 1));
        QByteArray changed = before;
        if (change == u"another file")
            changed = FileOfRecords(3).replace("v2f", "w2f");
        else if (change == u"edited since")
            changed[1060 + 5] = 'X';
        else if (change == u"cut shorter")
            changed.truncate(1060);
        folder.write(changed);
        VerbFile file;
        FileError error;
        const bool opened = file.open(DataName, error);
        file.close();
        if (change.isEmpty()) {
            QVERIFY(opened);
            QCOMPARE(folder.bytes(), after);
            return;
        }
        QVERIFY(!opened);
        QVERIFY(error.inJournal);
        QCOMPARE(error.kind, FileError::Kind::Mismatch);
        QCOMPARE(folder.bytes(), changed);
        QVERIFY(QFileInfo::exists(folder.path(JournalName))); // kept for the user to move away
    }

    // Every name of one data file shares one journal, beside the file itself: a save cut short
    // through a link in another folder is mended from either folder.
    void aLinkedDataFileHasOneJournal()
    {
        TempFolder folder;
        const QByteArray before = FileOfRecords(2);
        const std::vector<VerbRecord> run { RecordOf(QStringLiteral("new")) };
        QVERIFY(SaveWithCut(folder, before, 2, run, std::nullopt));
        const QByteArray after = folder.bytes();
        QVERIFY(QDir().mkdir(QStringLiteral("other")));
        QVERIFY(::symlink("../fra_verb.dat", "other/fra_verb.dat") == 0);
        QVERIFY(QDir::setCurrent(folder.path(QStringLiteral("other"))));
        QVERIFY(!SaveWithCut(folder, before, 2, run, 1 + 48 + 2 * 1060 + 1));
        QVERIFY(!QFileInfo::exists(JournalName)); // not beside the link
        QVERIFY(QFileInfo::exists(folder.path(JournalName)));
        QVERIFY(QDir::setCurrent(folder.path(QString())));
        QCOMPARE(Reopened(folder), after);
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_verbfile_journal.moc"
