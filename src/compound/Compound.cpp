/*
 * Builds a verb's compound tenses by joining the simple forms of avoir or être to the verb's past
 * participle. GatherAuxiliaries comes first and collects the auxiliaries' forms from the table or
 * the reference; Compose takes them with a verb's record, settles which auxiliaries apply and has
 * Make fill a series for each. Make goes through the tenses and rows, and Phrases writes each form
 * as shown and as accepted. Whatever cannot be built carries a message instead, and an empty
 * message means that the forms are there. Nothing is kept between calls.
 */
#include "Compound.h"

#include "CompoundMessages.h"

#include "verbfile/FieldNames.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstddef>

namespace quillane::compound {

namespace {

// The place of a form counted in ints (a tense's first form plus its person) as an array's index.
std::size_t Slot(int place)
{
    return static_cast<std::size_t>(place);
}

// The imperative is taken to be the last tense in both the simple and the compound numbering. A
// tense added after it would shift every test made with these two.
constexpr int ImperativeBlock = TenseCount - 1;
constexpr int ImperativeTense = CompoundTenseCount - 1;
// The rows where a reference's imperative goes when the table's record gives none: the rows of
// tu, nous and vous.
constexpr std::array<int, reference::ImperativePersons> ImperativeRows = { 1, 3, 4 };

// Verbs whose auxiliary is être beyond doubt, and their compounds: an empty auxiliary field
// takes it. Verbs that take either (monter, sortir, passer) are not among them.
constexpr std::array<const char16_t *, 21> EtreVerbs = { u"aller", u"venir", u"arriver", u"partir", u"entrer",
    u"rester", u"tomber", u"naître", u"mourir", u"décéder", u"devenir", u"revenir", u"parvenir", u"survenir",
    u"intervenir", u"provenir", u"advenir", u"redevenir", u"retomber", u"renaître", u"repartir" };

bool Blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Counts a record's simple forms (the imperative aside) with and without subject pronouns.
struct Habit {
    // The counts add up over calls to read, so one Habit can judge several records together.
    int with = 0, without = 0;
    void read(const VerbRecord &record)
    {
        // Stops where the imperative's forms begin: they have no subject in any table and would
        // count as a habit of leaving it out.
        for (int f = 0; f < ImperativeBlock * FormsPerTense; ++f) {
            const QStringView form = FieldShownView(record.forms.at(static_cast<std::size_t>(f)));
            if (form.trimmed().isEmpty())
                continue;
            ++(reference::PronounsLength(form) > 0 ? with : without);
        }
    }
    std::optional<bool> pronouns() const
    {
        // A tie, which includes a record with no forms at all (0 and 0), decides nothing and
        // leaves the choice to the caller's next source.
        if (with == without)
            return std::nullopt;
        return with > without;
    }
};

// Collects one auxiliary's simple forms, tense by tense. The record comes first, and the reference
// fills a tense only when the record has nothing in it, so the two are never mixed within a tense:
// a row left blank in a partly filled tense stays blank. A tense that neither source gives gets a
// message in `missing`.
AuxiliaryForms Gather(const char16_t *verb, const std::optional<VerbRecord> &record,
    const std::optional<reference::Conjugation> &conjugation, bool referenceLoaded)
{
    AuxiliaryForms out;
    for (int b = 0; b < TenseCount; ++b) {
        const int first = b * FormsPerTense;
        bool found = false;
        if (record) {
            for (int p = 0; p < FormsPerTense; ++p) {
                const QStringView stored = FieldShownView(record->forms.at(Slot(first + p)));
                // Kept without its pronouns ("j'ai" becomes "ai"), since phrase puts a subject in
                // front again where one is wanted.
                out.forms.at(Slot(first + p))
                    = stored.mid(reference::PronounsLength(stored)).trimmed().toString();
                found = found || !Blank(out.forms.at(Slot(first + p)));
            }
        }
        if (!found && conjugation) {
            const auto firstOf = [](const QStringList &spellings) {
                return spellings.isEmpty() ? QString() : spellings.front();
            };
            if (b == ImperativeBlock) {
                for (std::size_t p = 0; p < ImperativeRows.size(); ++p)
                    out.forms.at(Slot(first + ImperativeRows.at(p))) = firstOf(conjugation->imperative.at(p));
            } else {
                for (int p = 0; p < FormsPerTense; ++p)
                    out.forms.at(Slot(first + p)) = firstOf(conjugation->forms.at(Slot(first + p)));
            }
            // Looked at again, because the reference too may have no spelling for the tense.
            found = std::any_of(out.forms.begin() + first, out.forms.begin() + first + FormsPerTense,
                [](const QString &form) { return !Blank(form); });
        }
        if (!found)
            out.missing.at(static_cast<std::size_t>(b))
                = messages::NoAuxiliaryForms(QString::fromUtf16(verb), referenceLoaded);
    }
    return out;
}

// The participle as the field holds it, up to what a learner may add after it ("allé(e)",
// "assis, assise").
QString Participle(const VerbRecord &record)
{
    // Trimmed before the search, or a space at the start would count as the end and leave nothing.
    // "assis, assise" gives "assis"; a field that starts with "(" gives an empty participle, which
    // Compose reports as none.
    const QString stored = FieldShownText(record.pastParticiple).trimmed();
    const qsizetype end = stored.indexOf(QRegularExpression(QStringLiteral("[\\s(,/;]")));
    return end < 0 ? stored : stored.left(end);
}

// The participle's four agreeing forms and what shows them together.
struct Agreement {
    QString masculine, feminine, masculinePlural, femininePlural;
    // allé(e), allé(e)s (assis(es)), allé(e)(s).
    QString singular, plural, vous;

