#include "FileFixtures.h"

#include "search/FormSearch.h"
#include "search/LiveSearch.h"
#include "verbfile/CodePage.h"
#include "verbfile/RecordCodec.h"

#include <QTest>

#include <algorithm>
#include <cerrno>
#include <random>
#include <stop_token>

using namespace quillane;
using search::Rank;

Q_DECLARE_METATYPE(search::Rank)
Q_DECLARE_METATYPE(search::Kernel)

namespace {

// A record image whose fields hold `texts` from field `first` on, the others blank.
RecordImage Image(const QStringList &texts, int first = 5)
{
    VerbRecord record;
    BlankRecord(record);
    for (int i = 0; i < texts.size(); ++i)
        StoreField(record.field(first + i), texts[i]);
    RecordImage bytes {};
    if (!EncodeRecord(record, bytes))
        qFatal("unencodable test record");
    return bytes;
}

QByteArray FileBytes(const QList<QStringList> &records, int first = 5)
{
    QByteArray data;
    for (const QStringList &texts : records) {
        const RecordImage image = Image(texts, first);
        data.append(reinterpret_cast<const char *>(image.data()), qsizetype(image.size()));
    }
    return data;
}

// The rows found for `typed` in the file of the current folder, "record:field" each.
QStringList Search(const QString &typed, int records)
{
    VerbFile file;
    if (!file.open(QStringLiteral("fra_verb.dat")))
        return { QStringLiteral("cannot open") };
    search::Searcher searcher;
    if (!searcher.search(file, records, search::Query(typed)))
        return { QStringLiteral("cannot read") };
    QStringList rows;
    for (std::size_t i = 0; i < searcher.count(); ++i) {
        const search::Found each = searcher.found(i);
        rows.append(QStringLiteral("%1:%2").arg(each.record).arg(each.field));
    }
    return rows;
}

// Every field of `record` as MatchField finds it on its own, best first and within a rank by
// field, "field:rank:start:length" each.
QStringList EachFieldAlone(const search::Query &query, const unsigned char *record)
{
    QStringList byRank[5];
    for (int f = 0; f < FieldCount; ++f) {
        if (const auto match = search::MatchField(query, record + f * FieldLength))
            byRank[int(match->rank) - 1].append(QStringLiteral("%1:%2:%3:%4")
                                                    .arg(f)
                                                    .arg(int(match->rank))
                                                    .arg(match->start)
                                                    .arg(match->length));
    }
    QStringList rows;
    for (const QStringList &rank : byRank)
        rows += rank;
    return rows;
}

QStringList Rows(const std::vector<search::Found> &found)
{
    QStringList rows;
    for (const search::Found &each : found)
        rows.append(QStringLiteral("%1:%2:%3:%4")
                        .arg(each.field)
                        .arg(int(each.match.rank))
                        .arg(each.match.start)
                        .arg(each.match.length));
    return rows;
}

// Why a test of `kernel` is skipped: empty when this build runs it.
QByteArray NotBuilt(search::Kernel kernel)
{
    const std::vector<search::Kernel> here = search::KernelsHere();
    if (std::find(here.begin(), here.end(), kernel) != here.end())
        return {};
    return QStringLiteral("the %1 kernel is not built for this processor")
        .arg(QLatin1StringView(search::KernelName(kernel)))
        .toUtf8();
}

// Windows-1252: é è Ê ç œ Æ ’ ‘ NBSP, a tab, DEL, €, a few plain letters and signs, and the bytes
// either side of the capitals and of the blanks.
const QByteArray Alphabet = QByteArrayLiteral("aeeEsuqnt'- \xe9\xe8\xca\xe7\x9c\xc6\x92\x91\xa0\t\x7f\x80"
                                              "AZz@[`{\x1f"
                                              "!");

// A record of random words of `Alphabet`, in about one field of `sparse`.
RecordImage RandomRecord(std::mt19937 &random, int sparse)
{
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    RecordImage record;
    record.fill(' ');
    for (int f = 0; f < FieldCount; ++f) {
        if (sparse > 1 && below(sparse) != 0)
            continue;
        const int length = below(3) == 0 ? 0 : below(FieldLength + 1);
        for (int i = 0; i < length; ++i) {
            // Rare ligatures, so that most records take the whole-record way.
            char c = Alphabet.at(below(int(Alphabet.size())));
            if ((c == '\x9c' || c == '\xc6') && below(8) != 0)
                c = 'o';
            record[std::size_t(f * FieldLength + i)] = static_cast<unsigned char>(c);
        }
    }
    return record;
}

// The `q`th query of six for `record`: a run of one of its fields' characters, short for the
// first three, three random characters for the last; a quarter of them in capitals.
QString RandomQuery(std::mt19937 &random, const RecordImage &record, int q)
{
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    QString typed;
    const int f = below(FieldCount);
    const int from = below(FieldLength);
    const int length = 1 + below(q < 3 ? 6 : FieldLength - from);
    for (int i = 0; i < length && from + i < FieldLength; ++i)
        typed.append(QChar(codepage::Decode(record[std::size_t(f * FieldLength + from + i)])));
    if (q == 5) {
        typed.clear();
        for (int i = 0; i < 3; ++i) {
            const auto byte = static_cast<unsigned char>(Alphabet.at(below(int(Alphabet.size()))));
            typed.append(QChar(codepage::Decode(byte)));
        }
    }
    if (below(4) == 0)
        typed = typed.toUpper();
    return typed;
}

} // namespace

