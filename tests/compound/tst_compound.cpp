#include "AuxiliaryTables.h"
#include "FileFixtures.h"

#include "compound/Compound.h"
#include "compound/CompoundFind.h"
#include "compound/CompoundMessages.h"
#include "compound/CompoundQuestions.h"
#include "compound/TableAuxiliaries.h"
#include "verbfile/RecordCodec.h"

#include <QTest>

using namespace quillane;
using namespace quillane::compound;
using namespace auxiliary_tables;
using namespace Qt::StringLiterals;

namespace {

// Tenses by their index in the compound tenses.
enum : int {
    PasseCompose,
    PlusQueParfait,
    PasseAnterieur,
    FuturAnterieur,
    Conditionnel,
    Subjonctif,
    SubjonctifPqp,
    Imperatif
};

Auxiliaries TableWith(bool pronouns)
{
    return GatherAuxiliaries(TableRecord(QStringLiteral("avoir"), Avoir, pronouns),
        TableRecord(QStringLiteral("être"), Etre, pronouns), nullptr);
}

// A verb record whose own forms follow the table's habit: one form with or without its pronoun.
VerbRecord Verb(
    const QString &infinitive, const QString &participle, const QString &auxiliary, bool pronouns = true)
{
    VerbRecord record = Record(infinitive, participle, auxiliary);
    StoreField(record.forms[0], pronouns ? QStringLiteral("je fais") : QStringLiteral("fais"));
    return record;
}

QString Shown(const Composition &c, int series, int tense, int row)
{
    return c.series.at(static_cast<std::size_t>(series))
        .tenses.at(static_cast<std::size_t>(tense))
        .forms.at(static_cast<std::size_t>(row))
        .shown;
}

} // namespace

class TestCompound : public QObject {
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void agreeingSpellings();
    void auxiliaryField_data();
    void auxiliaryField();
    void bothAuxiliaries();
    void imperativeFollowsTheTablesRows();
    void referenceStandsInForTheTable();
    void withoutReferenceTensesSayWhy();
    void auxiliaryRecordsFoundInTheFile();
    void compoundFormsFindTheirVerb_data();
    void compoundFormsFindTheirVerb();
    void findFollowsTheFile();
    void drillAcceptsEveryAgreeingForm_data();
    void drillAcceptsEveryAgreeingForm();
    void askableWithoutComposing();
};