    explicit Agreement(const QString &participle) : masculine(participle)
    {
        // A participle in -s or -x keeps it in the masculine plural (assis, assis).
        const bool keeps = participle.endsWith(u's') || participle.endsWith(u'x');
        // "allé" gives allée, allés, allées; "assis" gives assise, assis, assises, so there the
        // masculine singular and plural are the same text.
        feminine = participle + u'e';
        masculinePlural = keeps ? participle : participle + u's';
        femininePlural = feminine + u's';
        singular = participle + QStringLiteral("(e)");
        plural = keeps ? participle + QStringLiteral("(es)") : participle + QStringLiteral("(e)s");
        vous = participle + QStringLiteral("(e)(s)");
    }
};

// Makes the forms of one tense of one series.
class Phrases {
public:
    Phrases(int block, bool reflexive, bool pronouns)
        : block_(block), reflexive_(reflexive), pronouns_(pronouns)
    {
    }

    // "qu'il se soit" + " " + participle; `subject` empty for a bare form or the imperative.
    QString phrase(
        const QString &subject, int person, const QString &auxiliary, const QString &participle) const
    {
        // Put together from the inside out: the reflexive pronoun joins the auxiliary first, then
        // the subject goes before both, because the subject's elision depends on what now follows
        // it.
        QString out;
        QString verb = auxiliary;
        if (reflexive_) {
            const QString pronoun
                = QString::fromUtf16(reference::ReflexivePronouns.at(static_cast<std::size_t>(person)));
            // Only the two-letter pronouns can lose their vowel: "se" before "est" gives "s'est",
            // while "nous" and "vous" stay whole.
            verb = pronoun.size() == 2 && reference::Elides(auxiliary, false)
                ? pronoun.left(1) + u'\'' + auxiliary
                : pronoun + u' ' + auxiliary;
        }
        if (!subject.isEmpty()) {
            // "que" belongs to the subject, so a bare subjunctive goes without it. Its elision
            // looks at the subject: "qu'il", but "que je".
            if (reference::IsSubjunctive(block_))
                out = reference::Elides(subject, false) ? QStringLiteral("qu'") : QStringLiteral("que ");
            // Tested against the verb with its pronoun, not the auxiliary alone: "j'ai", but "je
            // me suis".
            out += subject == u"je" && reference::Elides(verb, false) ? QStringLiteral("j'") : subject + u' ';
        }
        return out + verb + u' ' + participle;
    }

    // The participle is left unchanged for each person here, so the form shown is also the only
    // one accepted.
    Form withAvoir(int person, const QString &auxiliary, const QString &participle) const
    {
        Form form;
        form.shown = phrase(subject(person), person, auxiliary, participle);
        form.accepted = { form.shown };
        return form;
    }