class TestFormSearch : public QObject {
    Q_OBJECT

private slots:
    // One record per row: which field matches best, how, and which words of it matched.
    void matching_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("fields"); // from field 5 on
        QTest::addColumn<int>("field"); // the best field, the first row; -1: no match
        QTest::addColumn<Rank>("rank");
        QTest::addColumn<QString>("words"); // the matched words of that field

        auto row = [](const char *name, const QString &query, const QStringList &fields, int field = -1,
                       Rank rank = Rank::Exact, const QString &words = {}) {
            QTest::newRow(name) << query << fields << field << rank << words;
        };
        const QString subjunctive = QStringLiteral("que nous eussions");
        row("as typed", QStringLiteral("fumes"), { QStringLiteral("fumes") }, 5, Rank::Exact,
            QStringLiteral("fumes"));
        row("blanks around the query", QStringLiteral("  fumes "), { QStringLiteral(" fumes") }, 5,
            Rank::Exact, QStringLiteral("fumes"));
        row("accent in the field", QStringLiteral("fumes"), { QStringLiteral("fûmes") }, 5, Rank::Folded,
            QStringLiteral("fûmes"));
        row("accent in the query", QStringLiteral("fûmes"), { QStringLiteral("fumes") }, 5, Rank::Folded,
            QStringLiteral("fumes"));
        row("capitals", QStringLiteral("ETRE"), { QStringLiteral("Être") }, 5, Rank::Folded,
            QStringLiteral("Être"));
        row("cedilla", QStringLiteral("recu"), { QStringLiteral("reçu") }, 5, Rank::Folded,
            QStringLiteral("reçu"));
        row("ligature spelt out", QStringLiteral("coeur"), { QStringLiteral("cœur") }, 5, Rank::Folded,
            QStringLiteral("cœur"));
        row("ligature typed", QStringLiteral("Œuvre"), { QStringLiteral("oeuvre") }, 5, Rank::Folded,
            QStringLiteral("oeuvre"));
        row("inside a ligature", QStringLiteral("eur"), { QStringLiteral("cœur") }, 5, Rank::Inside,
            QStringLiteral("cœur"));
        row("apostrophes alike", QStringLiteral("j'aimai"), { QStringLiteral("j’aimai") }, 5, Rank::Folded,
            QStringLiteral("j’aimai"));
        row("curly apostrophe as typed", QStringLiteral("j’aimai"), { QStringLiteral("j’aimai") }, 5,
            Rank::Exact, QStringLiteral("j’aimai"));
        row("full-width letters", QStringLiteral("ｆｕｍｅｓ"), { QStringLiteral("fumes") }, 5, Rank::Exact,
            QStringLiteral("fumes"));
        row("word after a blank", QStringLiteral("fumes"), { QStringLiteral("nous fûmes") }, 5, Rank::Word,
            QStringLiteral("fûmes"));
        row("word after an apostrophe", QStringLiteral("aimai"), { QStringLiteral("j’aimai") }, 5, Rank::Word,
            QStringLiteral("aimai"));
        row("run of words", QStringLiteral("nous  EUSSIONS"), { QStringLiteral("que nous  eussions") }, 5,
            Rank::Word, QStringLiteral("nous  eussions"));
        row("word start", QStringLiteral("eus"), { subjunctive }, 5, Rank::WordStart,
            QStringLiteral("eussions"));
        row("one letter at a word start", QStringLiteral("N"), { subjunctive }, 5, Rank::WordStart,
            QStringLiteral("nous"));
        row("inside, three letters", QStringLiteral("ssi"), { subjunctive }, 5, Rank::Inside,
            QStringLiteral("eussions"));
        row("inside, two letters: no match", QStringLiteral("us"), { subjunctive });
        row("inside a full field", QStringLiteral("qrst"), { QStringLiteral("abcdefghijklmnopqrstuvw") }, 5,
            Rank::Inside, QStringLiteral("abcdefghijklmnopqrst"));
        row("longer than the field", QStringLiteral("fumesfumes"), { QStringLiteral("fumes") });
        row("blank query", QStringLiteral("   "), { QStringLiteral("fumes") });
        row("character no field holds", QStringLiteral("ふmes"), { QStringLiteral("fumes") });
        row("best field wins", QStringLiteral("fumes"),
            { QStringLiteral("parfumes"), QStringLiteral("tu fumes"), QStringLiteral("fûmes"),
                QStringLiteral("fumes") },
            8, Rank::Exact, QStringLiteral("fumes"));
        row("first field of the best rank", QStringLiteral("fumes"),
            { QStringLiteral("tu fumes"), QStringLiteral("vous fumes") }, 5, Rank::Word,
            QStringLiteral("fumes"));
    }

    void matching()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, fields);
        QFETCH(int, field);
        QFETCH(Rank, rank);
        QFETCH(QString, words);
        const RecordImage record = Image(fields);
        const auto rows = search::MatchRecord(search::Query(query), 7, record.data());
        QCOMPARE(!rows.empty(), field >= 0);
        if (rows.empty())
            return;
        const search::Found &found = rows.front();
        QCOMPARE(found.record, 7);
        QCOMPARE(found.field, field);
        QCOMPARE(found.match.rank, rank);
        QCOMPARE(found.fieldText().mid(found.match.start, found.match.length), words);
    }

    // Every place of a record is a row, best first and within a rank by field, each with its own
    // field's text and words; through the whole record at once and, for a record holding a
    // ligature, field by field.
    void everyPlaceOfARecord_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("fields"); // from field 0 on
        QTest::addColumn<QStringList>("rows"); // "field|text|words"

        const QStringList finir = { QStringLiteral("finir"), QStringLiteral("fini"),
            QStringLiteral("finissant"), QStringLiteral("avoir"), QStringLiteral("en finissant"),
            QStringLiteral("que nous finissions"), QStringLiteral("finissions"), QStringLiteral("Finissions"),
            QStringLiteral("refinissions") };
        QTest::newRow("finissions") << QStringLiteral("finissions") << finir
                                    << QStringList { QStringLiteral("6|finissions|finissions"),
                                           QStringLiteral("7|Finissions|Finissions"),
                                           QStringLiteral("5|que nous finissions|finissions"),
                                           QStringLiteral("8|refinissions|refinissions") };
        QTest::newRow("one letter") << QStringLiteral("F") << finir
                                    << QStringList { QStringLiteral("0|finir|finir"),
                                           QStringLiteral("1|fini|fini"),
                                           QStringLiteral("2|finissant|finissant"),
                                           QStringLiteral("4|en finissant|finissant"),
                                           QStringLiteral("5|que nous finissions|finissions"),
                                           QStringLiteral("6|finissions|finissions"),
                                           QStringLiteral("7|Finissions|Finissions") };
        QStringList ligature = finir;
        ligature[3] = QStringLiteral("œuvre");
        QTest::newRow("a ligature in the record") << QStringLiteral("finissions") << ligature
                                                  << QStringList { QStringLiteral("6|finissions|finissions"),
                                                         QStringLiteral("7|Finissions|Finissions"),
                                                         QStringLiteral("5|que nous finissions|finissions"),
                                                         QStringLiteral("8|refinissions|refinissions") };
        QTest::newRow("the same word twice in a field")
            << QStringLiteral("nous")
            << QStringList { QStringLiteral("x"), QStringLiteral("nous nous"), QStringLiteral("x nous") }
            << QStringList { QStringLiteral("1|nous nous|nous"), QStringLiteral("2|x nous|nous") };
    }

    void everyPlaceOfARecord()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, rows);
        const RecordImage record = Image(fields, 0);
        QStringList found;
        for (const search::Found &each : search::MatchRecord(search::Query(query), 3, record.data())) {
            QCOMPARE(each.record, 3);
            QCOMPARE(each.infinitiveText(), fields.front());
            found.append(
                QStringLiteral("%1|%2|%3")
                    .arg(each.field)
                    .arg(each.fieldText(), each.fieldText().mid(each.match.start, each.match.length)));
        }
        QCOMPARE(found, rows);
    }

    void recordAsItsFields_data()
    {
        QTest::addColumn<search::Kernel>("kernel");
        for (const search::Kernel kernel : search::AllKernels)
            QTest::newRow(search::KernelName(kernel)) << kernel;
    }

    // The whole record at once, as the search goes, against each field on its own: the same
    // fields, ranks and words, in the same order, over records of random words with accents, capitals,
    // ligatures, apostrophes, controls and blanks, for queries taken from their own fields; with
    // every kernel, those this build cannot run skipped by name.
    void recordAsItsFields()
    {
        QFETCH(search::Kernel, kernel);
        if (const QByteArray skip = NotBuilt(kernel); !skip.isEmpty())
            QSKIP(skip.constData());
        std::mt19937 random(14);
        std::array<int, 5> byRank {};
        for (int round = 0; round < 1500; ++round) {
            const RecordImage record = RandomRecord(random, 1);
            for (int q = 0; q < 6; ++q) {
                const QString typed = RandomQuery(random, record, q);
                const search::Query query(typed);
                const auto found = search::MatchRecord(query, 1, record.data(), kernel);
                const QByteArray context
                    = QStringLiteral("round %1, query \"%2\"").arg(round).arg(typed).toUtf8();
                QVERIFY2(Rows(found) == EachFieldAlone(query, record.data()), context.constData());
                for (const search::Found &each : found)
                    ++byRank[std::size_t(each.match.rank) - 1];
            }
        }
        for (const int count : byRank)
            QVERIFY(count > 50); // every rank is met often
    }

    void fileAsItsFields_data() { recordAsItsFields_data(); }

    // The same through a search of a file, one record after another, most of them sparse, so
    // that a kernel that leaves parts of a record unfolded is caught reading what an earlier
    // record left there.
    void fileAsItsFields()
    {
        QFETCH(search::Kernel, kernel);
        if (const QByteArray skip = NotBuilt(kernel); !skip.isEmpty())
            QSKIP(skip.constData());
        std::mt19937 random(37);
        std::vector<RecordImage> records;
        QByteArray data;
        for (int n = 0; n < 400; ++n) {
            records.push_back(RandomRecord(random, n % 4 == 0 ? 1 : 10));
            data.append(reinterpret_cast<const char *>(records.back().data()), qsizetype(RecordBytes));
        }
        TempFolder folder;
        folder.write(data);
        VerbFile file;
        QVERIFY(file.open(QStringLiteral("fra_verb.dat")));
        search::Searcher searcher(kernel);
        int rows = 0;
        for (int q = 0; q < 300; ++q) {
            const QString typed = RandomQuery(random, records[random() % records.size()], q % 6);
            const search::Query query(typed);
            QVERIFY(searcher.search(file, int(records.size()), query));
            std::vector<std::vector<search::Found>> found(records.size());
            for (std::size_t i = 0; i < searcher.count(); ++i) {
                const search::Found each = searcher.found(i);
                found[std::size_t(each.record - 1)].push_back(each);
            }
            for (std::size_t r = 0; r < records.size(); ++r) {
                QStringList alone = EachFieldAlone(query, records[r].data());
                rows += int(alone.size());
                // The infinitive's row may come first, out of rank: only the rows are compared.
                QStringList searched = Rows(found[r]);
                alone.sort();
                searched.sort();
                const QByteArray context
                    = QStringLiteral("query \"%1\", record %2").arg(typed).arg(r + 1).toUtf8();
                QVERIFY2(searched == alone, context.constData());
            }
        }
        QVERIFY(rows > 1000);
    }

    // The records by their best rank, then by number, each record's rows together though
    // another record's best comes between its best and its other places; a whole word before a
    // word's start of a record numbered before it.
    void fileByRankThenNumber()
    {
        TempFolder folder;
        folder.write(FileBytes({
            { QStringLiteral("parfumes") }, // 1 inside
            { QStringLiteral("parfumes"), QStringLiteral("fumes") }, // 2 inside, as typed
            { QStringLiteral("fumesque") }, // 3 a word's start
            { QStringLiteral("tu fumes") }, // 4 a word
            { QStringLiteral("aimer") }, // 5 nothing
            { QStringLiteral("fumes"), QString(), QStringLiteral("tu fumes") }, // 6 as typed, a word
            { QStringLiteral("fûmes") }, // 7 folded
        }));
        QCOMPARE(Search(QStringLiteral("fumes"), 7),
            QStringLiteral("2:6 2:5 6:5 6:7 7:5 4:5 3:5 1:5").split(u' '));
        // only the records the state counts
        QCOMPARE(Search(QStringLiteral("fumes"), 4), QStringLiteral("2:6 2:5 4:5 3:5 1:5").split(u' '));
        QCOMPARE(Search(QString(), 7), QStringList());
    }

    // A query that is a verb's infinitive puts that verb first and its infinitive's row first
    // in it, before verbs that match as well elsewhere (the auxiliary, a form).
    void infinitiveNamedComesFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rows");
        QTest::newRow("folded") << "etre"
                                << "3:0 1:3 2:3 2:5 4:0 4:5";
        QTest::newRow("as typed") << "être"
                                  << "3:0 1:3 2:3 2:5 4:0 4:5";
        QTest::newRow("another field matches as typed") << "etres"
                                                        << "4:0 4:5 2:5";
        QTest::newRow("a word of the infinitive is not it") << "taire"
                                                            << "5:5 5:0";
    }

    void infinitiveNamedComesFirst()
    {
        QFETCH(QString, typed);
        QFETCH(QString, rows);
        TempFolder folder;
        // infinitive, two participles, auxiliary, gerund, the first form
        folder.write(FileBytes(
            {
                { QStringLiteral("aller"), {}, {}, QStringLiteral("être") }, // 1
                { QStringLiteral("venir"), {}, {}, QStringLiteral("être"), {}, QStringLiteral("etres") }, // 2
                { QStringLiteral("être"), {}, {}, QStringLiteral("avoir") }, // 3
                { QStringLiteral("êtres"), {}, {}, {}, {}, QStringLiteral("etres") }, // 4
                { QStringLiteral("se taire"), {}, {}, {}, {}, QStringLiteral("taire") }, // 5
            },
            0));
        QCOMPARE(Search(typed, 5).join(u' '), rows);
    }

    void fileAcrossBlocksAndPartialEnd()
    {
        TempFolder folder;
        QList<QStringList> records(300, { QStringLiteral("aimer") });
        for (int number : { 1, 128, 129, 256, 257, 300 })
            records[number - 1] = { QStringLiteral("fumes") };
        QByteArray data = FileBytes(records);
        // The file ends 130 bytes into record 301, halfway through field 6, after the word.
        data.append(FileBytes({ { QString(), QStringLiteral("fumes") } }).left(130));
        folder.write(data);
        QCOMPARE(Search(QStringLiteral("fumes"), 301),
            QStringLiteral("1:5 128:5 129:5 256:5 257:5 300:5 301:6").split(u' '));
        // a record counted but not in the file yet is not searched
        QCOMPARE(Search(QStringLiteral("fumes"), 302).size(), 7);
    }

    // A file searched in parts on threads of their own, each taking the next block: every place
    // of every record, in order, each row read back from the part that found it; and the same
    // again when the search narrows from the last one, still in parts.
    void fileInParts()
    {
        TempFolder folder;
        constexpr int Records = 10000;
        QList<QStringList> records(Records, { QStringLiteral("aimer") });
        for (int n = 2; n < Records; n += 2)
            records[n - 1] = { QStringLiteral("tu fumes"), QStringLiteral("fumes") };
        records[Records - 1] = { QStringLiteral("fûmes") };
        folder.write(FileBytes(records));
        VerbFile file;
        QVERIFY(file.open(folder.path()));
        search::Searcher searcher;
        // "fum" starts both words, the field in order; "fumes" is the second field as typed.
        for (const auto &[typed, fields] : { std::pair { QStringLiteral("fum"), QStringLiteral("%1:5 %1:6") },
                 std::pair { QStringLiteral("fumes"), QStringLiteral("%1:6 %1:5") } }) {
            QStringList rows;
            for (int n = 2; n < Records; n += 2)
                rows += fields.arg(n).split(u' ');
            rows << QStringLiteral("%1:5").arg(Records);
            QVERIFY(searcher.search(file, Records, search::Query(typed)));
            QStringList found;
            for (std::size_t i = 0; i < searcher.count(); ++i) {
                const search::Found each = searcher.found(i);
                found.append(QStringLiteral("%1:%2").arg(each.record).arg(each.field));
            }
            QCOMPARE(found, rows);
        }
    }

    // Typed a key at a time, each search over the records the last one found, as long as the
    // query only grows: the same records as a search afresh, also where a query of three letters
    // starts matching inside words, after a key taken back, or after a key that found nothing.
    void narrowedAsAFreshSearch()
    {
        // Records that match none of the queries, so that most keys read only what the last one
        // found: a key that still finds most of the file reads it whole.
        constexpr int Records = 30;
        TempFolder folder;
        QList<QStringList> records = {
            { QStringLiteral("parfumes") },
            { QStringLiteral("fumes"), QStringLiteral("que nous fumions") },
            { QStringLiteral("um") },
            { QStringLiteral("tu fûmes") },
            { QStringLiteral("qu’il fume") },
        };
        records.resize(Records, { QStringLiteral("aimer") });
        folder.write(FileBytes(records));
        VerbFile file;
        QVERIFY(file.open(folder.path()));
        search::Searcher kept;
        const QStringList typed = { QStringLiteral("u"), QStringLiteral("um"), QStringLiteral("ume"),
            QStringLiteral("umes"), QStringLiteral("umesx"), QStringLiteral("umes"), QStringLiteral("f"),
            QStringLiteral("fu"), QStringLiteral("fum"), QStringLiteral("fume"), QStringLiteral("fumes"),
            QStringLiteral("q"), QStringLiteral("qu"), QStringLiteral("qu'"), QStringLiteral("qu'il fu"),
            QStringLiteral("   "), QStringLiteral("que nous fum") };
        auto found = [](const search::Searcher &searcher) {
            QStringList rows;
            for (std::size_t i = 0; i < searcher.count(); ++i) {
                const search::Found each = searcher.found(i);
                rows.append(
                    QStringLiteral("%1:%2:%3").arg(each.record).arg(each.field).arg(int(each.match.rank)));
            }
            return rows;
        };
        for (const QString &query : typed) {
            QVERIFY(kept.search(file, Records, search::Query(query)));
            search::Searcher fresh;
            QVERIFY(fresh.search(file, Records, search::Query(query)));
            QCOMPARE(found(kept), found(fresh));
        }
        QCOMPARE(found(kept), QStringList { QStringLiteral("2:6:4") });
    }

    // A search stopped part way finds nothing and leaves nothing to narrow from: the next key
    // reads the whole file again.
    void stoppedSearch()
    {
        TempFolder folder;
        folder.write(FileBytes({ { QStringLiteral("aimer") }, { QStringLiteral("fumes") } }));
        VerbFile file;
        QVERIFY(file.open(folder.path()));
        search::Searcher searcher;
        std::stop_source stop;
        stop.request_stop();
        QVERIFY(searcher.search(
            search::SavedFile(file), 2, search::Query(QStringLiteral("f")), stop.get_token(), searcher));
        QCOMPARE(searcher.count(), std::size_t(0));
        QVERIFY(searcher.search(file, 2, search::Query(QStringLiteral("fu"))));
        QCOMPARE(searcher.count(), std::size_t(1));
    }

    // The search reads the file through a descriptor of its own: the file may be closed and
    // opened again, its lock taken anew, while a search still reads it.
    void savedFileOutlivesTheFile()
    {
        TempFolder folder;
        folder.write(FileBytes({ { QStringLiteral("fumes") } }));
        VerbFile file;
        QVERIFY(file.open(folder.path()));
        const search::SavedFile saved(file);
        file.close();
        QVERIFY(file.open(folder.path()));
        std::array<unsigned char, RecordBytes> bytes {};
        const FileResult<std::size_t> got = saved.readRecords(1, bytes);
        QVERIFY(got);
        QCOMPARE(got.value, std::size_t(RecordBytes));
        QCOMPARE(bytes[5 * FieldLength], 'f');

        file.close();
        const search::SavedFile closed(file);
        QCOMPARE(FailureOf(closed.readRecords(1, bytes)).error, EBADF);
    }

    // Queries one after another, faster than they are searched: each search takes the place of
    // the one still running, the rows kept stay until the newest one's come, and only those are
    // shown, equal to a search of that query alone.
    void newestQueryOnly()
    {
        TempFolder folder;
        constexpr int Records = 6000;
        QList<QStringList> records(
            Records, { QStringLiteral("que je chante"), QStringLiteral("qu'il aime") });
        records[4321] = { QStringLiteral("tu fumes") };
        records[17] = { QStringLiteral("fûmes") };
        folder.write(FileBytes(records));
        const QStringList fumes = Search(QStringLiteral("fumes"), Records);
        QCOMPARE(fumes.size(), 2);
        const QStringList fum = Search(QStringLiteral("fum"), Records);
        VerbFile file;
        QVERIFY(file.open(folder.path()));
        struct Replacements final : search::RowsShown {
            int before = 0;
            int after = 0;
            void replacing() override { ++before; }
            void replaced() override { ++after; }
        } shown;
        search::LiveSearch live(&shown, search::Kernel::Portable);
        auto rows = [&] {
            QStringList texts;
            for (std::size_t i = 0; i < live.count(); ++i)
                texts.append(QStringLiteral("%1:%2").arg(live.found(i).record).arg(live.found(i).field));
            return texts;
        };

        live.start(file, Records, QStringLiteral("q"), {});
        live.start(file, Records, QStringLiteral("fumes"), {});
        QVERIFY(live.busy());
        QCOMPARE(live.count(), std::size_t(0)); // nothing shown yet
        QTRY_VERIFY(!live.busy());
        QCOMPARE(rows(), fumes);
        QCOMPARE(live.typed(), QStringLiteral("fumes"));
        QTest::qWait(50); // what the older search might still hand over
        QCOMPARE(shown.before, 1);
        QCOMPARE(shown.after, 1);

        // Meanwhile the rows kept stay and the others are blank; waiting for the newest, the file
        // closed and opened again.
        live.start(file, Records, QStringLiteral("que"), { 1, 1 });
        live.start(file, Records, QStringLiteral("fum"), { 1, 1 });
        QCOMPARE(live.count(), std::size_t(2));
        QCOMPARE(live.found(0).record, 0);
        QCOMPARE(QStringLiteral("%1:%2").arg(live.found(1).record).arg(live.found(1).field), fumes.at(1));
        file.close();
        QVERIFY(file.open(folder.path()));
        live.settle();
        QVERIFY(!live.busy());
        QVERIFY(!live.failed());
        QCOMPARE(rows(), fum);
        QCOMPARE(shown.after, 2);
    }

    // A write between two keys is found at the second, though the query only grew.
    void followsWrites()
    {
        TempFolder folder;
        folder.write(FileBytes({ { QStringLiteral("aimer") }, { QStringLiteral("fumes") } }));
        VerbFile file;
        QVERIFY(file.open(folder.path()));
        search::Searcher searcher;
        QVERIFY(searcher.search(file, 2, search::Query(QStringLiteral("fum"))));
        QCOMPARE(searcher.count(), std::size_t(1));
        VerbRecord record;
        BlankRecord(record);
        StoreField(record.forms[3], QStringLiteral("nous fûmes"));
        QVERIFY(file.write(1, record));
        QVERIFY(searcher.search(file, 2, search::Query(QStringLiteral("fumes"))));
        QCOMPARE(searcher.count(), std::size_t(2));
        QCOMPARE(searcher.found(0).record, 2);
        QCOMPARE(searcher.found(1).record, 1);
        QCOMPARE(searcher.found(1).field, 8);
        QVERIFY(searcher.search(file, 2, search::Query(QStringLiteral("aimer"))));
        QCOMPARE(searcher.count(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestFormSearch)
#include "tst_formsearch.moc"