void TestCompound::forms_data()
{
    QTest::addColumn<VerbRecord>("verb");
    QTest::addColumn<bool>("tablePronouns");
    QTest::addColumn<int>("tense");
    QTest::addColumn<QStringList>("rows");
    const auto verb
        = [](const char *infinitive, const char *participle, const char *auxiliary, bool pronouns = true) {
              return Verb(QString::fromUtf8(infinitive), QString::fromUtf8(participle),
                  QString::fromUtf8(auxiliary), pronouns);
          };
    const auto rows = [](std::initializer_list<const char *> each) {
        QStringList out;
        for (const char *row : each)
            out.append(QString::fromUtf8(row));
        return out;
    };

    QTest::newRow("aller: être agrees")
        << verb("aller", "allé", "être") << true << int(PasseCompose)
        << rows({ "je suis allé(e)", "tu es allé(e)", "il est allé / elle est allée", "nous sommes allé(e)s",
               "vous êtes allé(e)(s)", "ils sont allés / elles sont allées" });
    QTest::newRow("venir: j' before étais")
        << verb("venir", "venu", "être") << true << int(PlusQueParfait)
        << rows({ "j'étais venu(e)", "tu étais venu(e)", "il était venu / elle était venue",
               "nous étions venu(e)s", "vous étiez venu(e)(s)", "ils étaient venus / elles étaient venues" });
    QTest::newRow("naître: empty field, être beyond doubt")
        << verb("naître", "né", "") << true << int(Subjonctif)
        << rows({ "que je sois né(e)", "que tu sois né(e)", "qu'il soit né / qu'elle soit née",
               "que nous soyons né(e)s", "que vous soyez né(e)(s)",
               "qu'ils soient nés / qu'elles soient nées" });
    QTest::newRow("mourir") << verb("mourir", "mort", "être") << true << int(FuturAnterieur)
                            << rows({ "je serai mort(e)", "tu seras mort(e)",
                                   "il sera mort / elle sera morte", "nous serons mort(e)s",
                                   "vous serez mort(e)(s)", "ils seront morts / elles seront mortes" });
    QTest::newRow("s'asseoir: reflexive, participle in -s")
        << verb("s'asseoir", "assis", "") << true << int(PasseCompose)
        << rows({ "je me suis assis(e)", "tu t'es assis(e)", "il s'est assis / elle s'est assise",
               "nous nous sommes assis(es)", "vous vous êtes assis(e)(s)",
               "ils se sont assis / elles se sont assises" });
    QTest::newRow("se lever: elided before étais")
        << verb("se lever", "levé", "avoir") << true << int(PlusQueParfait)
        << rows({ "je m'étais levé(e)", "tu t'étais levé(e)", "il s'était levé / elle s'était levée",
               "nous nous étions levé(e)s", "vous vous étiez levé(e)(s)",
               "ils s'étaient levés / elles s'étaient levées" });
    QTest::newRow("se lever: subjunctive")
        << verb("se lever", "levé", "être") << true << int(SubjonctifPqp)
        << rows({ "que je me fusse levé(e)", "que tu te fusses levé(e)",
               "qu'il se fût levé / qu'elle se fût levée", "que nous nous fussions levé(e)s",
               "que vous vous fussiez levé(e)(s)", "qu'ils se fussent levés / qu'elles se fussent levées" });
    QTest::newRow("finir: avoir, no agreement")
        << verb("finir", "fini", "avoir") << true << int(Subjonctif)
        << rows({ "que j'aie fini", "que tu aies fini", "qu'il ait fini", "que nous ayons fini",
               "que vous ayez fini", "qu'ils aient fini" });
    QTest::newRow("avoir") << verb("avoir", "eu", "avoir") << true << int(Conditionnel)
                           << rows({ "j'aurais eu", "tu aurais eu", "il aurait eu", "nous aurions eu",
                                  "vous auriez eu", "ils auraient eu" });
    QTest::newRow("être takes avoir") << verb("être", "été", "avoir") << true << int(PasseAnterieur)
                                      << rows({ "j'eus été", "tu eus été", "il eut été", "nous eûmes été",
                                             "vous eûtes été", "ils eurent été" });
    QTest::newRow("asseoir: avoir keeps assis")
        << verb("asseoir", "assis", "avoir") << true << int(PasseCompose)
        << rows({ "j'ai assis", "tu as assis", "il a assis", "nous avons assis", "vous avez assis",
               "ils ont assis" });
    QTest::newRow("what follows the participle is left out")
        << verb("finir", "fini (avoir)", "avoir") << true << int(PasseCompose)
        << rows({ "j'ai fini", "tu as fini", "il a fini", "nous avons fini", "vous avez fini",
               "ils ont fini" });
    QTest::newRow("bare verb, table with pronouns: bare")
        << verb("finir", "fini", "avoir", false) << true << int(Subjonctif)
        << rows({ "aie fini", "aies fini", "ait fini", "ayons fini", "ayez fini", "aient fini" });
    QTest::newRow("bare être: agreement without subjects")
        << verb("aller", "allé", "être", false) << true << int(PasseCompose)
        << rows({ "suis allé(e)", "es allé(e)", "est allé(e)", "sommes allé(e)s", "êtes allé(e)(s)",
               "sont allé(e)s" });
    QTest::newRow("bare reflexive keeps its pronoun")
        << verb("se lever", "levé", "être", false) << true << int(PlusQueParfait)
        << rows({ "m'étais levé(e)", "t'étais levé(e)", "s'était levé(e)", "nous étions levé(e)s",
               "vous étiez levé(e)(s)", "s'étaient levé(e)s" });
    QTest::newRow("verb with no forms: the auxiliaries' habit, bare")
        << Record(QStringLiteral("finir"), QStringLiteral("fini"), QStringLiteral("avoir")) << false
        << int(PasseCompose)
        << rows({ "ai fini", "as fini", "a fini", "avons fini", "avez fini", "ont fini" });
    QTest::newRow("bare table, verb with pronouns: pronouns")
        << verb("finir", "fini", "avoir") << false << int(PasseCompose)
        << rows({ "j'ai fini", "tu as fini", "il a fini", "nous avons fini", "vous avez fini",
               "ils ont fini" });
}

