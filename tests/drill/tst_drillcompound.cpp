/*
 * Checks that compound-tense forms are drilled like the forms stored in a record. Table() builds a
 * three-record data file in memory, and PasseCompose() narrows a drill to one compound tense. One
 * test looks at the default choices and the names shown; the other starts the program over the
 * table, answers a whole drill, then reads the saved progress back through the parser and a second
 * drill.
 */
#include "FileFixtures.h"
#include "compound/AuxiliaryTables.h"
#include "state/FakeViews.h"

#include "drill/Choices.h"
#include "drill/Drill.h"
#include "drill/DrillMessages.h"
#include "drill/Progress.h"
#include "drill/ProgressFile.h"
#include "state/Lifecycle.h"
#include "verbfile/RecordCodec.h"

#include <QTest>

#include <map>

using namespace quillane;
using namespace quillane::drill;
using namespace auxiliary_tables;
using namespace Qt::StringLiterals;

namespace {

const QDate Today(2027, 1, 4);

// aller, then the learner's avoir and être, their forms with pronouns.
QByteArray Table()
{
    QByteArray data;
    VerbRecord aller = Record(u"aller"_s, u"allé"_s, u"être"_s);
    StoreField(aller.forms[0], u"je vais");
    // aller comes first, so it is record 1, the number every question is checked against below.
    for (const VerbRecord &record :
        { aller, TableRecord(u"avoir"_s, Avoir, true), TableRecord(u"être"_s, Etre, true) }) {
        RecordImage image {};
        if (EncodeRecord(record, image))
            data.append(reinterpret_cast<const char *>(image.data()), static_cast<qsizetype>(image.size()));
    }
    return data;
}

FieldGroups PasseCompose()
{
    FieldGroups groups;
    groups.set(FirstCompoundGroup);
    return groups;
}

} // namespace

class TestDrillCompound : public QObject {
    Q_OBJECT

private slots:
    void offByDefault()
    {
        const FieldSet fields = FieldsOf(Choices().groups);
        QVERIFY(fields.test(5) && fields.test(52));
        for (int field = FieldCount; field <= LastFormField; ++field)
            QVERIFY(!fields.test(static_cast<std::size_t>(field)));
        QCOMPARE(FieldsOf(PasseCompose()).count(), 6u);
        QVERIFY(FieldsOf(PasseCompose()).test(53) && FieldsOf(PasseCompose()).test(58));
        // Field 53 is the je row of this tense, so 55 is two rows on, the third person.
        QCOMPARE(messages::QuestionName(55), u"直説法複合過去 3（il/elle）"_s);
        QCOMPARE(messages::GroupName(FirstCompoundGroup + 7), u"命令法過去"_s);
    }

    // Each agreeing form is right; the progress keeps the compound fields above the record's 53,
    // and a later drill finds them where the answers left them.
    void askedJudgedAndKept()
    {
        fake::Program program;
        TempFolder folder;
        folder.write(Table());
        QVERIFY(Startup());
        // The feminine or the masculine, as the person allows.
        const std::map<int, QString> answers
            = { { 53, u"je suis allée"_s }, { 54, u"tu es allé"_s }, { 55, u"elle est allée"_s },
                  { 56, u"nous sommes allés"_s }, { 57, u"vous êtes allée"_s }, { 58, u"ils sont allés"_s } };
        {
            Drill drill;
            QVERIFY(drill.start(Drill::ScopeOf(Range::All, 0, 0, PasseCompose()), 20, Today));
            QCOMPARE(drill.size(), 6); // aller's six; avoir and être have no participle
            while (drill.running()) {
                const Question &asked = drill.current();
                QCOMPARE(asked.record, 1);
                // A field outside the map fails the test here; at() below would throw instead.
                QVERIFY(answers.count(asked.field));
                if (asked.field == 55)
                    QCOMPARE(asked.form, u"il est allé / elle est allée"_s);
                QCOMPARE(drill.answer(answers.at(asked.field)).verdict, judge::Verdict::Right);
                drill.next();
            }
            QCOMPARE(drill.count(judge::Verdict::Right), 6);
        }
        const std::optional<Progress> kept = Progress::parse(folder.bytes(ProgressFileName()));
        QVERIFY(kept);
        QCOMPARE(kept->lines().size(), 6u);
        QCOMPARE(kept->lines().front().field, 53);
        QCOMPARE(kept->lines().back().field, 58);
        // The line holds the table's notation, not the typed allée. A later drill compares this
        // text with the table to tell whether the form changed, so it must not depend on the
        // gender typed.
        QCOMPARE(QString::fromUtf8(kept->lines().front().form), u"je suis allé(e)"_s);

        // Read again: nothing is new, and a wrong agreement is wrong.
        Drill later;
        later.readProgress();
        const FileResult<FormCounts> counts
            = later.counts(Drill::ScopeOf(Range::All, 0, 0, PasseCompose()), Today);
        QVERIFY(counts);
        QCOMPARE(counts.value.fresh, 0);
        QCOMPARE(counts.value.due + counts.value.later, 6);
        // Thirty days on, all six are due again. Asking for six takes each field once, so the loop
        // below is bound to meet 56.
        QVERIFY(later.start(Drill::ScopeOf(Range::All, 0, 0, PasseCompose()), 6, Today.addDays(30)));
        while (later.current().field != 56)
            later.next();
        // nous needs a plural participle: the missing s counts as wrong, not as an accent slip.
        QCOMPARE(later.answer(u"nous sommes allé"_s).verdict, judge::Verdict::Wrong);
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestDrillCompound)
#include "tst_drillcompound.moc"
