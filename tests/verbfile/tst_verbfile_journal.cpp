#include "FileFixtures.h"

#include "verbfile/FailedSaves.h"
#include "verbfile/VerbFile.h"
#include "verbfile/WriteProbe.h"
#include "verbfile/WriteTarget.h"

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
    if (!file.open(DataName))
        return false;
    probe.limit(budget);
    bool finished = false;
    try {
        finished = static_cast<bool>(file.write(first, records));
    } catch (const Cut &) {
    }
    if (used)
        *used = probe.used();
    probe.limit(std::nullopt); // the close is no part of the save
    return finished;
}

const QString UnusedName = QStringLiteral("fra_verb.dat-journal.unused");

// What the next start finds: the file after opening it (and so after any replay) and closing it,
// or why the open failed.
QByteArray Reopened(const TempFolder &folder)
{
    {
        CuttingProbe counting(std::nullopt);
        VerbFile file;
        if (const FileResult<> opened = file.open(DataName); !opened)
            return "open failed: kind " + QByteArray::number(static_cast<int>(opened.failure->kind))
                + ", errno " + QByteArray::number(opened.failure->error);
    }
    return folder.bytes();
}

// CRC-32 as gzip and PNG define it, one bit at a time, as every layout of the journal uses it.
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

constexpr int EntryHead = 56;
// A save of record 2 of a file of 3 stopped with the journal synced and the data file's write
// not begun: the journal's folder synced, the entry (new and old bytes) written and synced.
constexpr long JournalUnits = 1 + EntryHead + 2 * 1060 + 1;

// An entry as this program writes it, with its check, for the data file in the folder now.
QByteArray EntryOf(quint64 offset, const QByteArray &bytes, const QByteArray &old, quint64 oldLength)
{
    struct stat data { };
    if (::stat("fra_verb.dat", &data) != 0)
        return {};
    QByteArray head = QByteArrayLiteral("QLNWAL03") + QByteArray(EntryHead - 8, 0);
    qToLittleEndian<quint64>(offset, head.data() + 8);
    qToLittleEndian<quint64>(quint64(bytes.size()), head.data() + 16);
    qToLittleEndian<quint64>(oldLength, head.data() + 24);
    qToLittleEndian<quint64>(quint64(data.st_dev), head.data() + 40);
    qToLittleEndian<quint64>(quint64(data.st_ino), head.data() + 48);
    qToLittleEndian<quint32>(StandardCrc32(head.mid(8, 24) + head.mid(37) + bytes + old), head.data() + 32);
    return head + bytes + old;
}

// The entry again with its check made anew after a change of its head.
QByteArray WithCheck(QByteArray entry)
{
    qToLittleEndian<quint32>(StandardCrc32(entry.mid(8, 24) + entry.mid(37)), entry.data() + 32);
    return entry;
}