void TestCompound::forms()
{
    QFETCH(VerbRecord, verb);
    QFETCH(bool, tablePronouns);
    QFETCH(int, tense);
    QFETCH(QStringList, rows);
    const Composition c = Compose(verb, TableWith(tablePronouns));
    QVERIFY2(c.unavailable.isEmpty(), qPrintable(c.unavailable));
    QCOMPARE(c.series.size(), 1u);
    QVERIFY(c.series[0].note.isEmpty());
    QVERIFY(c.series[0].tenses.at(static_cast<std::size_t>(tense)).unavailable.isEmpty());
    QStringList shown;
    for (int row = 0; row < FormsPerTense; ++row)
        shown.append(Shown(c, 0, tense, row));
    QCOMPARE(shown, rows);
}

void TestCompound::agreeingSpellings()
{
    // Every spelling that agrees with its person is right, and only those.
    const Auxiliaries table = TableWith(true);
    const auto accepted = [&](const VerbRecord &verb, int tense, int row) {
        return Compose(verb, table)
            .series.at(0)
            .tenses.at(static_cast<std::size_t>(tense))
            .forms.at(static_cast<std::size_t>(row))
            .accepted;
    };
    const VerbRecord aller = Verb(QStringLiteral("aller"), QStringLiteral("allé"), QStringLiteral("être"));
    QCOMPARE(accepted(aller, PasseCompose, 0), QStringList({ u"je suis allé"_s, u"je suis allée"_s }));
    QCOMPARE(accepted(aller, PasseCompose, 2), QStringList({ u"il est allé"_s, u"elle est allée"_s }));
    QCOMPARE(
        accepted(aller, PasseCompose, 3), QStringList({ u"nous sommes allés"_s, u"nous sommes allées"_s }));
    QCOMPARE(accepted(aller, PasseCompose, 4),
        QStringList(
            { u"vous êtes allé"_s, u"vous êtes allée"_s, u"vous êtes allés"_s, u"vous êtes allées"_s }));
    QCOMPARE(accepted(aller, PasseCompose, 5), QStringList({ u"ils sont allés"_s, u"elles sont allées"_s }));
    const VerbRecord asseoir = Verb(QStringLiteral("s'asseoir"), QStringLiteral("assis"), {});
    QCOMPARE(accepted(asseoir, PasseCompose, 3),
        QStringList({ u"nous nous sommes assis"_s, u"nous nous sommes assises"_s }));
    QCOMPARE(accepted(asseoir, PasseCompose, 4),
        QStringList({ u"vous vous êtes assis"_s, u"vous vous êtes assise"_s, u"vous vous êtes assises"_s }));
    const VerbRecord finir = Verb(QStringLiteral("finir"), QStringLiteral("fini"), QStringLiteral("avoir"));
    QCOMPARE(accepted(finir, PasseCompose, 2), QStringList({ u"il a fini"_s }));
}

void TestCompound::auxiliaryField_data()
{
    QTest::addColumn<QString>("infinitive");
    QTest::addColumn<QString>("auxiliary");
    QTest::addColumn<QString>("unavailable");
    QTest::addColumn<QString>("first");
    QTest::newRow("empty, not certain") << "parler"
                                        << "" << messages::NoAuxiliary() << "";
    QTest::newRow("blanks are empty") << "parler"
                                      << "   " << messages::NoAuxiliary() << "";
    QTest::newRow("either: not certain") << "monter"
                                         << "" << messages::NoAuxiliary() << "";
    QTest::newRow("unknown") << "parler"
                             << "haben" << messages::UnknownAuxiliary(QStringLiteral("haben")) << "";
    QTest::newRow("capitals") << "parler"
                              << "Avoir"
                              << ""
                              << "j'ai parlé";
    QTest::newRow("etre without its accent") << "aller"
                                             << "etre"
                                             << ""
                                             << "je suis allé(e)";
    QTest::newRow("compound of an être verb") << "devenir"
                                              << ""
                                              << ""
                                              << "je suis devenu(e)";
    QTest::newRow("reflexive over a wrong field") << "se laver"
                                                  << "avoir"
                                                  << ""
                                                  << "je me suis lavé(e)";
}

