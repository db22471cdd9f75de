/*
 * Runs the judge over tables of typed answers and stored forms and compares what comes back. A row
 * goes through Judge, which gives a verdict, a basis and one flag per character; Marks turns the
 * flags into a string of '^' and blanks, so that a failing row can be read by eye. The first table
 * judges against the stored form alone and also holds the cheap IsRight test to the same answer;
 * the second adds the reference's spellings and checks which source decided. Fields are given by
 * Form, since the pronoun a form may take depends on its tense and person.
 */
#include "judge/Verdict.h"
#include "verbfile/VerbRecord.h"

#include <QTest>

using namespace quillane;
using namespace quillane::judge;
using namespace Qt::StringLiterals;

// Lets Basis travel as a column of test data. The macro specialises a Qt template, so it stands
// outside the namespaces and names the type in full.
Q_DECLARE_METATYPE(quillane::judge::Basis)

namespace {

// The field of a form of the card by its tense block and person.
enum Block {
    // The order is that of the blocks on the card: Form multiplies by the enumerator's value, so
    // moving or inserting one shifts the field of those after it.
    Present,
    Imperfect,
    Future,
    Subjunctive,
    PastSubjunctive,
    Conditional,
    PastHistoric,
    Imperative
};
constexpr int Form(Block block, int person)
{
    // Persons count from 1 and fields from 0. Form(PastHistoric, 4) is HeaderFieldCount + 6 *
    // FormsPerTense + 3, the nous form of the seventh block. A person outside 1 to 6 would land in
    // a neighbouring block.
    return HeaderFieldCount + block * FormsPerTense + (person - 1);
}
constexpr int PastParticiple = 1;

// The marks of a judgement drawn under the answer's lead, when it has one, and the stored form:
// '^' for a marked character, a '|' between the two.
QString Marks(const Judgement &judgement)
{
    QString marks;
    // One output character per flag, so the string is as long as the text it belongs to and a '^'
    // stands under the character it marks.
    const auto draw = [&](const std::vector<bool> &flags) {
        for (const bool marked : flags)
            marks.append(marked ? u'^' : u' ');
    };
    // The bar appears only with a lead, so a row that expects no bar also checks that the judge
    // reported none. "tu finissiez" for "finissiez" gives "^^ |" and nine blanks: three flags for
    // "tu ", then nine for the form.
    if (!judgement.lead.isEmpty()) {
        draw(judgement.leadMarked);
        marks.append(u'|');
    }
    draw(judgement.marked);
    return marks;
}

} // namespace

