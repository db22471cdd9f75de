/*
 * Checks how a set of drill fields is narrowed to the persons chosen. Each data row holds the
 * persons and the expected rows as strings of 0 and 1. The test turns the choice into bits, passes
 * the fields of all groups through WithPersons, and reads four six-row blocks back as strings to
 * compare. Fields ahead of the tenses and an empty field set are checked after that for every data
 * row.
 */
#include "compound/CompoundQuestions.h"
#include "drill/Persons.h"

#include <QTest>

using namespace quillane;
using namespace quillane::drill;

namespace {

// Which rows of a block of six starting at `first` are in `fields`, as "101000".
QString Rows(const FieldSet &fields, int first)
{
    QString rows;
    for (int row = 0; row < FormsPerTense; ++row)
        rows += fields.test(static_cast<std::size_t>(first + row)) ? u'1' : u'0';
    return rows;
}

constexpr int Present = HeaderFieldCount; // 直説法現在
// The last simple tense: TenseCount - 1 whole blocks are skipped after the header fields.
constexpr int Imperative = HeaderFieldCount + (TenseCount - 1) * FormsPerTense;
constexpr int CompoundPast = compound::FirstCompoundField; // 直説法複合過去
constexpr int CompoundImperative
    = compound::FirstCompoundField + (compound::CompoundTenseCount - 1) * FormsPerTense;

} // namespace

class NarrowingTest : public QObject {
    Q_OBJECT

private slots:
    // Each row: the persons chosen, as bits je .. ils/elles; the rows then asked of a simple
    // tense, the imperative, a compound tense and the past imperative.
    void persons_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("tense");
        QTest::addColumn<QString>("imperative");
        QTest::addColumn<QString>("compound");
        QTest::addColumn<QString>("compoundImperative");
        QTest::newRow("all") << "111111"
                             << "111111"
                             << "111111"
                             << "111111"
                             << "111111";
        QTest::newRow("je and il/elle") << "101000"
                                        << "101000"
                                        << "000000"
                                        << "101000"
                                        << "000000";
        // A simple tense keeps the fourth row alone, but both imperatives are expected whole:
        // their rows do not stand for the six persons one to one.
        QTest::newRow("nous alone") << "000100"
                                    << "000100"
                                    << "111111"
                                    << "000100"
                                    << "111111";
        QTest::newRow("ils/elles alone") << "000001"
                                         << "000001"
                                         << "000000"
                                         << "000001"
                                         << "000000";
        QTest::newRow("none") << "000000"
                              << "000000"
                              << "000000"
                              << "000000"
                              << "000000";
    }
    void persons()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, tense);
        QFETCH(QString, imperative);
        QFETCH(QString, compound);
        QFETCH(QString, compoundImperative);
        Persons persons;
        // The leftmost character goes to bit 0, so "000100" sets bit 3. Building a std::bitset
        // straight from the string would reverse that order.
        for (int person = 0; person < FormsPerTense; ++person)
            persons.set(static_cast<std::size_t>(person), chosen.at(person) == u'1');
        // With every group on, a row absent from the result can only have been dropped for its
        // person.
        FieldGroups groups;
        groups.set();
        const FieldSet fields = WithPersons(FieldsOf(groups), persons);
        QCOMPARE(Rows(fields, Present), tense);
        QCOMPARE(Rows(fields, Imperative), imperative);
        QCOMPARE(Rows(fields, CompoundPast), compound);
        // Holds even when no person is chosen; field 0 is not checked.
        QCOMPARE(Rows(fields, CompoundImperative), compoundImperative);
        // The participles, the auxiliary and the gerund have no person.
        for (int field = 1; field < HeaderFieldCount; ++field)
            QVERIFY(fields.test(static_cast<std::size_t>(field)));
        // Nothing the tenses left out comes back.
        QCOMPARE(WithPersons(FieldSet(), persons), FieldSet());
    }
};

QTEST_GUILESS_MAIN(NarrowingTest)
#include "tst_narrowing.moc"