void TestCompound::auxiliaryField()
{
    QFETCH(QString, infinitive);
    QFETCH(QString, auxiliary);
    QFETCH(QString, unavailable);
    QFETCH(QString, first);
    // The participle of the verb or of one that stands for it: only the auxiliary is tested.
    QString participle = infinitive.mid(infinitive.lastIndexOf(u' ') + 1).chopped(2);
    participle = infinitive.endsWith(QStringLiteral("ir")) ? participle + u'u' : participle + u"é"_s;
    const Composition c = Compose(Verb(infinitive, participle, auxiliary), TableWith(true));
    QCOMPARE(c.unavailable, unavailable);
    QCOMPARE(c.series.empty(), first.isEmpty());
    if (!first.isEmpty())
        QCOMPARE(Shown(c, 0, PasseCompose, 0), first);
    QCOMPARE(Compose(Verb(infinitive, {}, auxiliary), TableWith(true)).unavailable, messages::NoParticiple());
}

void TestCompound::bothAuxiliaries()
{
    for (const char *field : { "avoir / être", "être, avoir" }) {
        const Composition c
            = Compose(Verb(QStringLiteral("monter"), QStringLiteral("monté"), QString::fromUtf8(field)),
                TableWith(true));
        QCOMPARE(c.series.size(), 2u);
        QCOMPARE(c.series[0].auxiliary, Auxiliary::Etre);
        QCOMPARE(c.series[0].note, QStringLiteral("（自動詞）"));
        QCOMPARE(Shown(c, 0, PasseCompose, 0), QStringLiteral("je suis monté(e)"));
        QCOMPARE(c.series[1].auxiliary, Auxiliary::Avoir);
        QCOMPARE(c.series[1].note, QStringLiteral("（他動詞）"));
        QCOMPARE(Shown(c, 1, PasseCompose, 5), QStringLiteral("ils ont monté"));
    }
}

void TestCompound::imperativeFollowsTheTablesRows()
{
    // The imperative's rows are the table's own, whichever they are; the persons come from the
    // auxiliary's form.
    Blocks avoir = Avoir;
    Blocks etre = Etre;
    avoir.back() = { u"aie", u"ayons", u"ayez", u"", u"", u"" };
    etre.back() = { u"sois", u"soyons", u"soyez", u"", u"", u"" };
    const Auxiliaries table = GatherAuxiliaries(TableRecord(QStringLiteral("avoir"), avoir, true),
        TableRecord(QStringLiteral("être"), etre, true), nullptr);
    const Composition aller
        = Compose(Verb(QStringLiteral("aller"), QStringLiteral("allé"), QStringLiteral("être")), table);
    QCOMPARE(Shown(aller, 0, Imperatif, 0), QStringLiteral("sois allé(e)"));
    QCOMPARE(Shown(aller, 0, Imperatif, 1), QStringLiteral("soyons allé(e)s"));
    QCOMPARE(Shown(aller, 0, Imperatif, 2), QStringLiteral("soyez allé(e)(s)"));
    QCOMPARE(Shown(aller, 0, Imperatif, 3), QString());
    const Composition finir
        = Compose(Verb(QStringLiteral("finir"), QStringLiteral("fini"), QStringLiteral("avoir")), table);
    QCOMPARE(Shown(finir, 0, Imperatif, 1), QStringLiteral("ayons fini"));
    // A pronominal verb has no imperative past.
    const Composition lever = Compose(Verb(QStringLiteral("se lever"), QStringLiteral("levé"), {}), table);
    QCOMPARE(lever.series[0].tenses[Imperatif].unavailable, messages::NoReflexiveImperative());
    QCOMPARE(Shown(lever, 0, Imperatif, 0), QString());
}

