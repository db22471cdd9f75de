/*
 * Checks VerbFile, its scanner, the export guard and SafeFile against real files, comparing raw
 * bytes on disk with what the record layout demands. A record is 53 fields of 20 bytes, 1060 in
 * all, and records are numbered from 1, so record n starts at (n - 1) * 1060. The disk tests make
 * a TempFolder first and then use plain relative names such as fra_verb.dat inside it. Slots
 * ending in _data supply the rows that the slot of the same name fetches. ChangeDuringSync hooks
 * into a save to alter the file midway, which no call made before or after the save could do.
 */
#include "FileFixtures.h"

#include "verbfile/SafeFile.h"
#include "verbfile/VerbFile.h"
#include "verbfile/WriteProbe.h"
#include "verbfile/WriteTarget.h"

#include <QTest>
#include <QThread>

#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillane;

namespace {

// Puts the same word in all 53 fields, so the stored record is one 20-byte padded word repeated.
// The tests rely on that when they build expected bytes with leftJustified(20, ' ').repeated(53).
VerbRecord RecordOf(const QString &word)
{
    VerbRecord record;
    for (int f = 0; f < FieldCount; ++f)
        StoreField(record.field(f), word);
    return record;
}

// Another program rewriting the start of record 1 while the save's `at`th sync runs (1: the
// journal's entry, 2: the data file). It stands in for the syncs.
class ChangeDuringSync : public WriteProbe {
public:
    // The hook is global and takes effect from here to the destructor, so the object has to stay
    // in scope around exactly the save it is meant to disturb.
    ChangeDuringSync(int at, QByteArray theirs) : at_(at), theirs_(std::move(theirs)) { SetWriteProbe(this); }
    ~ChangeDuringSync() override { SetWriteProbe(nullptr); }
    // A copy's destructor would clear the hook while the original still counted on it.
    ChangeDuringSync(const ChangeDuringSync &) = delete;
    ChangeDuringSync &operator=(const ChangeDuringSync &) = delete;

    // Granting the full size lets each write through uncut; only the syncs matter here.
    std::size_t bytes(std::size_t size) override { return size; }
    bool sync() override
    {
        // The count rises at each sync and equals at_ once, so the outside write happens a single
        // time however many syncs follow.
        if (++syncs_ == at_) {
            // past the clock tick of our own write, which the change time is measured in
            QThread::msleep(20);
            const int fd = ::open("fra_verb.dat", O_WRONLY | O_CLOEXEC);
            // Stays false if the open fails or the write is short, so the test can tell that the
            // disturbance really took place.
            changed_ = fd >= 0
                && ::pwrite(fd, theirs_.constData(), static_cast<std::size_t>(theirs_.size()), 0)
                    == theirs_.size();
            ::close(fd);
        }
        // Reports the sync as done, so the save goes on and has to notice the change by itself
        // rather than through a sync error.
        return true;
    }
    bool changed() const { return changed_; }

private:
    int at_;
    QByteArray theirs_;
    int syncs_ = 0;
    bool changed_ = false;
};

} // namespace