    // Shows one form with the agreement in brackets, and accepts each agreement written out: "je
    // suis allé(e)" is shown, "je suis allé" and "je suis allée" are accepted. The bracketed text
    // itself is not among the accepted ones, so an answer must be compared with `accepted`, not
    // with `shown`.
    Form withEtre(int person, const QString &auxiliary, const Agreement &agree) const
    {
        const QString own = subject(person);
        const auto make = [&](const QString &shown, QStringList participles, const QString &who) {
            Form form;
            form.shown = shown;
            // For vous, "assis" would otherwise be listed twice, as masculine singular and as
            // masculine plural.
            participles.removeDuplicates();
            for (const QString &each : participles)
                form.accepted.append(phrase(who, person, auxiliary, each));
            return form;
        };
        // il/ils with pronouns: the masculine and the feminine subject side by side.
        const auto both
            = [&](const QString &he, const QString &she, const QString &masculine, const QString &feminine) {
                  // Here the shown text is the accepted ones joined: "il est allé / elle est
                  // allée". Each is accepted alone, with the participle that agrees with its own
                  // subject.
                  Form form;
                  form.accepted = { phrase(he, person, auxiliary, masculine),
                      phrase(she, person, auxiliary, feminine) };
                  form.shown = form.accepted.join(QStringLiteral(" / "));
                  return form;
              };
        switch (person) {
        case 0:
        case 1:
            return make(
                phrase(own, person, auxiliary, agree.singular), { agree.masculine, agree.feminine }, own);
        case 2:
            // Without a subject nothing tells il from elle, so the row falls back to one bracketed
            // form, "est allé(e)", with both participles accepted.
            if (!own.isEmpty())
                return both(QStringLiteral("il"), QStringLiteral("elle"), agree.masculine, agree.feminine);
            return make(
                phrase(own, person, auxiliary, agree.singular), { agree.masculine, agree.feminine }, own);
        case 3:
            return make(phrase(own, person, auxiliary, agree.plural),
                { agree.masculinePlural, agree.femininePlural }, own);
        // Vous may be one person or several, so all four agreements are right.
        case 4:
            return make(phrase(own, person, auxiliary, agree.vous),
                { agree.masculine, agree.feminine, agree.masculinePlural, agree.femininePlural }, own);
        default:
            if (!own.isEmpty())
                return both(QStringLiteral("ils"), QStringLiteral("elles"), agree.masculinePlural,
                    agree.femininePlural);
            return make(phrase(own, person, auxiliary, agree.plural),
                { agree.masculinePlural, agree.femininePlural }, own);
        }
    }

private:
    QString subject(int person) const
    {
        // An imperative has no subject, whatever the table's habit. The empty text also keeps
        // phrase from adding "que".
        if (!pronouns_ || block_ == ImperativeBlock)
            return {};
        return QString::fromUtf16(reference::SubjectPronouns.at(static_cast<std::size_t>(person)));
    }