void TestCompound::referenceStandsInForTheTable()
{
    AuxiliaryConjugator reference;
    const VerbRecord finir = Verb(QStringLiteral("finir"), QStringLiteral("fini"), QStringLiteral("avoir"));
    const VerbRecord aller = Verb(QStringLiteral("aller"), QStringLiteral("allé"), QStringLiteral("être"));

    // No record of either verb: the reference's bare forms, with the verb's pronouns.
    const Auxiliaries none = GatherAuxiliaries(std::nullopt, std::nullopt, &reference);
    QCOMPARE(Shown(Compose(finir, none), 0, Subjonctif, 0), QStringLiteral("que j'aie fini"));
    QCOMPARE(Shown(Compose(aller, none), 0, PasseCompose, 0), QStringLiteral("je suis allé(e)"));
    QCOMPARE(Shown(Compose(finir, none), 0, Imperatif, 4), QStringLiteral("ayez fini"));

    // A block the record leaves empty comes from the reference; the others stay the learner's.
    Blocks avoir = Avoir;
    avoir[0][0] = u"ai ";
    avoir[0][2] = u"at"; // a learner's slip is what they drill
    const Auxiliaries partly = GatherAuxiliaries(
        TableRecord(QStringLiteral("avoir"), avoir, true, { 6 }), std::nullopt, &reference);
    const Composition c = Compose(finir, partly);
    QCOMPARE(Shown(c, 0, PasseCompose, 2), QStringLiteral("il at fini"));
    QCOMPARE(Shown(c, 0, PasseAnterieur, 3), QStringLiteral("nous eûmes fini"));
    QCOMPARE(Shown(c, 0, PasseCompose, 0), QStringLiteral("j'ai fini"));
}

void TestCompound::withoutReferenceTensesSayWhy()
{
    // Without the reference only what the table holds is composed; the rest says why.
    const Auxiliaries partly
        = GatherAuxiliaries(TableRecord(QStringLiteral("avoir"), Avoir, true, { 6 }), std::nullopt, nullptr);
    const Composition finir
        = Compose(Verb(QStringLiteral("finir"), QStringLiteral("fini"), QStringLiteral("avoir")), partly);
    QCOMPARE(Shown(finir, 0, PasseCompose, 0), QStringLiteral("j'ai fini"));
    QCOMPARE(finir.series[0].tenses[PasseAnterieur].unavailable,
        messages::NoAuxiliaryForms(QStringLiteral("avoir"), false));
    QCOMPARE(Shown(finir, 0, PasseAnterieur, 0), QString());
    const Composition aller
        = Compose(Verb(QStringLiteral("aller"), QStringLiteral("allé"), QStringLiteral("être")), partly);
    for (const Tense &tense : aller.series.at(0).tenses)
        QVERIFY(!tense.unavailable.isEmpty());

    // A reference that does not know the verb says so as well.
    struct Nothing : reference::Conjugator {
        std::optional<reference::Conjugation> conjugate(QStringView, bool) const override
        {
            return std::nullopt;
        }
    } nothing;
    const Auxiliaries unknown = GatherAuxiliaries(std::nullopt, std::nullopt, &nothing);
    QCOMPARE(unknown.etre.missing[0], messages::NoAuxiliaryForms(QString::fromUtf8("être"), true));
}

void TestCompound::auxiliaryRecordsFoundInTheFile()
{
    TempFolder folder;
    QByteArray data;
    const auto add = [&](const VerbRecord &record) {
        RecordImage image {};
        QVERIFY(EncodeRecord(record, image));
        data.append(reinterpret_cast<const char *>(image.data()), static_cast<qsizetype>(image.size()));
    };
    add(Record(QStringLiteral("parler"), QStringLiteral("parlé"), QStringLiteral("avoir")));
    add(TableRecord(QStringLiteral("s'avoir"), Avoir, true)); // not the auxiliary
    add(TableRecord(QStringLiteral(" Être "), Etre, false));
    add(TableRecord(QStringLiteral("avoir"), Avoir, true));
    add(TableRecord(QStringLiteral("avoir"), Etre, true)); // a second one: the first counts
    folder.write(data);
    VerbFile file;
    QVERIFY(file.open(folder.path()));
    FileResult<AuxiliaryRecords> found = FindAuxiliaryRecords(file, 5);
    QVERIFY(found);
    QVERIFY(found.value.avoir && found.value.etre);
    QCOMPARE(FieldShownText(found.value.avoir->forms[0]), QStringLiteral("j'ai"));
    QCOMPARE(FieldShownText(found.value.etre->forms[0]), QStringLiteral("suis"));
    found = FindAuxiliaryRecords(file, 1);
    QVERIFY(found);
    QVERIFY(!found.value.avoir && !found.value.etre);
}

