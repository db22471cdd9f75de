/*
 * Puts a C library of French verbs, opened at run time, behind the Conjugator interface. Loading
 * checks the files, resolves the functions by name and lets the library parse its data; the
 * conjugator then calls through the resolved pointers. A lookup asks for the verb's template, then
 * for its forms, and copies the strings into Qt lists before giving the library's arrays back.
 * Bare forms go through a cache kept by template, while forms with pronouns are asked for verb by
 * verb. The infinitives can be listed from the XML without loading the library.
 */
#include "LibraryConjugator.h"

#include "state/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QXmlStreamReader>

#include <array>
#include <cstddef>

namespace quillane::reference {

namespace {

// The library's C interface, as its header declares it; resolved by name once it is opened.
// Its strings are UTF-8.
enum Mode {
    // The values go to the library as plain ints, so the order counts: the subjunctive is 4 and
    // the participle 6. The same holds for the tenses below, where the future is 4.
    InfinitiveMode = 1,
    IndicativeMode,
    ConditionalMode,
    SubjunctiveMode,
    ImperativeMode,
    ParticipleMode
};
enum Tense { PresentTense = 1, PastTense, ImperfectTense, FutureTense };
using PersonArray = char ***; // persons, each a null-ended list of spellings; null-ended
using TemplateArray = char **;
using Init = int (*)(const char *, const char *, const char *);
using InitError = const char *(*)();
using GetTemplates = TemplateArray (*)(const char *);
using FreeTemplates = void (*)(TemplateArray);
using Conjugate = PersonArray (*)(const char *, const char *, int, int, int);
using FreePersons = void (*)(PersonArray);

// The card's tense blocks in card order, as the library names them; the imperative last.
struct Block {
    Mode mode;
    Tense tense;
};
// The index is the card's block number. IsSubjunctive depends on entries 3 and 4, and fill() takes
// the last entry apart from the others.
constexpr std::array<Block, TenseCount> Blocks = { {
    { IndicativeMode, PresentTense },
    { IndicativeMode, ImperfectTense },
    { IndicativeMode, FutureTense },
    { SubjunctiveMode, PresentTense },
    { SubjunctiveMode, ImperfectTense },
    { ConditionalMode, PresentTense },
    { IndicativeMode, PastTense },
    { ImperativeMode, PresentTense },
} };

// Holds function pointers into the library, so the library must stay loaded as long as an object
// of this class is in use; LoadLibrary keeps it in a static for that.
class LibraryConjugator : public Conjugator {
public:
    explicit LibraryConjugator(QLibrary &library)
        : templates_(reinterpret_cast<GetTemplates>(library.resolve("verbiste_get_verb_template_array"))),
          freeTemplates_(
              reinterpret_cast<FreeTemplates>(library.resolve("verbiste_free_verb_template_array"))),
          conjugate_(reinterpret_cast<Conjugate>(library.resolve("verbiste_conjugate"))),
          freePersons_(reinterpret_cast<FreePersons>(library.resolve("verbiste_free_person_array")))
    {
    }

    // A name that cannot be resolved leaves a null pointer, so this must be true before
    // conjugate() is called.
    bool complete() const { return templates_ && freeTemplates_ && conjugate_ && freePersons_; }

    std::optional<Conjugation> conjugate(QStringView infinitive, bool withPronouns) const override
    {
        const QByteArray verb = infinitive.toUtf8();
        const TemplateArray names = templates_(verb.constData());
        if (!names)
            return std::nullopt;
        std::optional<Conjugation> out;
        // The first template is used when the library names several. An empty array means an
        // unknown verb, like a null one, but it still has to be freed.
        if (names[0]) {
            const QByteArray name(names[0]);
            // Forms with pronouns cannot come from the template's endings, since elision depends
            // on the verb: "je parle" but "j'aime", both of one template.
            out = withPronouns ? direct(verb, name, true) : byTemplate(infinitive, verb, name);
        }
        freeTemplates_(names);
        return out;
    }

private:
    // Every list of spellings of a conjugation but those with pronouns.
    template <typename Each> static void ForEachBare(Conjugation &conjugation, Each each)
    {
        // The forms with pronouns are left out because they do not start with the radical, which
        // would make a template unusable for the cache.
        for (QStringList &list : conjugation.forms)
            each(list);
        for (QStringList &list : conjugation.imperative)
            each(list);
        each(conjugation.presentParticiple);
        for (QStringList &list : conjugation.pastParticiple)
            each(list);
    }