// The slots come in pairs: Qt Test calls the one ending in _data first, then runs its partner once
// for each row added there.
class TestJudge : public QObject {
    Q_OBJECT

private slots:
    void verdict_data()
    {
        // The columns are fetched by name and type in verdict(), and the values streamed into a
        // row must follow this order and these types. The marks are counted on the stored form,
        // not on what was typed.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("marks");
        using V = Verdict;
        const int nous = Form(PastHistoric, 4);
        // clang-format off
        QTest::newRow("same") << nous << u"allâmes"_s << u"allâmes"_s << V::Right << u"       "_s;
        QTest::newRow("blanks at the ends, runs of blanks") << nous << u"  nous   allâmes "_s << u"nous allâmes"_s << V::Right << u"            "_s;
        // A no-break space counts as a blank, so text pasted with one is still right.
        QTest::newRow("a no-break space typed") << nous << u"nous\u00A0allâmes"_s << u"nous allâmes"_s << V::Right << u"            "_s;
        // The stored form keeps its doubled blank in the marks: 13 characters here, against 12 in
        // the rows above.
        QTest::newRow("a run of blanks stored") << nous << u"nous allâmes"_s << u"nous  allâmes"_s << V::Right << u"             "_s;
        QTest::newRow("’ typed for '") << Form(Present, 1) << u"j’aime"_s << u"j'aime"_s << V::Right << u"      "_s;
        QTest::newRow("' typed for ’") << Form(Present, 1) << u"j'aime"_s << u"j’aime"_s << V::Right << u"      "_s;
        QTest::newRow("pronoun left out") << nous << u"allâmes"_s << u"nous allâmes"_s << V::Right << u"            "_s;
        QTest::newRow("capital pronoun left out") << nous << u"allâmes"_s << u"Nous allâmes"_s << V::Right << u"            "_s;
        // The longer pronoun has to be tried whole: taking "il" off "ils parlent" would leave "s
        // parlent", and the right answer would fail.
        QTest::newRow("ils left out, not il") << Form(Present, 6) << u"parlent"_s << u"ils parlent"_s << V::Right << u"           "_s;
        QTest::newRow("j’ left out") << Form(Present, 1) << u"aime"_s << u"j’aime"_s << V::Right << u"      "_s;
        QTest::newRow("que and pronoun left out") << Form(Subjunctive, 1) << u"parle"_s << u"que je parle"_s << V::Right << u"            "_s;
        QTest::newRow("que left out") << Form(Subjunctive, 1) << u"je parle"_s << u"que je parle"_s << V::Right << u"            "_s;
        QTest::newRow("qu'il left out") << Form(Subjunctive, 3) << u"aille"_s << u"qu'il aille"_s << V::Right << u"           "_s;
        // Leaving out the pronoun here would leave nothing to ask, and an empty answer would then
        // be right.
        QTest::newRow("a pronoun alone is asked whole") << Form(Present, 4) << u""_s << u"nous"_s << V::Wrong << u"^^^^"_s;
        QTest::newRow("accent left out") << nous << u"allames"_s << u"nous allâmes"_s << V::AccentSlip << u"        ^   "_s;
        QTest::newRow("accent left out, a doubled blank typed") << nous << u"nous  allames"_s << u"nous allâmes"_s << V::AccentSlip << u"        ^   "_s;
        // The mark stands at index 9, the place of â in the stored text with its two blanks; in
        // the row before, where the doubled blank was typed, it stays at 8.
        QTest::newRow("accent left out, a doubled blank stored") << nous << u"nous allames"_s << u"nous  allâmes"_s << V::AccentSlip << u"         ^   "_s;
        QTest::newRow("accents swapped") << Form(Present, 1) << u"elevé"_s << u"élève"_s << V::AccentSlip << u"^ ^ ^"_s;
        QTest::newRow("letter case") << nous << u"Allâmes"_s << u"allâmes"_s << V::AccentSlip << u"^      "_s;
        // A capital counts as a slip here because the pronoun is part of the stored form. Before a
        // form stored bare it is forgiven, as "capital at the start" shows below.
        QTest::newRow("pronoun in capitals") << nous << u"Nous allâmes"_s << u"nous allâmes"_s << V::AccentSlip << u"^           "_s;
        QTest::newRow("œ spelt out") << 0 << u"coeur"_s << u"cœur"_s << V::AccentSlip << u" ^  "_s;
        // Both stored letters are marked, since one typed character answers for two. In the row
        // before, two typed letters answer for one stored œ and give a single mark.
        QTest::newRow("œ typed for oe") << 0 << u"cœur"_s << u"coeur"_s << V::AccentSlip << u" ^^  "_s;
        QTest::newRow("æ spelt out") << 0 << u"caecum"_s << u"cæcum"_s << V::AccentSlip << u" ^   "_s;
        // The answer is lined up with the stored form rather than compared place by place from the
        // left: "allons" keeps its final s matched, so the marks cover â, m and e alone.
        QTest::newRow("wrong ending") << nous << u"allons"_s << u"nous allâmes"_s << V::Wrong << u"        ^^^ "_s;
        QTest::newRow("wrong stored pronoun") << nous << u"je allâmes"_s << u"nous allâmes"_s << V::Wrong << u"^^^^        "_s;
        // The extra letter has no place of its own in the stored form, so the mark falls on the
        // last stored character, index 6.
        QTest::newRow("a letter too many") << nous << u"allâmess"_s << u"allâmes"_s << V::Wrong << u"      ^"_s;
        QTest::newRow("a letter missing") << nous << u"allâme"_s << u"allâmes"_s << V::Wrong << u"      ^"_s;
        QTest::newRow("empty answer") << nous << u""_s << u"allâmes"_s << V::Wrong << u"^^^^^^^"_s;
        QTest::newRow("blank answer") << nous << u"   "_s << u"nous allâmes"_s << V::Wrong << u"^^^^^^^^^^^^"_s;
        QTest::newRow("a character no field holds") << nous << u"allâmes\u3042"_s << u"allâmes"_s << V::Wrong << u"      ^"_s;

        // A pronoun, "que" or both typed before a form stored bare.
        QTest::newRow("que vous, subjunctive") << Form(Subjunctive, 5) << u"que vous finissiez"_s << u"finissiez"_s << V::Right << u"         "_s;
        QTest::newRow("que je, past subjunctive") << Form(PastSubjunctive, 1) << u"que je payasse"_s << u"payasse"_s << V::Right << u"       "_s;
        QTest::newRow("que alone") << Form(Subjunctive, 5) << u"que finissiez"_s << u"finissiez"_s << V::Right << u"         "_s;
        QTest::newRow("vous alone, subjunctive") << Form(Subjunctive, 5) << u"vous finissiez"_s << u"finissiez"_s << V::Right << u"         "_s;
        QTest::newRow("il") << Form(PastHistoric, 3) << u"il paya"_s << u"paya"_s << V::Right << u"    "_s;
        QTest::newRow("elle") << Form(PastHistoric, 3) << u"elle paya"_s << u"paya"_s << V::Right << u"    "_s;
        QTest::newRow("on") << Form(PastHistoric, 3) << u"on paya"_s << u"paya"_s << V::Right << u"    "_s;
        QTest::newRow("tu") << Form(Future, 2) << u"tu finiras"_s << u"finiras"_s << V::Right << u"       "_s;
        QTest::newRow("nous") << Form(Imperfect, 4) << u"nous finissions"_s << u"finissions"_s << V::Right << u"          "_s;
        QTest::newRow("ils") << Form(Conditional, 6) << u"ils finiraient"_s << u"finiraient"_s << V::Right << u"          "_s;
        QTest::newRow("elles") << Form(Conditional, 6) << u"elles finiraient"_s << u"finiraient"_s << V::Right << u"          "_s;
        QTest::newRow("capital at the start") << Form(Subjunctive, 5) << u"Que vous finissiez"_s << u"finissiez"_s << V::Right << u"         "_s;
        QTest::newRow("j' before a vowel") << Form(Present, 1) << u"j'aime"_s << u"aime"_s << V::Right << u"    "_s;
        QTest::newRow("j’ before a vowel") << Form(Present, 1) << u"j’aime"_s << u"aime"_s << V::Right << u"    "_s;
        // An h at the start may or may not elide, and the spelling does not tell which. Both je
        // and j' are therefore taken before it, as this row and the next show.
        QTest::newRow("je before an h") << Form(Present, 1) << u"je hais"_s << u"hais"_s << V::Right << u"    "_s;
        QTest::newRow("j' before an h") << Form(Present, 1) << u"j'habite"_s << u"habite"_s << V::Right << u"      "_s;
        QTest::newRow("qu'il") << Form(Subjunctive, 3) << u"qu'il aille"_s << u"aille"_s << V::Right << u"     "_s;
        QTest::newRow("qu'elles") << Form(PastSubjunctive, 6) << u"qu'elles allassent"_s << u"allassent"_s << V::Right << u"         "_s;
        // The stored form already has its subject, so the only thing added in front is "que".
        QTest::newRow("que before a stored pronoun") << Form(Subjunctive, 1) << u"que je parle"_s << u"je parle"_s << V::Right << u"        "_s;
        // The stored nous can be the reflexive pronoun, so a second one before it is read as the
        // subject and not as a wrong word.
        QTest::newRow("nous before a reflexive nous") << Form(Present, 4) << u"nous nous lavons"_s << u"nous lavons"_s << V::Right << u"           "_s;
        QTest::newRow("je before a reflexive me") << Form(Present, 1) << u"je me lave"_s << u"me lave"_s << V::Right << u"       "_s;
        QTest::newRow("typed pronoun, accent left out") << nous << u"nous allames"_s << u"allâmes"_s << V::AccentSlip << u"   ^   "_s;

        // From here the words before the form are wrong. They come back as a lead with marks of
        // their own, while the form after the bar is judged apart and may have none.
        QTest::newRow("tu for vous") << Form(Subjunctive, 5) << u"tu finissiez"_s << u"finissiez"_s << V::Wrong << u"^^ |         "_s;
        QTest::newRow("que tu for que vous") << Form(Subjunctive, 5) << u"que tu finissiez"_s << u"finissiez"_s << V::Wrong << u"    ^^ |         "_s;
        QTest::newRow("il for ils") << Form(Present, 6) << u"il parlent"_s << u"parlent"_s << V::Wrong << u"^^ |       "_s;
        // Only the word that is out of place is marked: three marks for "que", then six blanks for
        // " vous ".
        QTest::newRow("que outside the subjunctive") << Form(Present, 5) << u"que vous finissez"_s << u"finissez"_s << V::Wrong << u"^^^      |        "_s;
        QTest::newRow("je before a vowel") << Form(Present, 1) << u"je aime"_s << u"aime"_s << V::Wrong << u"^^ |    "_s;
        QTest::newRow("j' before a consonant") << Form(Present, 1) << u"j'parle"_s << u"parle"_s << V::Wrong << u"^^|     "_s;
        // The pronoun is the right one; the fault is the missing elision, so "que" is marked and
        // "il" is not.
        QTest::newRow("que before il") << Form(Subjunctive, 3) << u"que il aille"_s << u"aille"_s << V::Wrong << u"^^^    |     "_s;
        // The imperative and the header fields take no subject, so a pronoun that would suit a
        // tense is wrong before them.
        QTest::newRow("no subject in the imperative") << Form(Imperative, 4) << u"nous finissons"_s << u"finissons"_s << V::Wrong << u"^^^^ |         "_s;
        QTest::newRow("no subject before a participle") << PastParticiple << u"il fini"_s << u"fini"_s << V::Wrong << u"^^ |    "_s;
        QTest::newRow("wrong pronoun and accent") << Form(PastHistoric, 3) << u"tu paya"_s << u"payâ"_s << V::Wrong << u"^^ |   ^"_s;
        // A wrong lead does not hide a fault in the form: the i missing from "finissiez" is marked
        // at index 6. With the right pronoun, in the next row, the same mark comes with no lead.
        QTest::newRow("wrong pronoun and ending") << Form(Subjunctive, 5) << u"tu finissez"_s << u"finissiez"_s << V::Wrong << u"^^ |      ^  "_s;
        QTest::newRow("right pronoun, wrong ending") << Form(Subjunctive, 5) << u"vous finissez"_s << u"finissiez"_s << V::Wrong << u"      ^  "_s;
        QTest::newRow("tu before a reflexive me") << Form(Present, 1) << u"tu me lave"_s << u"me lave"_s << V::Wrong << u"^^ |       "_s;
        // With a pronoun stored, the typed one is compared letter by letter as part of the form.
        // "vous" and "nous" differ in the first letter, hence one mark and no lead.
        QTest::newRow("a pronoun where one is stored") << Form(Present, 4) << u"vous parlons"_s << u"nous parlons"_s << V::Wrong << u"^           "_s;
        // clang-format on
    }