    int block_;
    bool reflexive_;
    bool pronouns_;
};

// The imperative's rows hold the persons in the table's own order: the auxiliary's form says
// which person a row is (sois, soyons, soyez).
int ImperativePerson(const QString &auxiliary)
{
    if (auxiliary.endsWith(QStringLiteral("ons")))
        return 3;
    if (auxiliary.endsWith(QStringLiteral("ez")))
        return 4;
    // Any other ending, as in "sois" or "aie", is taken as tu and so gets the singular agreement.
    return 1;
}

// Fills one series, each compound tense from the auxiliary's simple tense that AuxiliaryBlock
// names for it. A tense ends up either with forms or with the reason it has none, so one missing
// tense does not stop the others.
Series Make(
    Auxiliary which, const AuxiliaryForms &forms, const QString &participle, bool reflexive, bool pronouns)
{
    const Agreement agree(participle);
    Series series;
    series.auxiliary = which;
    for (int t = 0; t < CompoundTenseCount; ++t) {
        Tense &tense = series.tenses.at(static_cast<std::size_t>(t));
        const int block = AuxiliaryBlock.at(static_cast<std::size_t>(t));
        // Comes before the look at the auxiliary's forms, so a reflexive verb gets this reason
        // even when the imperative of être is missing as well.
        if (t == ImperativeTense && reflexive) {
            tense.unavailable = messages::NoReflexiveImperative();
            continue;
        }
        tense.unavailable = forms.missing.at(static_cast<std::size_t>(block));
        if (!tense.unavailable.isEmpty())
            continue;
        const Phrases phrases(block, reflexive, pronouns);
        for (int row = 0; row < FormsPerTense; ++row) {
            const QString &auxiliary = forms.forms.at(Slot(block * FormsPerTense + row));
            // The row keeps an empty Form, and the rows after it keep their places.
            if (Blank(auxiliary))
                continue;
            // Elsewhere the row is the person. In the imperative a row's place does not tell the
            // person, and a wrong one would give the wrong agreement.
            const int person = block == ImperativeBlock ? ImperativePerson(auxiliary) : row;
            tense.forms.at(static_cast<std::size_t>(row)) = which == Auxiliary::Etre
                ? phrases.withEtre(person, auxiliary, agree)
                : phrases.withAvoir(person, auxiliary, participle);
        }
    }
    return series;
}

} // namespace

QString CompoundTenseName(int tense)
{
    return QString::fromUtf16(CompoundTenseNames.at(static_cast<std::size_t>(tense)));
}

QString CompoundFormName(int form)
{
    // Forms count from 0 but are shown from 1: with six forms a tense, form 8 is number 3 of tense
    // 1.
    return QStringLiteral("%1 %2").arg(CompoundTenseName(form / FormsPerTense)).arg(form % FormsPerTense + 1);
}

QString CompoundPersonOf(int form)
{
    // An imperative row has no fixed person, so it gets no person's name and CompoundFormCaption
    // shows the form's name alone.
    if (form / FormsPerTense == ImperativeTense)
        return {};
    return QString::fromUtf16(PersonNames.at(static_cast<std::size_t>(form % FormsPerTense)));
}

QString CompoundFormCaption(int form)
{
    const QString person = CompoundPersonOf(form);
    return person.isEmpty() ? CompoundFormName(form)
                            : QStringLiteral("%1（%2）").arg(CompoundFormName(form), person);
}

Auxiliaries GatherAuxiliaries(const std::optional<VerbRecord> &avoirRecord,
    const std::optional<VerbRecord> &etreRecord, const reference::Conjugator *conjugator)
{
    const auto ask = [conjugator](const char16_t *verb) -> std::optional<reference::Conjugation> {
        // Without a reference the table's records are the only source, and Gather words its
        // message for a missing tense accordingly.
        if (!conjugator)
            return std::nullopt;
        return conjugator->conjugate(QStringView(verb), false);
    };
    Auxiliaries out;
    out.avoir = Gather(u"avoir", avoirRecord, ask(u"avoir"), conjugator != nullptr);
    out.etre = Gather(u"être", etreRecord, ask(u"être"), conjugator != nullptr);
    // One count over both records, so the one with more filled forms weighs more. Without records,
    // or on a tie, `pronouns` stays unset and Compose decides.
    Habit habit;
    for (const std::optional<VerbRecord> *record : { &avoirRecord, &etreRecord }) {
        if (*record)
            habit.read(**record);
    }
    out.pronouns = habit.pronouns();
    return out;
}

// Tries the sources in order: a reflexive infinitive, then the auxiliary field, then the list of
// verbs known to take être. The first that answers settles it, and an empty result means that none
// did.
std::vector<Auxiliary> AuxiliariesOf(const VerbRecord &record)
{
    const reference::Infinitive infinitive = reference::ParseInfinitive(FieldShownView(record.infinitive));
    // Goes before the field, so a reflexive verb takes être even where its record says avoir.
    if (infinitive.reflexive)
        return { Auxiliary::Etre };
    const QString field = FieldShownText(record.auxiliary).toLower();
    // The spelling without the accent counts too. Since the name is looked for anywhere in the
    // field, a field such as "avoir / être" names both.
    const bool etre = field.contains(QStringLiteral("être")) || field.contains(QStringLiteral("etre"));
    const bool avoir = field.contains(QStringLiteral("avoir"));
    // Être stands first, which is also the order of the series in Compose's result.
    if (etre && avoir)
        return { Auxiliary::Etre, Auxiliary::Avoir };
    if (etre)
        return { Auxiliary::Etre };
    if (avoir)
        return { Auxiliary::Avoir };
    // Reached whenever the field names neither auxiliary, so a listed verb takes être even if
    // something else is typed there.
    if (std::any_of(EtreVerbs.begin(), EtreVerbs.end(),
            [&](const char16_t *verb) { return infinitive.bare == QStringView(verb); }))
        return { Auxiliary::Etre };
    return {};
}

// Returns early with a reason and no series when the participle or the auxiliary is not known.
// Otherwise `unavailable` stays empty, though single tenses within a series may still carry
// reasons of their own, so a caller has to look at both.
Composition Compose(const VerbRecord &record, const Auxiliaries &auxiliaries)
{
    Composition out;
    const QString participle = Participle(record);
    if (participle.isEmpty()) {
        out.unavailable = messages::NoParticiple();
        return out;
    }
    const std::vector<Auxiliary> which = AuxiliariesOf(record);
    if (which.empty()) {
        const QString typed = FieldShownText(record.auxiliary).trimmed();
        // Tells an empty field from one whose text names no auxiliary, and quotes that text back.
        out.unavailable = typed.isEmpty() ? messages::NoAuxiliary() : messages::UnknownAuxiliary(typed);
        return out;
    }
    // The forms follow the table: the verb's own forms say whether it writes subject pronouns,
    // else the auxiliaries' records do, else they are written with them.
    Habit habit;
    habit.read(record);
    // A verb with 12 forms with pronouns and 3 without is written with them. A verb with no forms
    // follows the auxiliaries' records, and if those are undecided too, gets pronouns.
    const bool pronouns = habit.pronouns().value_or(auxiliaries.pronouns.value_or(true));
    const bool reflexive = reference::ParseInfinitive(FieldShownView(record.infinitive)).reflexive;
    for (const Auxiliary each : which) {
        Series series = Make(each, auxiliaries.of(each), participle, reflexive, pronouns);
        // A note is needed only to tell two series apart: être for the intransitive use, avoir for
        // the transitive.
        if (which.size() > 1)
            series.note = each == Auxiliary::Etre ? messages::IntransitiveNote() : messages::TransitiveNote();
        out.series.push_back(std::move(series));
    }
    return out;
}

} // namespace quillane::compound