    Conjugation direct(const QByteArray &verb, const QByteArray &name, bool withPronouns) const
    {
        Conjugation out;
        fill(verb.constData(), name.constData(), out, withPronouns);
        return out;
    }

    // The library conjugates every verb of a template alike, the verb's radical followed by the
    // template's endings ("aim:er": radical "parl" for parler). Asking it once per template
    // rather than once per verb makes a check of the whole table several times faster; a
    // template whose forms do not all start with the radical is asked for each verb.
    struct Endings {
        // Stays true only if each form of the first verb met starts with its radical. When false,
        // the lists beside it hold meaningless remains and are not read.
        bool usable = false;
        Conjugation endings;
    };

    // The first verb of a template is conjugated in full and its endings are kept; later verbs
    // join their own radical to them. For parler after aimer, "aimons" was stored as "ons" and
    // comes back as "parlons".
    Conjugation byTemplate(QStringView infinitive, const QByteArray &verb, const QByteArray &name) const
    {
        // For "aim:er" the colon is at 3 and the suffix is "er". Without a colon indexOf gives -1,
        // and the whole name becomes the suffix.
        const QString suffix = QString::fromUtf8(name.mid(name.indexOf(':') + 1));
        // Without the template's ending there is no radical to cut off, so the library is asked
        // directly and the cache is left alone.
        if (!infinitive.endsWith(suffix))
            return direct(verb, name, false);
        const QString radical = infinitive.chopped(suffix.size()).toString();
        auto known = endings_.find(name);
        if (known == endings_.end()) {
            Conjugation forms = direct(verb, name, false);
            // Takes a copy of the forms, as this verb's own are returned whole while the copy is
            // cut down to endings.
            Endings endings { true, forms };
            ForEachBare(endings.endings, [&](QStringList &list) {
                for (QString &each : list) {
                    // The test must come before the cut, which takes off the radical's length
                    // whatever the letters are.
                    endings.usable = endings.usable && each.startsWith(radical);
                    each.remove(0, radical.size());
                }
            });
            // Stored even when unusable, so that later verbs of the template go straight to the
            // library without this test.
            endings_.insert(name, std::move(endings));
            return forms;
        }
        if (!known->usable)
            return direct(verb, name, false);
        // A copy, so that adding the radical does not alter the endings in the cache.
        Conjugation out = known->endings;
        ForEachBare(out, [&](QStringList &list) {
            for (QString &each : list) {
                QString whole;
                whole.reserve(radical.size() + each.size());
                whole.append(radical).append(each);
                each = std::move(whole);
            }
        });
        return out;
    }

    // The spellings of each person of one mode and tense.
    template <std::size_t N>
    void persons(const char *verb, const char *name, Block block, bool pronouns,
        std::array<QStringList *, N> into) const
    {
        // A null result leaves the lists empty, which is how a Conjugation says that there is no
        // form.
        const PersonArray persons = conjugate_(verb, name, block.mode, block.tense, pronouns ? 1 : 0);
        if (!persons)
            return;
        // Stops at the shorter of the two: persons beyond N are ignored, and lists beyond the
        // library's last person stay empty.
        for (std::size_t p = 0; p < N && persons[p]; ++p) {
            for (char **spelling = persons[p]; *spelling; ++spelling) {
                // An empty spelling is skipped, since callers take a list that is not empty to
                // hold a real form.
                if (**spelling)
                    into[p]->append(QString::fromUtf8(*spelling));
            }
        }
        // Freed after the loop, when fromUtf8 has copied the strings.
        freePersons_(persons);
    }

    void fill(const char *verb, const char *name, Conjugation &out, bool withPronouns) const
    {
        // Stops before the last block, so the imperative's place in `forms` stays empty and its
        // persons go to a list of their own. Block 3 starts at 18 and fills 18 to 23.
        for (int b = 0; b + 1 < TenseCount; ++b) {
            const auto first = static_cast<std::size_t>(b) * FormsPerTense;
            std::array<QStringList *, FormsPerTense> bare {};
            std::array<QStringList *, FormsPerTense> pronouns {};
            for (std::size_t p = 0; p < FormsPerTense; ++p) {
                bare[p] = &out.forms[first + p];
                pronouns[p] = &out.withPronouns[first + p];
            }
            persons(verb, name, Blocks[static_cast<std::size_t>(b)], false, bare);
            // The forms with pronouns take a second call for each tense, a cost spared when they
            // are not wanted.
            if (withPronouns)
                persons(verb, name, Blocks[static_cast<std::size_t>(b)], true, pronouns);
        }
        // The size of the array sets how many persons are read: 3 for the imperative, 1 for the
        // present participle, 4 for the past participle.
        persons(verb, name, Blocks.back(), false, Each(out.imperative));
        persons(verb, name, { ParticipleMode, PresentTense }, false, std::array { &out.presentParticiple });
        persons(verb, name, { ParticipleMode, PastTense }, false, Each(out.pastParticiple));
    }