    void verdict()
    {
        QFETCH(int, field);
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        QFETCH(Verdict, verdict);
        QFETCH(QString, marks);
        const Judgement judgement = Judge(answer, stored, field);
        QCOMPARE(judgement.verdict, verdict);
        QCOMPARE(Marks(judgement), marks);
        // No reference is passed to Judge here, so the table is the one source a verdict can rest
        // on.
        QCOMPARE(judgement.basis, Basis::Table);
        // The cheap test agrees with the whole judgement.
        QCOMPARE(IsRight(answer, stored, field), verdict == Verdict::Right);
    }

    // The reference's spellings for the box: another of them is right too, and so is its form
    // where the table's differs from every one of them; with no reference, the table alone.
    void byTheReference_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("reference");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<Basis>("basis");
        QTest::addColumn<QString>("spelling");
        using V = Verdict;
        using B = Basis;
        // Two spellings for one box. The table may keep either, and the other is then accepted as
        // OtherSpelling.
        const QStringList payer { u"paie"_s, u"paye"_s };
        // The stored "commencons" of the rows below is not among these, which is what makes the
        // basis Reference instead of OtherSpelling.
        const QStringList commencer { u"commençons"_s };
        const int je = Form(Present, 1);
        const int nous = Form(Present, 4);
        // clang-format off
        QTest::newRow("the table's spelling") << je << u"paie"_s << u"paie"_s << payer << V::Right << B::Table << QString();
        QTest::newRow("the other spelling") << je << u"paye"_s << u"paie"_s << payer << V::Right << B::OtherSpelling << u"paye"_s;
        QTest::newRow("the other, its pronoun typed") << je << u"je paye"_s << u"paie"_s << payer << V::Right << B::OtherSpelling << u"paye"_s;
        // The spelling reported is the bare form, even where the table stores it after a pronoun.
        QTest::newRow("the other, the pronoun stored") << je << u"paye"_s << u"je paie"_s << payer << V::Right << B::OtherSpelling << u"paye"_s;
        // The reference widens the forms accepted, not the pronouns before them. A wrong answer
        // falls back to the table and reports no spelling.
        QTest::newRow("the other, a wrong pronoun") << je << u"tu paye"_s << u"paie"_s << payer << V::Wrong << B::Table << QString();
        QTest::newRow("the other, no reference") << je << u"paye"_s << u"paie"_s << QStringList() << V::Wrong << B::Table << QString();
        QTest::newRow("a typo, the reference's form") << nous << u"commençons"_s << u"commencons"_s << commencer << V::Right << B::Reference << u"commençons"_s;
        QTest::newRow("a typo, with its pronoun") << nous << u"nous commençons"_s << u"commencons"_s << commencer << V::Right << B::Reference << u"commençons"_s;
        // The learner is not failed for giving what the table holds, even where the reference
        // disagrees with it.
        QTest::newRow("a typo, the table's form") << nous << u"commencons"_s << u"commencons"_s << commencer << V::Right << B::Table << QString();
        QTest::newRow("a typo, no reference") << nous << u"commençons"_s << u"commencons"_s << QStringList() << V::AccentSlip << B::Table << QString();
        QTest::newRow("a typo, neither form") << nous << u"commencez"_s << u"commencons"_s << commencer << V::Wrong << B::Table << QString();
        // clang-format on
    }

    void byTheReference()
    {
        QFETCH(int, field);
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        QFETCH(QStringList, reference);
        QFETCH(Verdict, verdict);
        QFETCH(Basis, basis);
        QFETCH(QString, spelling);
        const Judgement judgement = Judge(answer, stored, field, reference);
        QCOMPARE(judgement.verdict, verdict);
        QCOMPARE(judgement.basis, basis);
        QCOMPARE(judgement.spelling, spelling);
        // The flags still follow the stored form when another spelling decided: "paye" for a
        // stored "je paie" gives seven, not four. Code that draws them over the stored text relies
        // on this.
        QCOMPARE(judgement.marked.size(), static_cast<std::size_t>(stored.size()));
    }
};

// A core application without a GUI is enough, so the test needs no display. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestJudge)
#include "tst_judge.moc"