class TestVerbFile : public QObject {
    Q_OBJECT

private slots:
    void countRule_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("count");
        // The count is the length over 1060 rounded to nearest, with exact halves going to the
        // even number: 530 is 0.5 and gives 0, 1590 is 1.5 and gives 2, 2650 is 2.5 and gives 2,
        // 3710 is 3.5 and gives 4. The last row is 32767 * 1060 + 529, one byte short of the half.
        const std::pair<qint64, int> worked[] = { { 0, 0 }, { 529, 0 }, { 530, 0 }, { 531, 1 }, { 600, 1 },
            { 1060, 1 }, { 1589, 1 }, { 1590, 2 }, { 2650, 2 }, { 3710, 4 }, { 34733549, 32767 } };
        for (auto [length, count] : worked)
            QTest::addRow("%lld", static_cast<long long>(length)) << length << count;
    }

    void countRule()
    {
        QFETCH(qint64, length);
        QFETCH(int, count);
        QCOMPARE(int(CountRecords(length)), count);
    }

    void beyondEndRuleUsesTheUnroundedQuotient()
    {
        // 1590 / 1060 is 1.5, and a record is beyond the end when its number exceeds that
        // quotient: 1 does not, 2 does. At 2120 the quotient is exactly 2, so record 2 is within
        // the file.
        QVERIFY(!RecordBeyondEnd(1, 1590));
        QVERIFY(RecordBeyondEnd(2, 1590)); // counted, yet not in the file
        QVERIFY(!RecordBeyondEnd(2, 2120));
        QVERIFY(RecordBeyondEnd(1, 0));
    }

    void missingFileIsCreatedEmpty()
    {
        // Declared before the VerbFile, so that on leaving the test the file is closed before its
        // folder goes.
        TempFolder folder;
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        QCOMPARE(LengthOf(file), 0);
        QVERIFY(QFileInfo::exists(folder.path()));
    }

    void writeGrowsTheFileAndReadsBack()
    {
        TempFolder folder;
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        VerbRecord record;
        BlankRecord(record);
        StoreField(record.infinitive, u"être");
        // The text has 21 characters and a field holds 20, so the second exclamation mark must be
        // dropped without touching what follows.
        StoreField(record.forms[47], QStringLiteral("soyez-vous tous là !!"));
        QVERIFY(file.write(1, record));
        QCOMPARE(LengthOf(file), 1060); // seen at once
        // The letter œ is not in Latin-1, so this write also shows that the file's encoding
        // reaches further than that.
        QVERIFY(file.write(2, RecordOf(QStringLiteral("œuvre"))));
        QCOMPARE(LengthOf(file), 2120);

        const QByteArray bytes = folder.bytes();
        // Each accented letter takes one byte, which leaves 16 blanks after the four letters. The
        // hex escape ends at the t, which is no hex digit.
        QCOMPARE(bytes.left(20), QByteArray("\xEAtre                "));
        // Offset 1040 is 52 * 20, the last of the 53 fields, so a field that ran over would have
        // grown the file past 1060.
        QCOMPARE(bytes.mid(1040, 20), QByteArray("soyez-vous tous l\xE0 !"));
        VerbRecord back;
        QVERIFY(file.read(1, back));
        QCOMPARE(back, record);
        QCOMPARE(FieldText(back.forms[0]), QString(20, u' '));
    }

    void readBeyondTheEnd_data()
    {
        QTest::addColumn<int>("fileLength");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("bytesFromFile");
        QTest::newRow("empty file") << 0 << 1 << 0;
        QTest::newRow("one past the last") << 1060 << 2 << 0;
        QTest::newRow("far beyond") << 1060 << 30000 << 0;
        QTest::newRow("half a record") << 530 << 1 << 530;
        // Record 2 starts at 1060 and the file ends at 1590, which leaves 530 bytes to read.
        QTest::newRow("partial second") << 1590 << 2 << 530;
    }

    void readBeyondTheEnd()
    {
        QFETCH(int, fileLength);
        QFETCH(int, number);
        QFETCH(int, bytesFromFile);
        TempFolder folder;
        folder.write(QByteArray(fileLength, 'x'));
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        VerbRecord record;
        QVERIFY(file.read(number, record));
        // The fields are joined again because the end can fall inside one: 530 bytes fill 26
        // fields and half of the next, which then holds ten x and ten blanks.
        QString expected = QString(bytesFromFile, u'x') + QString(RecordBytes - bytesFromFile, u' ');
        QString got;
        for (int f = 0; f < FieldCount; ++f)
            got += FieldText(record.field(f));
        QCOMPARE(got, expected);
        QCOMPARE(folder.bytes().size(), fileLength); // a read never writes
    }

    // A block holds what the file has from its first record on and blanks after the end; the
    // count is of the records the file holds in it, a last one held in part included.
    void readBlock_data()
    {
        QTest::addColumn<int>("fileLength");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("room"); // records
        QTest::addColumn<int>("records");
        QTest::newRow("inside the file") << 3 * 1060 << 1 << 2 << 2;
        QTest::newRow("up to the end") << 3 * 1060 << 2 << 2 << 2;
        QTest::newRow("the end inside the block") << 3 * 1060 << 2 << 4 << 2;
        // The file is 2650 bytes: the block gets record 2 whole and 530 bytes of record 3, and
        // both count. CountRecords would give 2 for the whole file, so the two counts follow
        // different rules.
        QTest::newRow("a last record in part") << 2 * 1060 + 530 << 2 << 4 << 2;
        // A half record counts as 1 here, although CountRecords(530) is 0.
        QTest::newRow("from a record in part") << 530 << 1 << 256 << 1;
        QTest::newRow("past the end") << 1060 << 3 << 2 << 0;
        QTest::newRow("empty file") << 0 << 1 << 256 << 0;
    }

    void readBlock()
    {
        QFETCH(int, fileLength);
        QFETCH(int, first);
        QFETCH(int, room);
        QFETCH(int, records);
        TempFolder folder;
        const QByteArray data = FileOfRecords(3).left(fileLength);
        folder.write(data);
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        // Filled with zeros, so blanks after the end of the file can only come from readBlock
        // itself.
        std::vector<unsigned char> block(static_cast<std::size_t>(room) * RecordBytes, 0);
        const FileResult<int> held = file.readBlock(first, block);
        // Checked apart from the count, since 0 records is a valid answer past the end and must
        // not be confused with a failed read.
        QVERIFY(held);
        QCOMPARE(held.value, records);
        // mid stops at the end of the data: for three records, first 2 and room 4 it yields 2120
        // bytes, and the next line adds the missing 2120 as blanks. A start past the end yields
        // nothing, so the whole block is expected blank.
        QByteArray expected = data.mid((first - 1) * RecordBytes, room * RecordBytes);
        expected.append(QByteArray(room * RecordBytes - expected.size(), ' '));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(block.data()), qsizetype(block.size())), expected);
    }

    void scanReadsWhatReadReads_data()
    {
        // Sizes in blocks, so that they follow the scanner's block: whole records, then the
        // bytes of a last record the file holds only part of.
        constexpr int B = VerbFileScan::BlockRecords;
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("partBytes");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("inside the first block") << B / 2 << 0;
        QTest::newRow("exactly one block") << B << 0;
        QTest::newRow("one record into the second block") << B + 1 << 0;
        QTest::newRow("one block and half a record") << B << 530;
        QTest::newRow("several blocks, the last partial") << 3 * B + 7 << 530;
    }

    void scanReadsWhatReadReads()
    {
        QFETCH(int, records);
        QFETCH(int, partBytes);
        TempFolder folder;
        // One spare record is generated so that the partial one is the front of a real record and
        // not filler.
        folder.write(FileOfRecords(records + 1).left(records * RecordBytes + partBytes));
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        VerbFileScan scan(file);
        // on through a whole block beyond the end
        for (int n = 1; n <= records + VerbFileScan::BlockRecords + 1; ++n) {
            VerbRecord byScan, byRead;
            // Both readers work on the same open file in turn, so neither may depend on where the
            // other left off.
            QVERIFY(scan.read(n, byScan));
            QVERIFY(file.read(n, byRead));
            QCOMPARE(byScan, byRead);
        }
    }

    void recordsSkippedOverAreBlank()
    {
        TempFolder folder;
        folder.write(QByteArray(530, 'x'));
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        QVERIFY(file.write(4, RecordOf(QStringLiteral("z"))));
        const QByteArray bytes = folder.bytes();
        QCOMPARE(bytes.size(), 4 * 1060);
        QCOMPARE(bytes.left(530), QByteArray(530, 'x'));
        // The blanks start in the middle of record 1, at byte 530, and run to 3180 where record 4
        // begins, so the half record is completed without changing the bytes it had.
        QCOMPARE(bytes.mid(530, 3 * 1060 - 530), QByteArray(3 * 1060 - 530, ' '));
        QCOMPARE(bytes.at(3 * 1060), 'z');
    }

    void secondOpenIsRefusedWhileLocked()
    {
        TempFolder folder;
        VerbFile first, second;
        QVERIFY(first.open(QStringLiteral("fra_verb.dat")));
        QCOMPARE(FailureOf(second.open(QStringLiteral("fra_verb.dat"))).kind, FileError::Kind::Locked);
        // also through a hard link to the same file
        QVERIFY(::link("fra_verb.dat", "other.dat") == 0);
        // Another name for the same file must meet the same lock, so the lock has to belong to the
        // file and not to the path.
        QCOMPARE(FailureOf(second.open(QStringLiteral("other.dat"))).kind, FileError::Kind::Locked);
        first.close();
        // The object refused twice above is used again, so a refused open must leave it fit for a
        // later one.
        QVERIFY(second.open(QStringLiteral("fra_verb.dat")));
    }

    void unusableFilesAreRefusedAndLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("reason");
        QTest::newRow("directory") << "directory" << int(FileError::Kind::System);
        // Opening a FIFO for reading only or writing only normally waits for the other end, so an
        // open that waited would hang here instead of failing.
        QTest::newRow("fifo") << "fifo" << int(FileError::Kind::NotRegular);
        QTest::newRow("dangling link") << "dangling" << int(FileError::Kind::DanglingLink);
        QTest::newRow("link loop") << "loop" << int(FileError::Kind::System);
        QTest::newRow("too large") << "large" << int(FileError::Kind::TooLarge);
    }

    void unusableFilesAreRefusedAndLeftAlone()
    {
        QFETCH(QString, kind);
        QFETCH(int, reason);
        TempFolder folder;
        // Resizing does not create a file, so an empty one has to be there first.
        if (kind == u"large")
            folder.write({});
        if (kind == u"directory")
            QVERIFY(QDir().mkdir(QStringLiteral("fra_verb.dat")));
        else if (kind == u"fifo")
            QVERIFY(::mkfifo("fra_verb.dat", 0644) == 0);
        else if (kind == u"dangling")
            QVERIFY(::symlink("nowhere.dat", "fra_verb.dat") == 0);
        else if (kind == u"loop")
            QVERIFY(::symlink("fra_verb.dat", "fra_verb.dat") == 0);
        else if (kind == u"large")
            QVERIFY(QFile::resize(folder.path(), TooLargeLength)); // sparse
        VerbFile file;
        QCOMPARE(int(FailureOf(file.open(QStringLiteral("fra_verb.dat"))).kind), reason);
        // Opening with permission to create would follow the dangling link and make its target, so
        // the target's absence is checked in every row.
        QVERIFY(!QFileInfo::exists(folder.path(QStringLiteral("nowhere.dat"))));
        if (kind == u"large")
            QCOMPARE(QFileInfo(folder.path()).size(), TooLargeLength);
        // the largest countable file opens
        if (kind == u"large") {
            QVERIFY(QFile::resize(folder.path(), TooLargeLength - 1));
            QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        }
    }

    void failedWriteLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("records"); // written at once from `number` on
        // Record 3 would occupy bytes 2120 to 3180, and the limit of 2620 lets only its first 500
        // in.
        QTest::newRow("append fails part-way") << 3 << 2120 + 500 << 1;
        QTest::newRow("append fails at the first byte") << 3 << 2120 << 1;
        // Record 9 starts at 8480, far past the limit of 4000, so the space between 2120 and the
        // record cannot be filled either.
        QTest::newRow("gap fill fails") << 9 << 4000 << 1;
        // Records 3 to 5 need 5300 bytes; the limit of 4740 falls 500 bytes into record 5. The two
        // records that would fit must be taken back as well.
        QTest::newRow("a run fails in its last record") << 3 << 4 * 1060 + 500 << 3;
    }

    void failedWriteLeavesTheFileAsItWas()
    {
        QFETCH(int, number);
        QFETCH(int, limit);
        QFETCH(int, records);
        const std::vector<VerbRecord> run(std::size_t(records), RecordOf(QStringLiteral("new")));
        TempFolder folder;
        folder.write(FileOfRecords(2));
        const QByteArray before = folder.bytes();
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        {
            // The limit holds for this block only, so the comparison and the retry after it run
            // without one.
            FileSizeLimit fsize(static_cast<rlim_t>(limit));
            const FileError error = FailureOf(file.write(number, run));
            QCOMPARE(error.kind, FileError::Kind::System);
            QCOMPARE(error.error, EFBIG);
        }
        QCOMPARE(folder.bytes(), before);
        // The bytes on disk and the length the open file reports have to return to the old state
        // together, or the next append would land in the wrong place.
        QCOMPARE(LengthOf(file), 2120);
        // lifted, the same write goes through
        QVERIFY(file.write(number, run));
        // A run ends at record number + records - 1: three records from 3 on end at 5, so 5300
        // bytes.
        QCOMPARE(LengthOf(file), qint64 { number + records - 1 } * 1060);
        QCOMPARE(folder.bytes().right(1060), QByteArray("new").leftJustified(20, ' ').repeated(53));
    }

    void writeIsRefusedOnceSomethingElseChangedTheFile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("number"); // the record the program then writes
        for (const char *change : { "append", "truncate", "delete", "rename over", "folder",
                 "rewrite in place", "new name", "link moved" }) {
            // Record 1 exists and is rewritten in place, while record 3 comes right after the two
            // in the file and is an append. Both paths must make the check.
            QTest::addRow("%s, rewrite", change) << QString::fromLatin1(change) << 1;
            QTest::addRow("%s, new record", change) << QString::fromLatin1(change) << 3;
        }
    }

    void writeIsRefusedOnceSomethingElseChangedTheFile()
    {
        QFETCH(QString, change);
        QFETCH(int, number);
        TempFolder folder;
        folder.write(FileOfRecords(2));
        // Has to be set up before the open, since the program must come to a.dat through the link
        // that is moved later.
        if (change == u"link moved") {
            QVERIFY(::rename("fra_verb.dat", "a.dat") == 0);
            QVERIFY(::symlink("a.dat", "fra_verb.dat") == 0);
        }
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        QVERIFY(file.write(2, RecordOf(QStringLiteral("ours")))); // our own writes count
        QByteArray outside = folder.bytes(); // what the other hand starts from
        // The change time has the kernel's clock tick as its grain: another program's change in
        // the same tick as our write looks like ours.
        QThread::msleep(20);
        if (change == u"rewrite in place") {
            // same inode, same links, same length: only the change time tells
            outside.replace(0, 6, "theirs");
            QFile same(folder.path());
            QVERIFY(same.open(QIODevice::ReadWrite));
            // QFile buffers this write; the bytes reach the file when same is destroyed at the end
            // of the branch, which is before the refused save.
            QCOMPARE(same.write(outside.left(6)), 6);
        } else if (change == u"new name") {
            // The content stays the same, and so does the expected outside. The result is Changed
            // and not Linked because the second name appeared after the open.
            QVERIFY(::link("fra_verb.dat", "copy.dat") == 0);
        } else if (change == u"link moved") {
            // the file opened is untouched; the name now reaches another file of the same length
            outside.replace(0, 6, "theirs");
            folder.write(outside, QStringLiteral("b.dat"));
            QVERIFY(::symlink("b.dat", "next") == 0);
            // rename replaces the link itself and leaves a.dat, the file that is open, alone.
            QVERIFY(::rename("next", "fra_verb.dat") == 0);
        } else if (change == u"append") {
            outside += RecordBytesFor(3, QStringLiteral("theirs"));
            folder.write(outside);
        } else if (change == u"truncate") {
            outside.truncate(1000);
            folder.write(outside);
        } else if (change == u"delete") {
            QVERIFY(QFile::remove(folder.path()));
        } else if (change == u"rename over") {
            outside = RecordBytesFor(1, QStringLiteral("theirs"));
            folder.write(outside, QStringLiteral("new.dat"));
            QVERIFY(::rename("new.dat", "fra_verb.dat") == 0);
        } else if (change == u"folder") {
            QVERIFY(QFile::remove(folder.path()));
            QVERIFY(QDir().mkdir(QStringLiteral("fra_verb.dat")));
        }
        QCOMPARE(
            FailureOf(file.write(number, RecordOf(QStringLiteral("lost")))).kind, FileError::Kind::Changed);
        // nothing was written: what the other hand left is there byte for byte
        if (change == u"delete")
            QVERIFY(!QFileInfo::exists(folder.path()));
        else if (change == u"folder")
            QVERIFY(QFileInfo(folder.path()).isDir());
        else
            QCOMPARE(folder.bytes(), outside);
    }

    // A change made while a save syncs is another program's, never taken as what the save left.
    void aChangeDuringTheSyncCountsAsOutside_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("saved");
        // A change seen before the data file is written refuses the save. One made at the data
        // file's own sync comes too late for that, so the save succeeds and the next one is
        // refused.
        QTest::newRow("the journal's sync") << 1 << false;
        QTest::newRow("the data file's sync") << 2 << true;
    }

    void aChangeDuringTheSyncCountsAsOutside()
    {
        QFETCH(int, at);
        QFETCH(bool, saved);
        TempFolder folder;
        folder.write(FileOfRecords(2));
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        // Without this save the next one would first create the journal and sync its folder, and
        // the numbering of the syncs would shift by one.
        QVERIFY(file.write(1, RecordOf(QStringLiteral("first")))); // the journal exists now
        QByteArray expected = folder.bytes();
        {
            ChangeDuringSync change(at, "theirs");
            QCOMPARE(FailureOf(file.write(2, RecordOf(QStringLiteral("ours")))).kind,
                saved ? FileError::Kind::None : FileError::Kind::Changed);
            // Guards against passing for the wrong reason when the outside write itself failed.
            QVERIFY(change.changed());
        }
        if (saved)
            expected.replace(1060, 1060, QByteArray("ours").leftJustified(20, ' ').repeated(53));
        // Applied in both rows and after our own record, because the other program's bytes must
        // survive whether or not the save went through.
        expected.replace(0, 6, "theirs");
        QCOMPARE(folder.bytes(), expected);
        QVERIFY(file.changedOutside());
        // The hook is gone by now, so the refusal comes from the change already made and not from
        // a new one.
        QCOMPARE(FailureOf(file.write(2, RecordOf(QStringLiteral("stale")))).kind, FileError::Kind::Changed);
        QCOMPARE(folder.bytes(), expected);
        file.close();
        QVERIFY(!QFileInfo::exists(folder.path(QStringLiteral("fra_verb.dat-journal"))));
    }

    // One journal beside one name cannot cover a file with several: such a file is only read.
    void aFileWithOtherNamesIsOnlyRead()
    {
        TempFolder folder;
        folder.write(FileOfRecords(2));
        QVERIFY(::link("fra_verb.dat", "other.dat") == 0);
        const QByteArray before = folder.bytes();
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        // The second name was there before the open, so it makes the file read-only but does not
        // count as an outside change.
        QVERIFY(file.linked() && file.readOnly() && !file.changedOutside());
        VerbRecord record;
        QVERIFY(file.read(2, record));
        // Neither rewriting a record nor appending one is allowed.
        for (const int number : { 1, 3 }) {
            QCOMPARE(FailureOf(file.write(number, RecordOf(QStringLiteral("lost")))).kind,
                FileError::Kind::Linked);
        }
        file.close();
        QCOMPARE(folder.bytes(), before);
        QVERIFY(!QFileInfo::exists(folder.path(QStringLiteral("fra_verb.dat-journal"))));
        // with one name again it is written as ever
        QVERIFY(QFile::remove(folder.path(QStringLiteral("other.dat"))));
        // Whether the file has other names is settled at the open, so it takes a new open to make
        // it writable again.
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        QVERIFY(!file.readOnly());
        QVERIFY(file.write(1, RecordOf(QStringLiteral("saved"))));
    }

    void ownWritesKeepTheFileWritable()
    {
        TempFolder folder;
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        // appends, a gap filled with blanks, rewrites: each leaves the length the next expects
        for (const int number : { 1, 2, 5, 2, 6 })
            QVERIFY2(file.write(number, RecordOf(QStringLiteral("r%1").arg(number))),
                qPrintable(QString::number(number)));
        QCOMPARE(LengthOf(file), 6 * 1060);
        QVERIFY(file.write(7, RecordOf(QStringLiteral("r7"))));
    }

    // An export may go anywhere but to a file the program keeps or to something that is not a
    // plain file, whatever name or link the user reaches it through.
    void exportTargetsAreGuarded()
    {
        TempFolder folder;
        QVERIFY(QDir().mkdir(QStringLiteral("sub")));
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        const auto check
            = [&](const char *name) { return CheckWriteTarget(QString::fromLatin1(name), file); };
        // before the first save no journal exists, yet its name is already ours
        QVERIFY(::symlink("fra_verb.dat-journal", "journal-link.csv") == 0);
        QCOMPARE(check("fra_verb.dat-journal"), WriteTarget::Journal);
        QCOMPARE(check("journal-link.csv"), WriteTarget::Journal);
        // Must come before the hard link to the data file, as a file with a second name is refused
        // for writing. It also creates the journal, which the link to it needs.
        QVERIFY(file.write(1, RecordOf(QStringLiteral("r1"))));

        QVERIFY(::link("fra_verb.dat", "hard.csv") == 0);
        QVERIFY(::symlink("fra_verb.dat", "backup.csv") == 0);
        // A link's target is read from the link's own folder, so this leads from sub to backup.csv
        // above it and from there to the data file.
        QVERIFY(::symlink("../backup.csv", "sub/chain.csv") == 0);
        QVERIFY(::link("fra_verb.dat-journal", "journal-hard.csv") == 0);
        QVERIFY(::mkfifo("fifo.csv", 0600) == 0);
        folder.write("x", QStringLiteral("stranger.csv"));
        const std::pair<const char *, WriteTarget> cases[] = {
            { "fra_verb.dat", WriteTarget::DataFile },
            { "./sub/../fra_verb.dat", WriteTarget::DataFile },
            { "hard.csv", WriteTarget::DataFile },
            { "backup.csv", WriteTarget::DataFile },
            { "sub/chain.csv", WriteTarget::DataFile },
            { "fra_verb.dat-journal", WriteTarget::Journal },
            { "journal-hard.csv", WriteTarget::Journal },
            { "journal-link.csv", WriteTarget::Journal },
            { "/dev/zero", WriteTarget::NotRegular },
            { "fifo.csv", WriteTarget::NotRegular },
            { "sub", WriteTarget::NotRegular },
            { "stranger.csv", WriteTarget::Allowed },
            { "missing.csv", WriteTarget::Allowed },
            { "sub/missing.csv", WriteTarget::Allowed },
        };
        for (const auto &[name, target] : cases)
            QVERIFY2(check(name) == target, name);
    }

    // A whole file written through a symbolic link lands on the file the link names, read from
    // the link's own folder, and the link stays a link: whether that file exists yet or not, and
    // when the link's folder is itself reached through a link to a folder elsewhere.
    void aWholeFileThroughALinkLandsOnItsTarget_data()
    {
        QTest::addColumn<QString>("through"); // the path written to
        QTest::addColumn<bool>("exists"); // the target before the write
        QTest::newRow("a link in another folder") << "a/out.csv" << true;
        QTest::newRow("a link to a file not there yet") << "a/out.csv" << false;
        QTest::newRow("a link in a linked folder") << "linked/out.csv" << true;
    }

    void aWholeFileThroughALinkLandsOnItsTarget()
    {
        QFETCH(QString, through);
        QFETCH(bool, exists);
        TempFolder folder;
        // a/out.csv -> ../b/real.csv; linked -> deep/a, where ../b/real.csv is deep/b/real.csv
        for (const char *dir : { "a", "b", "deep", "deep/a", "deep/b" })
            QVERIFY(QDir().mkdir(QString::fromLatin1(dir)));
        QVERIFY(::symlink("../b/real.csv", "a/out.csv") == 0);
        QVERIFY(::symlink("../b/real.csv", "deep/a/out.csv") == 0);
        QVERIFY(::symlink("deep/a", "linked") == 0);
        // The `..` is taken from the folder that linked really is, deep/a, and not from the
        // spelling of the path. Both b and deep/b exist, so going by the spelling would write
        // without error and be caught only by the byte comparison.
        const QString target = through.startsWith(u"linked") ? QStringLiteral("deep/b/real.csv")
                                                             : QStringLiteral("b/real.csv");
        // The older text is longer than the new one, so any of it left behind would show up in the
        // comparison.
        if (exists)
            folder.write("older\n", target);
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        SafeFile out(through);
        QVERIFY(out.start(file));
        QVERIFY(out.write("new\n") == 4);
        QVERIFY2(out.commit(), qPrintable(out.errorString()));
        QCOMPARE(folder.bytes(target), QByteArray("new\n"));
        // Replacing the name itself would leave a plain file here and the real target unchanged.
        QVERIFY(QFileInfo(through).isSymLink());
    }

    void unstorableTextIsNeverWritten()
    {
        TempFolder folder;
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        // Building the record raises no error; the refusal comes from write, before the file grows
        // at all.
        QCOMPARE(
            FailureOf(file.write(1, RecordOf(QStringLiteral("日本語")))).kind, FileError::Kind::Unencodable);
        QCOMPARE(LengthOf(file), 0);
    }
};

// Runs the slots without a graphical application. The moc output is included below because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestVerbFile)
#include "tst_verbfile.moc"
