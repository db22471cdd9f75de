#include "judge/Verdict.h"

#include <QTest>

using namespace quillane::judge;
using namespace Qt::StringLiterals;

namespace {

// The marks of a judgement drawn under the stored form: '^' for a marked character.
QString Marks(const Judgement &judgement)
{
    QString marks;
    for (const bool marked : judgement.marked)
        marks.append(marked ? u'^' : u' ');
    return marks;
}

} // namespace

class TestJudge : public QObject {
    Q_OBJECT

private slots:
    void verdict_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("marks");
        using V = Verdict;
        // clang-format off
        QTest::newRow("same") << u"allâmes"_s << u"allâmes"_s << V::Right << u"       "_s;
        QTest::newRow("blanks at the ends, runs of blanks") << u"  nous   allâmes "_s << u"nous allâmes"_s << V::Right << u"            "_s;
        QTest::newRow("a no-break space typed") << u"nous\u00A0allâmes"_s << u"nous allâmes"_s << V::Right << u"            "_s;
        QTest::newRow("a run of blanks stored") << u"nous allâmes"_s << u"nous  allâmes"_s << V::Right << u"             "_s;
        QTest::newRow("’ typed for '") << u"j’aime"_s << u"j'aime"_s << V::Right << u"      "_s;
        QTest::newRow("' typed for ’") << u"j'aime"_s << u"j’aime"_s << V::Right << u"      "_s;
        QTest::newRow("pronoun left out") << u"allâmes"_s << u"nous allâmes"_s << V::Right << u"            "_s;
        QTest::newRow("capital pronoun left out") << u"allâmes"_s << u"Nous allâmes"_s << V::Right << u"            "_s;
        QTest::newRow("ils left out, not il") << u"parlent"_s << u"ils parlent"_s << V::Right << u"           "_s;
        QTest::newRow("j’ left out") << u"aime"_s << u"j’aime"_s << V::Right << u"      "_s;
        QTest::newRow("que and pronoun left out") << u"parle"_s << u"que je parle"_s << V::Right << u"            "_s;
        QTest::newRow("que left out") << u"je parle"_s << u"que je parle"_s << V::Right << u"            "_s;
        QTest::newRow("qu'il left out") << u"aille"_s << u"qu'il aille"_s << V::Right << u"           "_s;
        QTest::newRow("a pronoun alone is asked whole") << u""_s << u"nous"_s << V::Wrong << u"^^^^"_s;
        QTest::newRow("accent left out") << u"allames"_s << u"nous allâmes"_s << V::AccentSlip << u"        ^   "_s;
        QTest::newRow("accents swapped") << u"elevé"_s << u"élève"_s << V::AccentSlip << u"^ ^ ^"_s;
        QTest::newRow("letter case") << u"Allâmes"_s << u"allâmes"_s << V::AccentSlip << u"^      "_s;
        QTest::newRow("pronoun in capitals") << u"Nous allâmes"_s << u"nous allâmes"_s << V::AccentSlip << u"^           "_s;
        QTest::newRow("œ spelt out") << u"coeur"_s << u"cœur"_s << V::AccentSlip << u" ^  "_s;
        QTest::newRow("œ typed for oe") << u"cœur"_s << u"coeur"_s << V::AccentSlip << u" ^^  "_s;
        QTest::newRow("æ spelt out") << u"caecum"_s << u"cæcum"_s << V::AccentSlip << u" ^   "_s;
        QTest::newRow("wrong ending") << u"allons"_s << u"nous allâmes"_s << V::Wrong << u"        ^^^ "_s;
        QTest::newRow("wrong pronoun") << u"je allâmes"_s << u"nous allâmes"_s << V::Wrong << u"^^^^        "_s;
        QTest::newRow("a letter too many") << u"allâmess"_s << u"allâmes"_s << V::Wrong << u"      ^"_s;
        QTest::newRow("a letter missing") << u"allâme"_s << u"allâmes"_s << V::Wrong << u"      ^"_s;
        QTest::newRow("empty answer") << u""_s << u"allâmes"_s << V::Wrong << u"^^^^^^^"_s;
        QTest::newRow("blank answer") << u"   "_s << u"nous allâmes"_s << V::Wrong << u"^^^^^^^^^^^^"_s;
        QTest::newRow("a character no field holds") << u"allâmes\u3042"_s << u"allâmes"_s << V::Wrong << u"      ^"_s;
        // clang-format on
    }

    void verdict()
    {
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        QFETCH(Verdict, verdict);
        QFETCH(QString, marks);
        const Judgement judgement = Judge(answer, stored);
        QCOMPARE(judgement.verdict, verdict);
        QCOMPARE(Marks(judgement), marks);
    }
};

QTEST_GUILESS_MAIN(TestJudge)
#include "tst_judge.moc"
