/*
 * Checks the code that compares a verb table with a reference conjugator and fills empty boxes
 * from it. A card here is an array of texts, one per field: NewCard starts it, Filled runs it
 * through ParseInfinitive, conjugate and PlanFill, Record turns it into a stored record, and
 * Checked gathers the differences of several cards. Many tests fill a card, spoil chosen boxes and
 * expect exactly those back. They run on FakeConjugator, except for the loading tests and the last
 * one, which uses the installed library and is skipped without it.
 */
#include "FakeConjugator.h"
#include "FileFixtures.h"
#include "SkipWithout.h"

#include "reference/Check.h"
#include "reference/Fill.h"
#include "reference/LibraryConjugator.h"
#include "reference/ReferenceMessages.h"
#include "state/Messages.h"
#include "verbfile/FieldNames.h"
#include "verbfile/VerbFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

using namespace quillane;
using namespace quillane::reference;
using namespace Qt::StringLiterals;

namespace {

constexpr int PresentFirst = HeaderFieldCount; // 直説法現在 1
// Seven tense blocks come before it. Offsets from here are rows of the block, not persons: which
// row holds which person depends on the table's style.
constexpr int Imperative = HeaderFieldCount + 7 * FormsPerTense; // 命令法 1

using Boxes = std::array<QString, FieldCount>;

// The other boxes stay empty, which the fill takes as free and the check passes over.
Boxes NewCard(const QString &infinitive)
{
    Boxes boxes;
    boxes[0] = infinitive;
    return boxes;
}

// The card filled from the reference in `style`, over what `boxes` already hold.
Boxes Filled(const Conjugator &conjugator, Boxes boxes, const TableStyle &style)
{
    // The reference is asked for the bare verb; "se laver" is looked up as "laver", and the
    // reflexive flag goes to PlanFill, which puts the pronoun back.
    const Infinitive infinitive = ParseInfinitive(boxes[0]);
    const std::optional<Conjugation> conjugation = conjugator.conjugate(infinitive.bare, true);
    // Ends the whole run: a verb the reference lacks is an error in the test itself, and there
    // would be nothing to fill from.
    if (!conjugation)
        qFatal("the reference does not know %s", qPrintable(boxes[0]));
    const FillPlan plan = PlanFill(*conjugation, infinitive.reflexive, boxes, style);
    // A box without a value in the plan keeps its text, so what was typed before the fill
    // survives.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (plan.boxes[i])
            boxes[i] = *plan.boxes[i];
    }
    return boxes;
}

VerbRecord Record(const Boxes &boxes)
{
    VerbRecord record;
    for (int i = 0; i < FieldCount; ++i)
        StoreField(record.field(i), boxes[static_cast<std::size_t>(i)]);
    return record;
}

// Records are numbered from 1 in table order, and one result is passed through the calls so that
// counts and differences add up.
CheckResult Checked(const Conjugator &conjugator, const std::vector<Boxes> &table)
{
    CheckResult result;
    for (std::size_t n = 0; n < table.size(); ++n)
        CheckRecord(conjugator, static_cast<int>(n) + 1, Record(table[n]), result);
    return result;
}

// As it stands by default, a style writes no pronouns and puts the imperative in rows 1, 3 and 4,
// the rows of tu, nous and vous.
const TableStyle Bare;
const TableStyle WithPronouns { true, { 1, 3, 4 } };

} // namespace