namespace {

// A data file of `records` in a folder of its own.
struct TableFile {
    TempFolder folder;
    VerbFile file;
    int count = 0;

    explicit TableFile(const std::vector<VerbRecord> &records)
    {
        QByteArray data;
        for (const VerbRecord &record : records) {
            RecordImage image {};
            if (EncodeRecord(record, image))
                data.append(
                    reinterpret_cast<const char *>(image.data()), static_cast<qsizetype>(image.size()));
        }
        folder.write(data);
        if (file.open(folder.path()))
            count = static_cast<int>(records.size());
    }
};

std::vector<VerbRecord> FindTable()
{
    return { Verb(QStringLiteral("aller"), QStringLiteral("allé"), QStringLiteral("être")),
        Verb(QStringLiteral("finir"), QStringLiteral("fini"), QStringLiteral("avoir")),
        Verb(QStringLiteral("monter"), QStringLiteral("monté (e)"), QStringLiteral("avoir, être")) };
}

} // namespace

void TestCompound::compoundFormsFindTheirVerb_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found"); // record, place, spelling
    QTest::newRow("passé composé") << "suis allé"
                                   << QStringList { u"1 直説法複合過去 1（je） je suis allé"_s };
    QTest::newRow("with its subject, no accents")
        << "Je suis alle" << QStringList { u"1 直説法複合過去 1（je） je suis allé"_s };
    QTest::newRow("plus-que-parfait")
        << "avions fini" << QStringList { u"2 直説法大過去 4（nous） nous avions fini"_s };
    QTest::newRow("feminine agrees") << "est allée"
                                     << QStringList { u"1 直説法複合過去 3（il/elle） elle est allée"_s };
    QTest::newRow("plural") << "sommes allées"
                            << QStringList { u"1 直説法複合過去 4（nous） nous sommes allées"_s };
    QTest::newRow("several places") << "sois allé"
                                    << QStringList { u"1 接続法過去 1（je） que je sois allé"_s,
                                           u"1 接続法過去 2（tu） que tu sois allé"_s,
                                           u"1 命令法過去 2 sois allé"_s };
    QTest::newRow("either series") << "ont monté"
                                   << QStringList {
                                          u"3 直説法複合過去 6（ils/elles）（他動詞） ils ont monté"_s
                                      };
    QTest::newRow("the wrong auxiliary") << "suis fini" << QStringList {};
    QTest::newRow("a participle alone") << "allé" << QStringList {};
    QTest::newRow("no such participle") << "suis venu" << QStringList {};
}

void TestCompound::compoundFormsFindTheirVerb()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    TableFile table(FindTable());
    QCOMPARE(table.count, 3);
    ParticipleIndex index;
    QStringList got;
    for (const CompoundFound &each : FindCompound(table.file, table.count, typed, TableWith(true), index))
        got << QStringLiteral("%1 %2 %3").arg(each.record).arg(CompoundPlace(each), each.text);
    QCOMPARE(got, found);
}

void TestCompound::findFollowsTheFile()
{
    // The participles are read once, and again once the file has changed.
    TableFile table(FindTable());
    ParticipleIndex index;
    const Auxiliaries aux = TableWith(true);
    QCOMPARE(FindCompound(table.file, table.count, u"suis venu", aux, index).size(), 0u);
    // A verb written bare is found with its subject typed too.
    QVERIFY(table.file.write(
        4, Verb(QStringLiteral("venir"), QStringLiteral("venu"), QStringLiteral("être"), false)));
    for (const char16_t *typed : { u"suis venu", u"je suis venu" }) {
        const std::vector<CompoundFound> found = FindCompound(table.file, 4, typed, aux, index);
        QCOMPARE(found.size(), 1u);
        QCOMPARE(found[0].record, 4);
        QCOMPARE(found[0].infinitive, QStringLiteral("venir"));
        QCOMPARE(found[0].text, QStringLiteral("suis venu"));
    }
}