// The same entry in the layout before: no device and inode, a 48-byte head.
QByteArray EntryOf02(const QByteArray &entry)
{
    QByteArray older = QByteArrayLiteral("QLNWAL02") + entry.mid(8, 40) + entry.mid(EntryHead);
    return WithCheck(older);
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT

    QTemporaryDir dataHome_; // where the notes of failed saves go

private slots:
    void initTestCase() { qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome_.path())); }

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
        int setAside = 0;
        for (long k = 0; k < units; ++k) {
            QVERIFY(!SaveWithCut(folder, before, first, run, k));
            // No cut stops the next start.
            const QByteArray found = Reopened(folder);
            QVERIFY2(!found.startsWith("open failed"), found.constData());
            if (QFile::exists(folder.path(UnusedName))) {
                // A journal cut off while its entry was written never reached the data file: the
                // start sets it aside and goes on with the file as it was.
                ++setAside;
                QCOMPARE(found, before);
                QVERIFY(QFile::remove(folder.path(UnusedName)));
            }
            if (found == before)
                ++old;
            else if (found == after)
                ++saved;
            else
                QFAIL(qPrintable(QStringLiteral("torn after %1 of %2 units").arg(k).arg(units)));
            // The replay is done once: a second start changes nothing.
            QCOMPARE(Reopened(folder), found);
            QVERIFY(!QFileInfo::exists(folder.path(JournalName)));
        }
        // Cuts before the journal's sync lose the save; cuts after it keep it.
        QVERIFY(old > 0 && saved > 0 && setAside > 0);
        qInfo("%ld cut points tried: %d left the file as it was (%d of them after the start set the "
              "journal aside), %d as saved, none torn",
            units, old, setAside, saved);
    }

    // Only one whole entry in the current layout, for a range a save can have written, is used:
    // played when pending, let go when done. One of ours cut short in its own write is set aside
    // byte for byte and the start goes on. Anything else stops the start, and the journal is kept
    // byte for byte for the user to move away, the data file untouched.
    void onlyAWholeEntryOfOursIsUsed_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("outcome"); // replayed, opened (nothing written), set aside or refused
        QTest::newRow("pending") << "pending"
                                 << "replayed";
        QTest::newRow("done") << "done"
                              << "opened";
        QTest::newRow("the layout before, done") << "02 done"
                                                 << "opened";
        // stopped while the entry was written, or before a longer one before it was cut off
        for (const char *cut : { "empty", "head cut short", "bytes cut short", "a byte more" })
            QTest::newRow(cut) << cut << "set aside";
        // the layout before is bound to the file's length only: a copy elsewhere would pass
        for (const char *refused : { "02 pending", "bytes damaged", "place damaged", "unknown state",
                 "unknown layout", "02 damaged", "01 pending", "3 bytes at offset 5", "1-byte append",
                 "offset past the end", "2^40 bytes", "an old length no file has" })
            QTest::newRow(refused) << refused << "refused";
    }

    void onlyAWholeEntryOfOursIsUsed()
    {
        QFETCH(QString, journal);
        QFETCH(QString, outcome);
        TempFolder folder;
        const QByteArray before = FileOfRecords(2);
        folder.write(before);
        const QByteArray record = RecordBytesFor(2, QStringLiteral("new%1"));
        const QByteArray after = before.left(1060) + record;
        const QByteArray pending = EntryOf(1060, record, before.mid(1060), 2120);
        const QByteArray done = QByteArray(pending).replace(36, 1, "\x01");
        QByteArray bytes;
        if (journal == u"pending")
            bytes = pending;
        else if (journal == u"done")
            bytes = done;
        else if (journal == u"02 pending")
            bytes = EntryOf02(pending);
        else if (journal == u"02 done")
            bytes = EntryOf02(done);
        else if (journal == u"head cut short")
            bytes = pending.left(20);
        else if (journal == u"bytes cut short")
            bytes = pending.left(1000);
        else if (journal == u"a byte more")
            bytes = pending + "x";
        else if (journal == u"bytes damaged")
            bytes = QByteArray(pending).replace(500, 1, "#");
        else if (journal == u"place damaged")
            bytes = QByteArray(pending).replace(9, 1, "\x05");
        else if (journal == u"unknown state")
            bytes = QByteArray(pending).replace(36, 1, "\x07");
        else if (journal == u"unknown layout")
            bytes = QByteArray(pending).replace(0, 8, "QLNWAL99");
        else if (journal == u"02 damaged")
            bytes = EntryOf02(pending).replace(500, 1, "#");
        else if (journal == u"01 pending") {
            // the first layout: a 32-byte head and the bytes, nothing to check the file by
            bytes = QByteArrayLiteral("QLNWAL01") + QByteArray(24, 0);
            qToLittleEndian<quint64>(1060, bytes.data() + 8);
            qToLittleEndian<quint64>(1060, bytes.data() + 16);
            qToLittleEndian<quint32>(StandardCrc32(bytes.mid(8, 16) + record), bytes.data() + 24);
            bytes += record;
        } else if (journal == u"3 bytes at offset 5")
            bytes = EntryOf(5, "abc", before.mid(5, 3), 2120);
        else if (journal == u"1-byte append")
            bytes = EntryOf(2120, "x", {}, 2120);
        else if (journal == u"offset past the end")
            bytes = EntryOf(3180, record, {}, 2120);
        else if (journal == u"2^40 bytes")
            bytes = WithCheck(QByteArray(pending).replace(16, 8, QByteArray("\0\0\0\0\0\x01\0\0", 8)));
        else if (journal == u"an old length no file has")
            bytes = EntryOf(1060, record, before.mid(1060), quint64 { 1 } << 40);
        QVERIFY(!bytes.isEmpty() || journal == u"empty");
        folder.write(bytes, JournalName);
        QVERIFY(::chmod(JournalName.toLatin1(), 0600) == 0);

        VerbFile file;
        const FileResult<> opened = file.open(DataName);
        file.close();
        if (outcome == u"refused") {
            QVERIFY(!opened);
            QVERIFY(opened.failure->inJournal);
            QCOMPARE(opened.failure->kind, FileError::Kind::Damaged);
            QCOMPARE(folder.bytes(), before);
            QCOMPARE(folder.bytes(JournalName), bytes);
        } else if (outcome == u"set aside") {
            QVERIFY(opened);
            QCOMPARE(file.journalSetAside(), JournalSetAside::CutShort);
            QCOMPARE(folder.bytes(), before);
            QCOMPARE(folder.bytes(UnusedName), bytes);
            QVERIFY(!QFileInfo::exists(folder.path(JournalName)));
        } else {
            QVERIFY(opened);
            QCOMPARE(folder.bytes(), outcome == u"replayed" ? after : before);
            QVERIFY(!QFileInfo::exists(folder.path(JournalName)));
        }
    }

    // The entry of a save the user was told had failed, noted because the disk would not let the
    // journal go, comes back only when the user wants it; a note of another entry changes nothing.
    void aFailedSavesEntryIsPlayedOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("thisEntry"); // the note is of the entry in the journal
        QTest::addColumn<FailedSave>("choice");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("asked") << true << FailedSave::Ask << "refused";
        QTest::newRow("applied") << true << FailedSave::Apply << "replayed";
        QTest::newRow("declined") << true << FailedSave::SetAside << "set aside";
        QTest::newRow("a note of another entry") << false << FailedSave::Ask << "replayed";
    }

    void aFailedSavesEntryIsPlayedOnlyWhenAsked()
    {
        QFETCH(bool, thisEntry);
        QFETCH(FailedSave, choice);
        QFETCH(QString, outcome);
        TempFolder folder;
        const QByteArray before = FileOfRecords(3);
        const std::vector<VerbRecord> run { RecordOf(QStringLiteral("new")) };
        QVERIFY(SaveWithCut(folder, before, 2, run, std::nullopt));
        const QByteArray after = folder.bytes();
        QVERIFY(!SaveWithCut(folder, before, 2, run, JournalUnits));
        const QByteArray journal = folder.bytes(JournalName);
        struct stat info { };
        QVERIFY(::stat(JournalName.toLatin1(), &info) == 0);
        const JournalEntryId entry { ResolvedPath(QFile::encodeName(folder.path(JournalName))), info.st_dev,
            info.st_ino, qFromLittleEndian<quint32>(journal.constData() + 32) + (thisEntry ? 0 : 1) };
        QVERIFY(NoteFailedSave(entry, VerbFile()));

        VerbFile file;
        const FileResult<> opened = file.open(DataName, choice);
        file.close();
        if (outcome == u"refused") {
            QVERIFY(!opened);
            QCOMPARE(opened.failure->kind, FileError::Kind::ReportedFailed);
            QCOMPARE(folder.bytes(), before);
            QCOMPARE(folder.bytes(JournalName), journal);
            QVERIFY(IsNotedFailedSave(entry));
            return;
        }
        QVERIFY(opened);
        QCOMPARE(folder.bytes(), outcome == u"replayed" ? after : before);
        QCOMPARE(folder.bytes(UnusedName), outcome == u"set aside" ? journal : QByteArray());
        QVERIFY(!QFileInfo::exists(folder.path(JournalName)));
        QVERIFY(!IsNotedFailedSave(entry));
    }

    // The entry a save writes is the one the layout above describes.
    void aSaveWritesTheEntryItsReplayReads()
    {
        TempFolder folder;
        const QByteArray before = FileOfRecords(3);
        const std::vector<VerbRecord> run { RecordOf(QStringLiteral("new")) };
        QVERIFY(!SaveWithCut(folder, before, 2, run, JournalUnits));
        QCOMPARE(folder.bytes(JournalName),
            EntryOf(
                1060, QByteArray("new").leftJustified(20, ' ').repeated(53), before.mid(1060, 1060), 3180));
    }

    // No save goes unprotected: where the journal cannot be written, the save fails.
    void aJournalThatCannotBeWrittenFailsTheSave()
    {
        TempFolder folder;
        folder.write(FileOfRecords(2));
        const QByteArray before = folder.bytes();
        VerbFile file;
        QVERIFY(file.open(DataName));
        QVERIFY(QDir().mkdir(folder.path(JournalName)));
        const FileResult<> written = file.write(3, RecordOf(QStringLiteral("new")));
        QVERIFY(!written);
        QVERIFY(written.failure->inJournal);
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
        const FileResult<> opened = file.open(DataName);
        QVERIFY(!opened);
        QVERIFY(opened.failure->inJournal);
        QCOMPARE(static_cast<int>(opened.failure->kind), expected);
        QCOMPARE(folder.bytes(), before);
        QCOMPARE(folder.bytes(QStringLiteral("notes.txt")), notes);
        QVERIFY(QFileInfo::exists(JournalName) || QFileInfo(JournalName).isSymLink());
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
            QVERIFY(file.open(DataName));
            QVERIFY(file.write(2, RecordOf(QStringLiteral("new"))));
            probe.failSyncs = true; // EIO on the sync of the done mark
            file.close();
        }
        QVERIFY(QFileInfo::exists(folder.path(JournalName)));
        // its entry is done: the next start writes nothing, and its clean close removes it
        const QByteArray saved = folder.bytes();
        QCOMPARE(Reopened(folder), saved);
        QVERIFY(!QFileInfo::exists(folder.path(JournalName)));
    }

    // Deleted during a session, the journal is made again before the next save. A file another
    // program puts at its name, before the first save or once ours is gone, is never written
    // over: the save is refused and that file left alone.
    void aFileAtTheJournalsNameIsNeverWrittenOver_data()
    {
        QTest::addColumn<bool>("savedBefore");
        QTest::newRow("before the first save") << false;
        QTest::newRow("once ours was deleted") << true;
    }

    void aFileAtTheJournalsNameIsNeverWrittenOver()
    {
        QFETCH(bool, savedBefore);
        TempFolder folder;
        folder.write(FileOfRecords(2));
        VerbFile file;
        QVERIFY(file.open(DataName));
        if (savedBefore) {
            QVERIFY(file.write(1, RecordOf(QStringLiteral("one"))));
            QVERIFY(QFile::remove(folder.path(JournalName)));
            QVERIFY(file.write(2, RecordOf(QStringLiteral("two"))));
            QVERIFY(QFileInfo::exists(folder.path(JournalName)));
            QVERIFY(QFile::remove(folder.path(JournalName)));
        }
        folder.write("someone else's", JournalName);
        QVERIFY(::chmod(JournalName.toLatin1(), 0600) == 0);
        const QByteArray before = folder.bytes();
        const FileResult<> written = file.write(2, RecordOf(QStringLiteral("lost")));
        QVERIFY(!written);
        QVERIFY(written.failure->inJournal);
        QCOMPARE(written.failure->kind, FileError::Kind::Changed);
        QCOMPARE(folder.bytes(), before);
        file.close();
        QCOMPARE(folder.bytes(JournalName), QByteArray("someone else's"));
    }

    // A pending entry is replayed only into the file it was written for, as the save left it.
    void anEntryIsReplayedOnlyIntoItsOwnFile_data()
    {
        QTest::addColumn<int>("first"); // the record saved into a file of 3
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("replayed");
        QTest::newRow("none") << 2 << QString() << true;
        QTest::newRow("another file") << 2 << QStringLiteral("another file") << false;
        QTest::newRow("edited since") << 2 << QStringLiteral("edited since") << false;
        QTest::newRow("cut shorter") << 2 << QStringLiteral("cut shorter") << false;
        // a copy in another folder matches the saved range byte for byte: only the inode tells
        QTest::newRow("the same bytes in another file") << 2 << QStringLiteral("copy") << false;
        QTest::newRow("an append") << 4 << QString() << true;
        QTest::newRow("an append, its extension a hole") << 4 << QStringLiteral("hole") << true;
        QTest::newRow("an append, appended to since") << 4 << QStringLiteral("appended") << false;
    }

    void anEntryIsReplayedOnlyIntoItsOwnFile()
    {
        QFETCH(int, first);
        QFETCH(QString, change);
        QFETCH(bool, replayed);
        TempFolder folder;
        const QByteArray before = FileOfRecords(3);
        const std::vector<VerbRecord> run { RecordOf(QStringLiteral("new")) };
        QVERIFY(SaveWithCut(folder, before, first, run, std::nullopt));
        const QByteArray after = folder.bytes();
        // stopped with the journal synced, the data file's write not begun
        const long oldBytes = first <= 3 ? 1060 : 0;
        QVERIFY(!SaveWithCut(folder, before, first, run, 1 + EntryHead + 1060 + oldBytes + 1));
        QByteArray changed = before;
        if (change == u"another file")
            changed = FileOfRecords(3).replace("v2f", "w2f");
        else if (change == u"edited since")
            changed[1060 + 5] = 'X';
        else if (change == u"cut shorter")
            changed.truncate(1060);
        else if (change == u"hole")
            changed += QByteArray(1060, '\0');
        else if (change == u"appended")
            changed += RecordBytesFor(4, QStringLiteral("theirs%1"));
        if (change == u"copy") {
            folder.write(before, QStringLiteral("copy.dat"));
            QVERIFY(::rename("copy.dat", "fra_verb.dat") == 0);
        } else {
            folder.write(changed);
        }
        VerbFile file;
        const FileResult<> opened = file.open(DataName);
        file.close();
        if (replayed) {
            QVERIFY(opened);
            QCOMPARE(folder.bytes(), after);
            return;
        }
        QVERIFY(!opened);
        QVERIFY(opened.failure->inJournal);
        QCOMPARE(opened.failure->kind, FileError::Kind::Mismatch);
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
        QVERIFY(!SaveWithCut(folder, before, 2, run, JournalUnits));
        QVERIFY(!QFileInfo::exists(JournalName)); // not beside the link
        QVERIFY(QFileInfo::exists(folder.path(JournalName)));
        QVERIFY(QDir::setCurrent(folder.path(QString())));
        QCOMPARE(Reopened(folder), after);
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_verbfile_journal.moc"