    // The pointers lead into `lists` itself, so they hold as long as that array stays in place.
    template <std::size_t N> static std::array<QStringList *, N> Each(std::array<QStringList, N> &lists)
    {
        std::array<QStringList *, N> out {};
        for (std::size_t i = 0; i < N; ++i)
            out[i] = &lists[i];
        return out;
    }

    // Changed by conjugate() although it is const, and without a lock, so one object must not be
    // used from two threads at once.
    mutable QHash<QByteArray, Endings> endings_; // by the template's name
    GetTemplates templates_;
    FreeTemplates freeTemplates_;
    Conjugate conjugate_;
    FreePersons freePersons_;
};

} // namespace

LibraryFiles InstalledFiles()
{
    const QString data = QStringLiteral("/usr/share/verbiste-0.1/");
    // The build must define the macro as a string literal, as it is joined with the literals on
    // both sides.
    return { QStringLiteral("/usr/lib/" QUILLANE_MULTIARCH "/libverbiste-0.1.so.0"),
        data + QStringLiteral("conjugation-fr.xml"), data + QStringLiteral("verbs-fr.xml") };
}

QString PackageName()
{
    return QStringLiteral("verbiste");
}

bool Installed(const LibraryFiles &files)
{
    // Tests existence alone. LoadLibrary asks for more, so it can still fail after this has
    // returned true.
    return QFileInfo::exists(files.library) && QFileInfo::exists(files.conjugations)
        && QFileInfo::exists(files.verbs);
}

std::unique_ptr<Conjugator> LoadLibrary(const LibraryFiles &files, QString &error)
{
    // Only regular files are opened: a FIFO or a device would hold the loading for ever.
    for (const QString &path : { files.library, files.conjugations, files.verbs }) {
        // isFile follows symbolic links, so a library name that links to the real file passes.
        if (!QFileInfo(path).isFile()) {
            error = QStringLiteral("%1: %2").arg(path, quillane::messages::NotAPlainFile());
            return nullptr;
        }
    }
    // Opened once and never closed: the library keeps its one dictionary for the whole run.
    static QLibrary library;
    // Set only after the data has been parsed, so a failed attempt can be followed by another.
    static bool initialised = false;
    if (initialised) {
        error = QStringLiteral("already loaded");
        return nullptr;
    }
    library.setFileName(files.library);
    if (!library.load()) {
        error = library.errorString();
        return nullptr;
    }
    const auto init = reinterpret_cast<Init>(library.resolve("verbiste_init"));
    const auto initError = reinterpret_cast<InitError>(library.resolve("verbiste_get_init_error"));
    // Building the object only resolves names and calls nothing in the library, so it can be done
    // before the data is parsed and thrown away if a name is missing.
    auto conjugator = std::make_unique<LibraryConjugator>(library);
    if (!init || !initError || !conjugator->complete()) {
        error = QStringLiteral("%1: not the expected library").arg(files.library);
        return nullptr;
    }
    // The paths are turned into the file system's encoding and kept in variables, so that the
    // pointers stay valid during the call to init.
    const QByteArray conjugations = QFile::encodeName(files.conjugations);
    const QByteArray verbs = QFile::encodeName(files.verbs);
    // Zero means success. The library is asked for its reason only after a failure.
    if (init(conjugations.constData(), verbs.constData(), "fr") != 0) {
        error = QString::fromUtf8(initError());
        return nullptr;
    }
    initialised = true;
    return conjugator;
}

// Returns an empty list when the file is not a regular one or cannot be opened, with no reason
// given.
QStringList KnownInfinitives(const LibraryFiles &files)
{
    QStringList out;
    QFile file(files.verbs);
    if (!QFileInfo(files.verbs).isFile() || !file.open(QIODevice::ReadOnly))
        return out;
    // <v><i>abaisser</i><t>aim:er</t></v>, one for each verb.
    QXmlStreamReader xml(&file);
    // atEnd is also true after a parse error, so damaged XML ends the loop and gives the
    // infinitives read up to there.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"i")
            out.append(xml.readElementText());
    }
    return out;
}

} // namespace quillane::reference