void TestCompound::drillAcceptsEveryAgreeingForm_data()
{
    QTest::addColumn<VerbRecord>("verb");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<judge::Verdict>("verdict");
    QTest::addColumn<QString>("judgedBy");
    const VerbRecord aller = Verb(QStringLiteral("aller"), QStringLiteral("allé"), QStringLiteral("être"));
    const VerbRecord monter
        = Verb(QStringLiteral("monter"), QStringLiteral("monté"), QStringLiteral("avoir / être"));
    const int il = PasseCompose * FormsPerTense + 2;
    const int nous = PasseCompose * FormsPerTense + 3;
    QTest::newRow("il") << aller << il << "il est allé" << judge::Verdict::Right << "il est allé";
    QTest::newRow("elle") << aller << il << "elle est allée" << judge::Verdict::Right << "elle est allée";
    QTest::newRow("without the subject")
        << aller << il << "est allée" << judge::Verdict::Right << "elle est allée";
    QTest::newRow("nous, feminine") << aller << nous << "nous sommes allées" << judge::Verdict::Right
                                    << "nous sommes allées";
    QTest::newRow("an accent slipped")
        << aller << nous << "nous sommes alles" << judge::Verdict::AccentSlip << "nous sommes allés";
    QTest::newRow("the singular for nous")
        << aller << nous << "nous sommes allé" << judge::Verdict::Wrong << "nous sommes allés";
    QTest::newRow("either series") << monter << nous << "nous avons monté" << judge::Verdict::Right
                                   << "nous avons monté";
    QTest::newRow("subjunctive's que") << aller << Subjonctif * FormsPerTense << "que je sois allée"
                                       << judge::Verdict::Right << "que je sois allée";
}

void TestCompound::drillAcceptsEveryAgreeingForm()
{
    QFETCH(VerbRecord, verb);
    QFETCH(int, form);
    QFETCH(QString, answer);
    QFETCH(judge::Verdict, verdict);
    QFETCH(QString, judgedBy);
    const int field = CompoundFieldOf(form);
    QVERIFY(field > 52 && field <= 100);
    const Form expected = Expected(verb, TableWith(true), field);
    QString spelling;
    QCOMPARE(JudgeCompound(answer, expected, field, spelling).verdict, verdict);
    QCOMPARE(spelling, judgedBy);
}

void TestCompound::askableWithoutComposing()
{
    // What can be asked is what composing gives, told without it.
    const Auxiliaries table = GatherAuxiliaries(TableRecord(QStringLiteral("avoir"), Avoir, true, { 6 }),
        TableRecord(QStringLiteral("être"), Etre, true), nullptr);
    const VerbRecord verbs[]
        = { Verb(QStringLiteral("aller"), QStringLiteral("allé"), QStringLiteral("être")),
              Verb(QStringLiteral("finir"), QStringLiteral("fini"), QStringLiteral("avoir")),
              Verb(QStringLiteral("monter"), QStringLiteral("monté"), QStringLiteral("avoir / être")),
              Verb(QStringLiteral("se lever"), QStringLiteral("levé"), {}),
              Verb(QStringLiteral("parler"), QStringLiteral("parlé"), {}),
              Verb(QStringLiteral("aller"), {}, QStringLiteral("être")) };
    for (const VerbRecord &verb : verbs) {
        for (int form = 0; form < CompoundFormCount; ++form) {
            const int field = CompoundFieldOf(form);
            QCOMPARE(AskableForms(verb, table).test(static_cast<std::size_t>(form)),
                !Expected(verb, table, field).accepted.isEmpty());
        }
    }
    // finir has no passé antérieur here (the avoir record lacks its passé simple), aller has.
    QVERIFY(!AskableForms(verbs[1], table).test(PasseAnterieur * FormsPerTense));
    QVERIFY(AskableForms(verbs[0], table).test(PasseAnterieur * FormsPerTense));
    QCOMPARE(SubjectField(CompoundFieldOf(PasseAnterieur * FormsPerTense + 3)), 5 + 6 * 6 + 3);
}

QTEST_GUILESS_MAIN(TestCompound)
#include "tst_compound.moc"