class TestReference : public QObject {
    Q_OBJECT

private slots:
    // A library that will not load says so in Japanese, naming the package; its own English
    // words stand only on the detail line.
    void aLibraryThatWillNotLoadIsToldInJapanese()
    {
        QString error;
        // The path does not exist, so the load must fail and leave its reason in the string passed
        // in.
        QVERIFY(!LoadLibrary({ QStringLiteral("/nonexistent/libverbiste.so"), {}, {} }, error));
        QVERIFY(!error.isEmpty());
        const QStringList lines = quillane::reference::messages::CannotLoad(error).split(u'\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1], QStringLiteral("（詳細: %1）").arg(error));
        // The package name is taken out first, since it may be in Latin letters; after that, one
        // ASCII letter left in the line is enough to fail.
        QString ours = lines[0];
        ours.remove(PackageName());
        QVERIFY2(std::ranges::none_of(ours, [](QChar c) { return c.isLetter() && c.unicode() < 0x80; }),
            qPrintable(lines[0]));
    }

    // A table the reference filled, in either style and with the imperative in any rows,
    // agrees with the reference everywhere.
    void tableFromReferenceHasNoDifference()
    {
        const FakeConjugator fake;
        std::vector<Boxes> table;
        // Three styles by eight verbs make 24 cards. The last style moves the imperative up to the
        // first three rows, and the verbs cover elision, both kinds of h, double spellings and
        // reflexives.
        for (const TableStyle &style : { Bare, WithPronouns, TableStyle { true, { 0, 1, 2 } } }) {
            for (const char16_t *verb : { u"parler", u"aimer", u"habiter", u"payer", u"se laver", u"s'aimer",
                     u"se hâter", u"s'habiter" })
                table.push_back(Filled(fake, NewCard(QString::fromUtf16(verb)), style));
        }
        const CheckResult result = Checked(fake, table);
        // Without the two counts, a check that skipped the cards would also find no differences
        // and pass.
        QCOMPARE(result.verbs, static_cast<int>(table.size()));
        QVERIFY(result.unknown.empty());
        // Written out before the check below, so that a failure shows which forms disagree and not
        // merely that some do.
        for (const Difference &each : result.differences)
            qWarning() << each.record << FieldName(each.field) << each.stored << each.reference;
        QVERIFY(result.differences.empty());
    }

    // What the drill forgives is forgiven here too; what it would mark wrong is a difference.
    void plantedTyposGiveExactlyTheirRows()
    {
        const FakeConjugator fake;
        Boxes parler = Filled(fake, NewCard(QStringLiteral("parler")), Bare);
        struct Planted {
            int field;
            QString text;
            std::optional<Kind> kind; // none: not a difference
            QString reference;
        };
        // Six of these are differences. Offsets are tense * 6 + person - 1, so 6 * 6 + 3 is nous
        // in the past historic. A bare "je" counts as a wrong form, since no verb is left once the
        // pronoun is taken away.
        const std::vector<Planted> planted = {
            { PresentFirst + 1, QStringLiteral("parle"), Kind::Different, QStringLiteral("parles") },
            { PresentFirst + 6 * 6 + 3, QStringLiteral("parlames"), Kind::AccentSlip,
                QStringLiteral("parlâmes") },
            { PresentFirst + 2, QStringLiteral("Parle"), Kind::AccentSlip, QStringLiteral("parle") },
            { PresentFirst, QStringLiteral("je"), Kind::Different, QStringLiteral("parle") },
            { 1, QStringLiteral("parlées"), std::nullopt, {} }, // any agreement of the participle
            { 4, QStringLiteral("parlant"), Kind::Different, QStringLiteral("en parlant") },
            { PresentFirst + 3, QStringLiteral("  nous   parlons "), std::nullopt, {} },
            { PresentFirst + 3 * 6 + 2, QStringLiteral("qu’il parle"), std::nullopt, {} },
            { PresentFirst + 4, QStringLiteral("vous parlez"), std::nullopt, {} },
            { PresentFirst + 5, QString(), std::nullopt, {} }, // an empty box is no difference
            { Imperative, QStringLiteral("parlons"), std::nullopt, {} }, // the imperative in any row
            { Imperative + 3, QStringLiteral("parlon"), Kind::Different, QStringLiteral("parlons") },
            { 3, QStringLiteral("être"), std::nullopt, {} }, // the auxiliary is not checked
        };
        // Goes over the filled card, so the untouched boxes agree and must add nothing to the
        // result. Two entries for one field would leave only the later one.
        for (const Planted &each : planted)
            parler[static_cast<std::size_t>(each.field)] = each.text;
        Boxes payer = Filled(fake, NewCard(QStringLiteral("payer")), Bare);
        payer[PresentFirst] = QStringLiteral("paye"); // either spelling
        payer[PresentFirst + 2] = QStringLiteral("paient");

        const CheckResult result = Checked(fake, { parler, payer });
        std::vector<Difference> expected;
        // An entry without a kind is left out of the expected list; should the check report it
        // after all, the size comparison fails.
        for (const Planted &each : planted) {
            if (each.kind)
                expected.push_back(
                    { 1, each.field, QStringLiteral("parler"), each.text, each.reference, *each.kind });
        }
        // Where the reference has two spellings, the report joins both with a slash. With this
        // one, seven differences are expected.
        expected.push_back({ 2, PresentFirst + 2, QStringLiteral("payer"), QStringLiteral("paient"),
            QStringLiteral("paie / paye"), Kind::Different });
        // The entries above are not in field order, while the results are compared by index and
        // are expected by record, then field.
        std::sort(expected.begin(), expected.end(), [](const Difference &a, const Difference &b) {
            return std::pair(a.record, a.field) < std::pair(b.record, b.field);
        });
        // Has to come before the loop: a failed QCOMPARE leaves the test, so the indexing below
        // cannot run past a shorter result.
        QCOMPARE(result.differences.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Difference &got = result.differences[i];
            QCOMPARE(got.record, expected[i].record);
            // Compared by name so that a failure says which box it was instead of giving two
            // numbers.
            QCOMPARE(FieldName(got.field), FieldName(expected[i].field));
            QCOMPARE(got.infinitive, expected[i].infinitive);
            QCOMPARE(got.stored, expected[i].stored);
            QCOMPARE(got.reference, expected[i].reference);
            QCOMPARE(got.kind, expected[i].kind);
        }
        // The drill's note names the same form.
        QCOMPARE(
            ReferenceWhereDifferent(fake, u"parler", PresentFirst + 1, u"parle"), QStringLiteral("parles"));
        // A pronoun stored before the right form is no difference, so there is nothing to name.
        QCOMPARE(ReferenceWhereDifferent(fake, u"parler", PresentFirst + 3, u"nous parlons"), std::nullopt);
    }

    // The reflexive pronoun before an h is elided only where the reference elides je before it.
    void reflexivePronounBeforeAnH()
    {
        const FakeConjugator fake;
        struct Case {
            const char16_t *infinitive;
            int field;
            const char16_t *stored;
            std::optional<QString> reference; // none: not a difference
        };
        // The wrong elisions expect the bare form as the reference's answer, with no pronoun. In
        // field 4 the "en" belongs to the form and stays.
        const Case cases[] = {
            { u"se hâter", PresentFirst, u"me hâte", std::nullopt },
            { u"se hâter", PresentFirst, u"m'hâte", u"hâte"_s },
            { u"se hâter", PresentFirst + 3 * 6 + 2, u"qu'il se hâte", std::nullopt },
            { u"se hâter", PresentFirst + 3 * 6 + 2, u"qu'il s'hâte", u"hâte"_s },
            { u"se hâter", 4, u"en s'hâtant", u"en hâtant"_s },
            { u"s'habiter", PresentFirst, u"m'habite", std::nullopt },
            { u"s'habiter", PresentFirst, u"me habite", u"habite"_s },
        };
        // Two routes must agree: the question about one box and the check of a whole card. The
        // card has no other form on it, so it yields one difference or none.
        for (const Case &each : cases) {
            QCOMPARE(ReferenceWhereDifferent(fake, each.infinitive, each.field, each.stored), each.reference);
            Boxes card = NewCard(QString::fromUtf16(each.infinitive));
            card[static_cast<std::size_t>(each.field)] = QString::fromUtf16(each.stored);
            QCOMPARE(Checked(fake, { card }).differences.size(), std::size_t { each.reference ? 1U : 0U });
        }
    }

    // What the drill accepts beside a stored form: the reference's spellings of its kind.
    void spellingsOfABox()
    {
        const FakeConjugator fake;
        struct Case {
            const char16_t *infinitive;
            int field;
            const char16_t *stored;
            QStringList spellings;
        };
        // The answers come without the subject pronoun, so "je paye" gives the same pair as
        // "paie". A reflexive pronoun is kept as stored: "me lave" gives "me lave", while "lave"
        // gives "lave".
        const Case cases[] = {
            { u"payer", PresentFirst, u"paie", { u"paie"_s, u"paye"_s } },
            { u"payer", PresentFirst, u"je paye", { u"paie"_s, u"paye"_s } },
            { u"parler", 1, u"parlées", { u"parlées"_s } }, // the agreement the table keeps
            { u"parler", PresentFirst + 3, u"nous parlon", { u"parlons"_s } }, // a typo: the reference's
            { u"parler", Imperative, u"parlons", { u"parlons"_s } }, // the person the row holds
            { u"parler", Imperative + 3, u"parlon", { u"parlons"_s } }, // the row's usual person
            { u"parler", Imperative, u"parlon", {} }, // a row with no usual person
            { u"se laver", PresentFirst, u"me lave", { u"me lave"_s } },
            { u"se laver", PresentFirst, u"lave", { u"lave"_s } },
            { u"parler", PresentFirst, u"", {} },
            { u"xyzzer", PresentFirst, u"xyz", {} },
        };
        for (const Case &each : cases)
            QCOMPARE(SpellingsOfBox(fake, each.infinitive, each.field, each.stored), each.spellings);
    }

    void unknownVerbsAreCountedNotCompared()
    {
        const FakeConjugator fake;
        // The blanks and the capital are kept on purpose: the report must quote the infinitive as
        // the table has it, not as it was looked up.
        Boxes unknown = NewCard(QStringLiteral("  Xyzzer"));
        unknown[PresentFirst] = QStringLiteral("xyz");
        const Boxes blank; // no infinitive: not a verb at all
        const CheckResult result = Checked(fake,
            { unknown, blank, Filled(fake, NewCard(QStringLiteral("Parler")), Bare),
                NewCard(QStringLiteral("se bof")) });
        // Only "Parler" counts, found in spite of its capital. The blank card is in neither count
        // but still takes number 3, which is why "se bof" is reported as record 4.
        QCOMPARE(result.verbs, 1);
        QCOMPARE(result.unknown.size(), std::size_t { 2 });
        QCOMPARE(result.unknown[0].record, 1);
        QCOMPARE(result.unknown[0].infinitive, QStringLiteral("  Xyzzer"));
        QCOMPARE(result.unknown[1].record, 4);
        QVERIFY(result.differences.empty());
    }

    void fillGivesTheReferenceInTheTablesStyle()
    {
        const FakeConjugator fake;
        Boxes typed = NewCard(QStringLiteral("aimer"));
        // Not a form the reference would give, so finding it again after the fill proves that
        // typed text is not replaced.
        typed[PresentFirst + 1] = QStringLiteral("tu aimes (!)");
        typed[2] = QStringLiteral("   "); // blanks are nothing: filled
        struct Case {
            TableStyle style;
            std::vector<std::pair<int, QString>> boxes;
        };
        // Each case lists the boxes worth looking at. With the imperative in rows 1, 3 and 4, row
        // 0 stays empty; in rows 0, 1 and 2, row 4 does. Field 3, the auxiliary, stays empty, as
        // the reference does not supply it.
        const std::vector<Case> cases = {
            { Bare,
                { { 1, u"aimé"_s }, { 2, u"aimant"_s }, { 4, u"en aimant"_s }, { PresentFirst, u"aime"_s },
                    { PresentFirst + 1, u"tu aimes (!)"_s }, { PresentFirst + 3 * 6 + 2, u"aime"_s },
                    { Imperative, QString() }, { Imperative + 1, u"aime"_s }, { Imperative + 3, u"aimons"_s },
                    { Imperative + 4, u"aimez"_s }, { 3, QString() } } },
            { TableStyle { true, { 0, 1, 2 } },
                { { PresentFirst, u"j'aime"_s }, { PresentFirst + 3 * 6 + 2, u"qu'il aime"_s },
                    { PresentFirst + 4 * 6 + 3, u"que nous aimassions"_s }, { 4, u"en aimant"_s },
                    { Imperative, u"aime"_s }, { Imperative + 1, u"aimons"_s },
                    { Imperative + 4, QString() } } },
        };
        for (const Case &each : cases) {
            const Boxes filled = Filled(fake, typed, each.style);
            for (const auto &[field, text] : each.boxes)
                QCOMPARE(filled[static_cast<std::size_t>(field)], text);
        }

        // Too long with its pronoun: bare; too long bare: left empty and named.
        const Infinitive longest = ParseInfinitive(u"désapprovisionner");
        const FillPlan plan = PlanFill(*fake.conjugate(longest.bare, true), false,
            NewCard(QStringLiteral("désapprovisionner")), WithPronouns);
        // "que nous désapprovisionnions" has 28 characters and the bare form 19, so the box gets
        // the form without its lead. The past subjunctive, "désapprovisionnassions", has 22 and
        // does not fit even bare.
        QCOMPARE(plan.boxes[PresentFirst + 3 * 6 + 3], u"désapprovisionnions"_s);
        QVERIFY(!plan.boxes[PresentFirst + 4 * 6 + 3]);
        QVERIFY(plan.tooLong.contains(FieldName(PresentFirst + 4 * 6 + 3)));
        // 48 is what a fill can supply: 42 tense forms, three imperatives, the two participles and
        // the form with "en". The forms that did not fit are taken off.
        QCOMPARE(plan.count, 48 - plan.tooLong.size());

        // A reflexive verb takes its pronoun.
        const Boxes laver = Filled(fake, NewCard(QStringLiteral("se laver")), WithPronouns);
        // Subject first, then the reflexive pronoun. The imperative puts it after the verb as
        // "toi", and the bare style still writes it, elided before a vowel.
        QCOMPARE(laver[PresentFirst], u"je me lave"_s);
        QCOMPARE(laver[Imperative + 1], u"lave-toi"_s);
        QCOMPARE(Filled(fake, NewCard(QStringLiteral("s'aimer")), Bare)[PresentFirst + 3 * 6], u"m'aime"_s);
    }

    // The style comes from the table's other verbs.
    void styleIsReadFromTheTable()
    {
        const FakeConjugator fake;
        // The style is gathered over several records and asked for at the end. Two of the three
        // cards have pronouns and the shifted imperative, and the result follows them although a
        // bare card was read in between.
        StyleReader reader(fake);
        Boxes shifted = Filled(fake, NewCard(QStringLiteral("parler")), TableStyle { true, { 0, 1, 2 } });
        reader.read(Record(shifted));
        reader.read(Record(Filled(fake, NewCard(QStringLiteral("aimer")), Bare)));
        reader.read(
            Record(Filled(fake, NewCard(QStringLiteral("habiter")), TableStyle { true, { 0, 1, 2 } })));
        const TableStyle style = reader.style();
        QVERIFY(style.pronouns);
        // The extra parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(style.imperativeRows, (std::array { 0, 1, 2 }));
        // No lead at all: the persons' own rows, bare.
        QCOMPARE(StyleReader(fake).style().imperativeRows, (std::array { 1, 3, 4 }));
        QVERIFY(!StyleReader(fake).style().pronouns);
    }

    // A FIFO or a folder among the reference's files is refused before anything is opened, so
    // that the loading cannot hang on it.
    void filesThatAreNotRegularAreRefused_data()
    {
        // `odd` is the index of the file that is not regular, in the order of LibraryFiles:
        // library, conjugations, verbs. `fifo` chooses between a FIFO and a folder.
        QTest::addColumn<int>("odd");
        QTest::addColumn<bool>("fifo");
        QTest::newRow("the verbs a FIFO") << 2 << true;
        QTest::newRow("the conjugations a FIFO") << 1 << true;
        QTest::newRow("the library a folder") << 0 << false;
    }

    void filesThatAreNotRegularAreRefused()
    {
        QFETCH(int, odd);
        QFETCH(bool, fifo);
        QTemporaryDir dir;
        QStringList paths;
        // The other two are empty regular files, so the odd one is the sole reason to refuse
        // before opening.
        for (int i = 0; i < 3; ++i) {
            paths << dir.filePath(QString::number(i));
            if (i == odd && fifo) {
                // Opening a FIFO to read waits until someone writes, and no one will here; code
                // that opened it first would hang instead of failing.
                QCOMPARE(mkfifo(QFile::encodeName(paths.last()).constData(), 0600), 0);
            } else if (i == odd) {
                QVERIFY(QDir().mkdir(paths.last()));
            } else {
                QFile file(paths.last());
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        const LibraryFiles files { paths.at(0), paths.at(1), paths.at(2) };
        QString error;
        QVERIFY(!LoadLibrary(files, error));
        // The message must name the odd file itself. An error about the empty files would mean
        // that loading had gone past the check.
        QCOMPARE(error, QStringLiteral("%1: %2").arg(paths.at(odd), quillane::messages::NotAPlainFile()));
        // The infinitives are read without the library being loaded, so this route needs its own
        // refusal; asked for a FIFO, it must come back empty and not wait.
        if (odd == 2)
            QVERIFY(KnownInfinitives(files).isEmpty());
    }

    // The real reference, where it is installed: its own conjugations, filled into a table in
    // the pronouns' style, agree with it, and a typo in the table is found.
    void realReferenceAgreesWithItself()
    {
        const LibraryFiles files = InstalledFiles();
        // Missing files mean a skipped test, not a failed one, so the suite also runs on machines
        // without the package.
        if (!Installed(files))
            SKIP_WITHOUT("the reference conjugator");
        QString error;
        const std::unique_ptr<Conjugator> real = LoadLibrary(files, error);
        QVERIFY2(real, qPrintable(error));
        const QStringList verbs = KnownInfinitives(files);
        // Guards the loop below: with a short or empty list, it would find no differences and
        // prove nothing.
        QVERIFY(verbs.size() > 7000);
        CheckResult result;
        int number = 0;
        for (const QString &verb : verbs) {
            // Alternates the two styles over the list. The number is read here before the next
            // line raises it, so record 1 is bare and record 2 has pronouns.
            const TableStyle style = number % 2 ? WithPronouns : Bare;
            CheckRecord(*real, ++number, Record(Filled(*real, NewCard(verb), style)), result);
        }
        // At most ten are printed; one broken rule could otherwise flood the log with thousands of
        // lines.
        for (std::size_t i = 0; i < std::min<std::size_t>(result.differences.size(), 10); ++i)
            qWarning() << result.differences[i].infinitive << FieldName(result.differences[i].field)
                       << result.differences[i].stored << result.differences[i].reference;
        QCOMPARE(result.differences.size(), std::size_t { 0 });
        // A 21-letter infinitive (désinstitutionnaliser) does not fit its box.
        const auto fitting = std::count_if(
            verbs.begin(), verbs.end(), [](const QString &verb) { return verb.size() <= FieldLength; });
        // Verbs whose infinitive is longer than the box are not counted as checked, so the
        // expected number leaves them out as well.
        QCOMPARE(result.verbs, fitting);

        // An irregular verb, then an h that does not elide: neither would come out right from the
        // regular rules of the fake.
        QCOMPARE(Filled(*real, NewCard(QStringLiteral("aller")), WithPronouns)[PresentFirst], u"je vais"_s);
        QCOMPARE(Filled(*real, NewCard(QStringLiteral("haïr")), WithPronouns)[PresentFirst], u"je hais"_s);
        QCOMPARE(ReferenceWhereDifferent(*real, u"aller", PresentFirst + 6 * 6 + 3, u"nous allames"),
            u"allâmes"_s);
        QCOMPARE(ReferenceWhereDifferent(*real, u"se hâter", PresentFirst, u"m'hâte"), u"hâte"_s);
        QCOMPARE(ReferenceWhereDifferent(*real, u"se hâter", PresentFirst, u"me hâte"), std::nullopt);
        QCOMPARE(ReferenceWhereDifferent(*real, u"s'habituer", PresentFirst, u"m'habitue"), std::nullopt);
        // A verb the library does not know gives no conjugation, not one made up from its ending.
        QVERIFY(real->conjugate(u"xyzzer", false) == std::nullopt);
        // Unknown to the missing library's check: nothing is there to load.
        QVERIFY(!Installed({ files.library + QStringLiteral(".gone"), files.conjugations, files.verbs }));
    }
};

QUILLANE_TEST_MAIN(TestReference)
#include "tst_reference.moc"
