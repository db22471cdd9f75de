// Times the real windows (offscreen) over data files of several sizes and prints a table.
//
//   bench_quillane [RUNS]          every size, RUNS rounds (default 9), medians and the goals
//   bench_quillane --one RECORDS   one process over one size, one line of raw figures
//   bench_quillane --startup       start over the current folder's file and end at once, for
//                                  timing whole processes side by side
//   bench_quillane --csv           export the current folder's file to CSV, import that CSV over
//                                  an empty file, then import a CSV changing every record over
//                                  it, one line of raw figures
//   bench_quillane --replace       replace every record of the current folder's file from CSV,
//                                  the windows shown; milliseconds and peak memory
//   bench_quillane --pdf           every record of the current folder's file to one PDF, as
//                                  File › PDF with "all" does; wall and processor milliseconds
//   bench_quillane --find RECORDS  write a file of RECORDS conjugated verbs, type queries into the
//                                  find window one key at a time (every place of a form listed,
//                                  a row each), one line of raw figures ending with the kernel
//                                  used (QUILLANE_FIND_KERNEL picks it)
//   bench_quillane --find-kernels RECORDS  write a file of RECORDS conjugated verbs and time the
//                                  search alone over it with each kernel this processor runs,
//                                  a table of medians
//   bench_quillane --drill RECORDS write a file of RECORDS conjugated verbs, a progress file
//                                  with a line for every form of 2,000 of them and an answer log
//                                  of ten years; start drills and answer them, change the
//                                  set-up, open the history window, one line of raw figures
//   bench_quillane --compound RECORDS  write a file of RECORDS conjugated verbs; read its avoir
//                                  and être, compose a verb of both auxiliaries, type into the
//                                  card's participle with its 複合時制 shown, find a compound
//                                  form; one line of raw figures
//   bench_quillane --reference     load the reference conjugator, write a table of every verb it
//                                  knows as it would fill them, check that table and one of
//                                  32,767 records, fill a new verb; one line of raw figures
//   bench_quillane --schedule      a year of drills by a simulated learner under each scheduler,
//                                  and the fit of the parameters to its answer log; a table
//   bench_quillane --voices        open the voice dialog with the desktop's speech (a speech
//                                  service must be running) and time until its list is shown,
//                                  in milliseconds: the first list of a run, as a learner meets it
//   bench_quillane --display [RUNS [PROGRAM]]  the program itself (or another build of it)
//                                  started in an X server of its own (Xvfb), 1 and 32,767
//                                  records in turn, RUNS rounds (default 11)
//
// Startup (from the first line of main() until the frame, the card and the list are built and
// the frame is shown and painted) and peak memory are a process's own; the other figures are medians of
// repeats inside it. The files live in the system's temporary folder, so a save's fdatasync is part of ">"
// and of the append's first save.

#include "AnsweringPreview.h"
#include "AnsweringPrompts.h"
#include "BenchFiles.h"
#include "RealDisplay.h"
#include "Schedule.h"
#include "compound/CompoundFind.h"
#include "compound/TableAuxiliaries.h"
#include "csv/CsvTransfer.h"
#include "csv/VerbCsv.h"
#include "drill/AnswerLog.h"
#include "drill/Choices.h"
#include "drill/Drill.h"
#include "drill/History.h"
#include "drill/ProgressFile.h"
#include "judge/Verdict.h"
#include "reference/Check.h"
#include "reference/Fill.h"
#include "reference/LibraryConjugator.h"
#include "search/FormSearch.h"
#include "state/Commands.h"
#include "state/FileOperations.h"
#include "state/RecordOperations.h"
#include "state/RecordState.h"
#include "ui/card/CardWindow.h"
#include "ui/card/CompoundPane.h"
#include "ui/card/VerbBox.h"
#include "ui/csv/ImportPreviewDialog.h"
#include "ui/drill/DrillWindow.h"
#include "ui/find/FindWindow.h"
#include "ui/frame/MainFrame.h"
#include "ui/platform/ProgramSpeech.h"
#include "ui/print/PrintCommands.h"
#include "ui/voice/VoiceDialog.h"
#include "verbfile/RecordCodec.h"
#include "verbfile/VerbFile.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace quillane;

namespace {

// A file of `count` verbs conjugated like "parler", their stems made of syllables, with "être",
// "avoir" and "fumer" among them: forms as users type them, bare or after "que".
bool WriteVerbs(int count)
{
    static const char16_t *const regular[48] = { u"e", u"es", u"e", u"ons", u"ez", u"ent", u"ais", u"ais",
        u"ait", u"ions", u"iez", u"aient", u"erai", u"eras", u"era", u"erons", u"erez", u"eront",
        u"que je %e", u"que tu %es", u"qu'il %e", u"que nous %ions", u"que vous %iez", u"qu'ils %ent",
        u"que je %asse", u"que tu %asses", u"qu'il %ât", u"que nous %assions", u"que vous %assiez",
        u"qu'ils %assent", u"erais", u"erais", u"erait", u"erions", u"eriez", u"eraient", u"ai", u"as", u"a",
        u"âmes", u"âtes", u"èrent", u"", u"e", u"", u"ons", u"ez", u"" };
    static const QStringList etre = QStringLiteral(
        "être,été,étant,avoir,en étant,suis,es,est,sommes,êtes,sont,étais,étais,était,étions,étiez,étaient,"
        "serai,seras,sera,serons,serez,seront,que je sois,que tu sois,qu'il soit,que nous soyons,que vous "
        "soyez,"
        "qu'ils soient,que je fusse,que tu fusses,qu'il fût,que nous fussions,que vous fussiez,qu'ils "
        "fussent,"
        "serais,serais,serait,serions,seriez,seraient,fus,fus,fut,fûmes,fûtes,furent,,sois,,soyons,soyez,")
                                        .split(u',');
    static const QStringList avoir = QStringLiteral(
        "avoir,eu,ayant,avoir,en ayant,ai,as,a,avons,avez,ont,avais,avais,avait,avions,aviez,avaient,aurai,"
        "auras,aura,aurons,aurez,auront,que j'aie,que tu aies,qu'il ait,que nous ayons,que vous ayez,"
        "qu'ils aient,que j'eusse,que tu eusses,qu'il eût,que nous eussions,que vous eussiez,qu'ils eussent,"
        "aurais,aurais,aurait,aurions,auriez,auraient,eus,eus,eut,eûmes,eûtes,eurent,,aie,,ayons,ayez,")
                                         .split(u',');
    static const char *const syllables[] = { "ba", "cor", "dé", "fi", "gan", "lu", "mar", "no", "pé", "ra",
        "sal", "tou", "vi", "bri", "chan", "dou", "gre", "pla", "tré", "mé", "por", "sou", "ten", "val",
        "cla", "mon", "ver", "jou", "pan", "rou", "bar", "cé" };
    QFile file(QStringLiteral("fra_verb.dat"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (int n = 1; n <= count; ++n) {
        VerbRecord record;
        BlankRecord(record);
        if (n == 3 || n == 5) {
            const QStringList &fields = n == 3 ? etre : avoir;
            for (int f = 0; f < FieldCount; ++f)
                StoreField(record.field(f), fields[f]);
        } else {
            QString stem = QStringLiteral("fum");
            if (n != 4) {
                stem.clear();
                for (int k = n; k > 0; k /= 32)
                    stem += QString::fromUtf8(syllables[k % 32]);
            }
            StoreField(record.infinitive, stem + QStringLiteral("er"));
            StoreField(record.pastParticiple, stem + QStringLiteral("é"));
            StoreField(record.presentParticiple, stem + QStringLiteral("ant"));
            StoreField(record.auxiliary, QStringLiteral("avoir"));
            StoreField(record.gerund, QStringLiteral("en ") + stem + QStringLiteral("ant"));
            for (int k = 0; k < FormCount; ++k) {
                const QString ending = QString::fromUtf16(regular[k]);
                const QString form = ending.contains(u'%') ? QString(ending).replace(u'%', stem)
                    : ending.isEmpty()                     ? QString()
                                                           : stem + ending;
                StoreField(record.forms[std::size_t(k)], form);
            }
        }
        RecordImage image {};
        if (!EncodeRecord(record, image))
            return false;
        if (file.write(reinterpret_cast<const char *>(image.data()), qint64(image.size()))
            != qint64(image.size()))
            return false;
    }
    return true;
}

template <typename F> double MedianMs(int runs, F &&step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        QCoreApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double PeakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The questions of every frame in this process, answered in code.
AnsweringPrompts &BenchPrompts()
{
    static AnsweringPrompts prompts;
    return prompts;
}

// Starts the frame over the current folder's file, as the program does, and shows it painted.
bool Start(MainFrame &frame)
{
    if (!frame.load())
        return false;
    frame.show();
    QCoreApplication::processEvents();
    return true;
}

// In the current folder, whose "fra_verb.dat" holds `records` records; `sinceStart` runs from
// the first line of main().
int RunOne(int records, const QElapsedTimer &sinceStart)
{
    MainFrame frame([](int) {}, &BenchPrompts());
    if (!Start(frame))
        return 3;
    const double startup = double(sinceStart.nsecsElapsed()) / 1e6;
    SelectForm(FormCommand::ShowCard);

    RecordState &state = Shared();
    // ">" from the second-to-last record: save, read and show the next (skip when only one)
    const double next = records < 2 ? 0.0 : MedianMs(21, [&] {
        state.CurrentRecord = qint16(records - 1);
        SelectCard(CardCommand::Next);
    });
    const double barMove = MedianMs(21, [&] { RecordBarChanged(records); });
    // One append at the end and its first save (a file of 32767 refuses it: the limit message).
    const double append = MedianMs(1, [] {
        if (AppendNewRecord())
            (void)SaveCurrentRecord();
    });
    std::printf(
        "%d\t%.2f\t%.3f\t%.3f\t%.3f\t%.1f\n", records, startup, next, barMove, append, PeakMegabytes());
    return 0;
}

// "updates.csv": the current folder's table back from a spreadsheet with field 0 of every one of
// its `count` records edited, so that every row replaces its record.
bool WriteUpdates(int count)
{
    QString table = csv::HeaderLine();
    VerbRecord record;
    for (int number = 1; number <= count; ++number) {
        if (!ReadVerbRecord(number, record))
            return false;
        StoreField(record.field(0), QStringLiteral("u%1").arg(number));
        csv::AppendRecordLine(table, number, record);
    }
    QFile updates(QStringLiteral("updates.csv"));
    return updates.open(QIODevice::WriteOnly) && updates.write(table.toUtf8()) >= 0 && updates.flush();
}

// Whether "fra_verb.dat" kept its `size` and holds the last record's edit of WriteUpdates.
bool UpdatesWritten(int count, qint64 size)
{
    QFile data(QStringLiteral("fra_verb.dat"));
    if (!data.open(QIODevice::ReadOnly))
        return false;
    const QByteArray updated = data.readAll();
    return updated.size() == size
        && updated.mid(qsizetype { count - 1 } * RecordBytes, 20)
        == QByteArray("u" + QByteArray::number(count)).leftJustified(20, ' ');
}

// No progress dialog: the figures are the transfer's own.
struct NoProgress : csv::TransferProgress {
    void begin(int, bool) override { }
    bool advance(int) override { return true; }
    void end() override { }
};

// In the current folder: exports its "fra_verb.dat" to CSV, then imports the CSV over an empty
// file, as a new user moving a table would. Fails unless the two files are the same.
int RunCsv()
{
    QFile data(QStringLiteral("fra_verb.dat"));
    if (!data.open(QIODevice::ReadOnly))
        return 3;
    const QByteArray original = data.readAll();
    data.close();
    NoProgress progress;
    double exportMs = 0;
    {
        MainFrame frame([](int) {}, &BenchPrompts());
        if (!Start(frame))
            return 3;
        QElapsedTimer timer;
        timer.start();
        if (!csv::ExportCsv(QStringLiteral("verbs.csv"), progress))
            return 4;
        exportMs = double(timer.nsecsElapsed()) / 1e6;
    }
    if (!QFile::remove(QStringLiteral("fra_verb.dat")))
        return 3;
    MainFrame frame([](int) {}, &BenchPrompts());
    if (!Start(frame))
        return 3;
    BenchPrompts().queueAnswer(true);
    QElapsedTimer timer;
    timer.start();
    AnsweringPreview preview;
    if (!csv::ImportCsv(QStringLiteral("verbs.csv"), progress, preview))
        return 4;
    QCoreApplication::processEvents();
    const double importMs = double(timer.nsecsElapsed()) / 1e6;
    if (!data.open(QIODevice::ReadOnly) || data.readAll() != original)
        return 5;
    data.close();

    const int count = CountVerbRecords().value;
    if (!WriteUpdates(count))
        return 3;
    BenchPrompts().queueAnswer(true);
    timer.restart();
    if (!csv::ImportCsv(QStringLiteral("updates.csv"), progress, preview))
        return 4;
    QCoreApplication::processEvents();
    const double updateMs = double(timer.nsecsElapsed()) / 1e6;
    if (!UpdatesWritten(count, original.size()))
        return 5;
    std::printf("%.1f\t%.1f\t%.1f\n", exportMs, importMs, updateMs);
    return 0;
}

double CpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The progress dialog's part in a long import: every report lets the windows repaint.
struct RepaintingProgress : csv::TransferProgress {
    void begin(int, bool) override { QCoreApplication::processEvents(); }
    bool advance(int) override
    {
        QCoreApplication::processEvents();
        return true;
    }
    void end() override { }
};

// The import's list of changes as the user sees it, over the frame; timed from the question to
// the list shown and painted, then answered はい with every verb ticked.
struct TimedPreview : csv::ImportPreview {
    QWidget *parent = nullptr;
    double openMs = 0;
    const csv::ReferenceForms *reference() override { return nullptr; }
    std::optional<std::vector<bool>> choose(const csv::ImportPlan &plan) override
    {
        QElapsedTimer timer;
        timer.start();
        ImportPreviewDialog dialog(plan, parent);
        dialog.show();
        QCoreApplication::processEvents();
        openMs = double(timer.nsecsElapsed()) / 1e6;
        return dialog.ticks();
    }
};

// In the current folder: every record of its "fra_verb.dat" replaced from a CSV table with one
// field of each edited, the frame, the card and the list shown and repainting all along. The
// whole command's milliseconds and the process's peak memory.
int RunReplace()
{
    MainFrame frame([](int) {}, &BenchPrompts());
    if (!Start(frame))
        return 3;
    SelectForm(FormCommand::ShowList);
    QCoreApplication::processEvents();
    const qint64 size = QFileInfo(QStringLiteral("fra_verb.dat")).size();
    const int count = CountVerbRecords().value;
    if (!WriteUpdates(count))
        return 3;
    RepaintingProgress progress;
    TimedPreview preview;
    preview.parent = &frame;
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = CpuMs();
    if (!csv::ImportCsv(QStringLiteral("updates.csv"), progress, preview))
        return 4;
    QCoreApplication::processEvents();
    const double replaceMs = double(timer.nsecsElapsed()) / 1e6;
    const double replaceCpuMs = CpuMs() - cpuBefore;
    if (!UpdatesWritten(count, size))
        return 5;
    std::printf("%.1f\t%.1f\t%.1f\t%.1f\n", replaceMs, PeakMegabytes(), preview.openMs, replaceCpuMs);
    return 0;
}

// File › PDF answered with "all" and a file in the current folder, with a progress report that
// never cancels.
struct AllVerbsToPdf : PrintDialogs {
    struct Progress : PageProgress {
        bool pageDone(int, int) override { return true; }
    };
    std::optional<PrintScope> askPdfScope() override { return PrintScope::AllVerbs; }
    QString askPdfPath(const QString &proposed) override { return QDir::current().filePath(proposed); }
    bool askPrinter(QPrinter &, int, const QString &) override { return false; }
    std::unique_ptr<PageProgress> progress(const QString &, int) override
    {
        return std::make_unique<Progress>();
    }
};

// Every record of the current folder's file to a PDF, after the card's save as the command does.
int RunPdf()
{
    MainFrame frame([](int) {}, &BenchPrompts());
    if (!Start(frame))
        return 3;
    AllVerbsToPdf dialogs;
    const double cpuBefore = CpuMs();
    QElapsedTimer timer;
    timer.start();
    ExportPdfCommand(dialogs);
    const double wall = double(timer.nsecsElapsed()) / 1e6;
    if (!BenchPrompts().shown().isEmpty() || !QFile::exists(QStringLiteral("fra_verb.pdf")))
        return 4;
    std::printf("%.1f\t%.1f\n", wall, CpuMs() - cpuBefore);
    return 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Notes when the find box is first painted showing `awaited`.
class BoxPainted : public QObject {
public:
    BoxPainted(QLineEdit *box, const QElapsedTimer &timer) : box_(box), timer_(timer)
    {
        box_->installEventFilter(this);
    }

    void await(const QString &text)
    {
        awaited_ = text;
        ms_ = -1;
    }
    double ms() const { return ms_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == box_ && event->type() == QEvent::Paint && ms_ < 0 && box_->text() == awaited_)
            ms_ = double(timer_.nsecsElapsed()) / 1e6;
        return false;
    }

private:
    QLineEdit *box_;
    const QElapsedTimer &timer_;
    QString awaited_;
    double ms_ = -1;
};

// In the current folder, over a file of `records` verbs written here: the find window opened
// and queries typed into it one key at a time, each key timed until its results are painted.
// Prints the first key's time, the median over every key, the slowest key's median, the peak,
// the median processor time of a key (every thread of the process, the kernel's share too), the
// most rows a key listed, the median time from a key typed while a search of the whole file runs
// to the find box painted with it, and the kernel (QUILLANE_FIND_KERNEL picks it).
int RunFind(int records)
{
    if (!WriteVerbs(records))
        return 2;
    MainFrame frame([](int) {}, &BenchPrompts());
    if (!Start(frame))
        return 3;
    frame.showFind();
    // The window is on the screen, and has been for a moment, before the first key: a user
    // cannot type into it sooner. Right after the file is written and the frame started, the
    // system still counts the core that did it as busy for some tens of milliseconds, and may
    // put the search's threads together on the other one.
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 100) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    FindWindow *window = frame.findWindow();
    QLineEdit *box = window->queryBox();
    const QAbstractItemModel *rows = window->results()->model();
    // Until the rows of the text in the box are there and painted.
    auto rowsShown = [&] {
        while (window->searching())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
    };
    std::vector<double> cpu; // every key's processor time
    int mostRows = 0;
    auto key = [&](const QString &text) {
        const double cpuBefore = CpuMs();
        QElapsedTimer timer;
        timer.start();
        box->setText(text);
        rowsShown();
        const double wall = double(timer.nsecsElapsed()) / 1e6;
        cpu.push_back(CpuMs() - cpuBefore);
        mostRows = std::max(mostRows, rows->rowCount());
        return wall;
    };
    const double first = key(QStringLiteral("f"));
    const QStringList queries = { QStringLiteral("fumes"), QStringLiteral("eussions"), QStringLiteral("etre"),
        QStringLiteral("que nous"), QStringLiteral("chantâmes") };
    std::vector<std::vector<double>> byKey; // every time of each key of each query
    std::vector<double> all;
    for (int round = 0; round < 5; ++round) {
        std::size_t k = 0;
        for (const QString &query : queries) {
            for (qsizetype length = 1; length <= query.size(); ++length, ++k) {
                if (byKey.size() <= k)
                    byKey.emplace_back();
                byKey[k].push_back(key(query.left(length)));
                all.push_back(byKey[k].back());
            }
        }
    }
    double slowest = 0;
    for (const auto &times : byKey)
        slowest = std::max(slowest, Median(times));

    // A key typed while the key before it searches the whole file: "q" starts the search, "u"
    // comes at once, and is timed from its event to the box painted with it.
    QElapsedTimer sinceKey;
    BoxPainted painted(box, sinceKey);
    std::vector<double> typing;
    for (int round = 0; round < 9; ++round) {
        key(QString());
        QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
        QCoreApplication::sendEvent(box, &q);
        painted.await(QStringLiteral("qu"));
        sinceKey.start();
        QCoreApplication::postEvent(
            box, new QKeyEvent(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, QStringLiteral("u")));
        while (painted.ms() < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        typing.push_back(painted.ms());
        rowsShown();
    }
    std::printf("%d\t%.2f\t%.2f\t%.2f\t%.1f\t%.2f\t%d\t%.2f\t%s\n", records, first, Median(all), slowest,
        PeakMegabytes(), Median(cpu), mostRows, Median(typing), search::KernelName(search::ChosenKernel()));
    return 0;
}

// In the current folder, over a file of `records` verbs written here (être third, avoir fifth):
// the first read of the table's auxiliaries; composing a verb of both auxiliaries, its 96 forms, in
// microseconds; a key typed into the card's participle until the 複合時制 pane's first box is painted with
// it; the first compound form found (the table's participles read) and the median one after; and the read of
// the auxiliaries once the table holds neither, every record read. Prints those figures, each a
// median of repeats but the first reads; then a drill of every tense, the compound ones too,
// started over the whole table: its first start and the median start.
int RunCompound(int records)
{
    if (!WriteVerbs(records))
        return 2;
    MainFrame frame([](int) {}, &BenchPrompts());
    if (!Start(frame))
        return 3;
    QElapsedTimer timer;
    timer.start();
    const compound::Auxiliaries auxiliaries = compound::TableAuxiliaries(nullptr);
    const double firstAuxiliaries = double(timer.nsecsElapsed()) / 1e6;
    VerbRecord monter;
    BlankRecord(monter);
    StoreField(monter.infinitive, u"monter");
    StoreField(monter.pastParticiple, u"monté");
    StoreField(monter.auxiliary, u"avoir / être");
    std::vector<double> compose;
    for (int round = 0; round < 2001; ++round) {
        QElapsedTimer each;
        each.start();
        const compound::Composition made = compound::Compose(monter, auxiliaries);
        compose.push_back(double(each.nsecsElapsed()) / 1e3);
        if (made.series.size() != 2)
            return 4;
    }

    // The card of record 4, fumer, with its compound tenses shown; a letter typed after its
    // participle and taken back, each timed until the pane's first box shows the new form.
    frame.card();
    CardWindow *card = frame.cardWindow();
    if (!OpenRecord(4))
        return 5;
    card->showCompound(true);
    QCoreApplication::processEvents();
    QLineEdit *participle = card->box(1);
    QLineEdit *first = card->compoundPane()->box(0);
    participle->setFocus();
    participle->end(false);
    QElapsedTimer sinceKey;
    BoxPainted painted(first, sinceKey);
    std::vector<double> repaint;
    const QString plain = first->text();
    if (plain.isEmpty())
        return 6;
    for (int round = 0; round < 21; ++round) {
        const bool adding = round % 2 == 0;
        painted.await(adding ? plain + u's' : plain);
        sinceKey.start();
        QCoreApplication::postEvent(participle,
            adding ? new QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"))
                   : new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
        QElapsedTimer limit;
        limit.start();
        while (painted.ms() < 0 && limit.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (painted.ms() < 0)
            return 7;
        repaint.push_back(painted.ms());
    }
    card->showCompound(false);

    compound::ParticipleIndex index;
    timer.restart();
    const std::vector<compound::CompoundFound> found
        = compound::FindCompoundInTable(u"avions fumé", nullptr, index);
    const double firstFind = double(timer.nsecsElapsed()) / 1e6;
    if (found.empty())
        return 8;
    const double find
        = MedianMs(21, [&] { (void)compound::FindCompoundInTable(u"avions fumé", nullptr, index); });

    // A drill of every simple and compound tense, without a progress file: every form is new,
    // the compound ones of all 32,767 verbs among them. Its first question, from the table's
    // auxiliaries already read, and the median of later starts.
    std::vector<double> drills;
    for (int round = 0; round < 5; ++round) {
        drill::Drill drill(QStringLiteral("none.drill"), QStringLiteral("none.drill-log"));
        QElapsedTimer each;
        each.start();
        if (!drill.start(drill::Drill::ScopeOf(drill::Range::All, 0, 0, drill::FieldGroups().set()), 20,
                QDate::currentDate()))
            return 10;
        drills.push_back(double(each.nsecsElapsed()) / 1e6);
    }

    // A table without avoir and être is read to its end for them.
    VerbRecord blank;
    BlankRecord(blank);
    if (!Shared().file.write(3, blank) || !Shared().file.write(5, blank))
        return 9;
    timer.restart();
    (void)compound::TableAuxiliaries(nullptr);
    const double wholeTable = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%d\t%.2f\t%.2f\t%.1f\t%.2f\t%.2f\t%.2f\t%.1f\t%.1f\n", records, firstAuxiliaries, wholeTable,
        Median(compose), Median(repaint), firstFind, find, drills.front(), Median(drills));
    return 0;
}

// In the current folder, over a file of `records` verbs written here: the search alone, without
// the window, with each kernel this processor runs, for keys that read the whole file (the first
// letter, the third, every verb still found) and one that narrows. Each key follows one that
// shares nothing with it, so that each reads the file anew, as a first key does; the narrowing
// key follows its shorter query. Prints a line per kernel: the median time of each key.
int RunFindKernels(int records)
{
    if (!WriteVerbs(records))
        return 2;
    VerbFile file;
    if (!file.open(QStringLiteral("fra_verb.dat")))
        return 2;
    const QStringList keys = { QStringLiteral("f"), QStringLiteral("q"), QStringLiteral("que"),
        QStringLiteral("eus"), QStringLiteral("chant") };
    std::printf("kernel");
    for (const QString &key : keys)
        std::printf("\t%s_ms", qPrintable(key));
    std::printf("\n");
    for (const search::Kernel kernel : search::KernelsHere()) {
        search::Searcher searcher(kernel);
        std::printf("%s", search::KernelName(kernel));
        for (const QString &key : keys) {
            const search::Query query(key);
            const search::Query before(key.left(key.size() - 1));
            const search::Query unrelated(QStringLiteral("xyz"));
            std::vector<double> times;
            for (int round = 0; round < 15; ++round) {
                // "chant" narrows from "chan"; the others start afresh.
                if (!searcher.search(file, records, key.size() > 3 ? before : unrelated))
                    return 2;
                QElapsedTimer timer;
                timer.start();
                if (!searcher.search(file, records, query))
                    return 2;
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
            std::printf("\t%.2f", Median(times));
        }
        std::printf("\n");
    }
    return 0;
}

// The resident memory of the process now, in MB.
double ResidentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

int RunReference()
{
    using namespace quillane::reference;
    const LibraryFiles files = InstalledFiles();
    if (!Installed(files))
        return 4;
    const double before = ResidentMegabytes();
    QElapsedTimer timer;
    timer.start();
    QString error;
    const std::unique_ptr<Conjugator> conjugator = LoadLibrary(files, error);
    if (!conjugator)
        return 5;
    const double load = double(timer.nsecsElapsed()) / 1e6;
    const double loaded = ResidentMegabytes() - before;

    // Every verb the reference knows, as the fill writes it into a table with pronouns.
    const QStringList verbs = KnownInfinitives(files);
    const TableStyle style { true, { 1, 3, 4 } };
    std::vector<VerbRecord> table;
    for (const QString &verb : verbs) {
        std::array<QString, FieldCount> boxes;
        boxes[0] = verb;
        const FillPlan plan = PlanFill(*conjugator->conjugate(verb, true), false, boxes, style);
        VerbRecord record;
        for (int i = 0; i < FieldCount; ++i)
            StoreField(record.field(i), plan.boxes[std::size_t(i)].value_or(boxes[std::size_t(i)]));
        table.push_back(record);
    }
    QTemporaryDir folder;
    const auto write = [&](int count, VerbFile &file) {
        std::vector<VerbRecord> records;
        for (int n = 0; n < count; ++n)
            records.push_back(table[std::size_t(n) % table.size()]);
        return file.open(folder.filePath(QString::number(count))) && file.write(1, records);
    };
    VerbFile whole, full;
    const int known = int(table.size());
    if (!write(known, whole) || !write(MaxRecords, full))
        return 2;
    const auto check = [&](const VerbFile &file, int records, int &differences) {
        QElapsedTimer each;
        each.start();
        CheckResult result;
        if (!CheckFile(*conjugator, file, 1, records, result))
            return -1.0;
        differences = int(result.differences.size());
        return double(each.nsecsElapsed()) / 1e6;
    };
    int differences = 0;
    const double firstCheck = check(whole, known, differences);
    std::vector<double> checks, fullChecks, fills;
    int fullDifferences = 0;
    for (int run = 0; run < 5; ++run) {
        checks.push_back(check(whole, known, differences));
        fullChecks.push_back(check(full, MaxRecords, fullDifferences));
        // A new verb's fill over the full table: the style read from it, the plan made.
        QElapsedTimer each;
        each.start();
        TableStyle read;
        if (!ReadStyle(*conjugator, full, MaxRecords, MaxRecords + 1, read))
            return 3;
        std::array<QString, FieldCount> boxes;
        boxes[0] = QStringLiteral("aller");
        const FillPlan plan = PlanFill(*conjugator->conjugate(boxes[0], true), false, boxes, read);
        fills.push_back(double(each.nsecsElapsed()) / 1e6);
        if (plan.count == 0)
            return 3;
    }
    std::printf("verbs\tload_ms\tload_and_check_ms\tcheck_ms\tcheck_32767_ms\tfill_ms\tdifferences\t"
                "loaded_MB\tpeak_MB\n");
    std::printf("%d\t%.1f\t%.1f\t%.1f\t%.1f\t%.2f\t%d\t%.1f\t%.1f\n", known, load, load + firstCheck,
        Median(checks), Median(fullChecks), Median(fills), differences + fullDifferences, loaded,
        PeakMegabytes());
    return 0;
}

// In the current folder, over a file of `records` verbs and a progress file holding a line for
// every form of the first 2,000 (a third of them due): 開始 pressed in the drill window, timed
// until the first question is painted; each answer's verdict alone; each save of the progress
// file in processor time (every thread, the kernel's share too); and Enter on an answer as a
// whole (verdict, save and the verdict shown). Prints the first 開始, the median 開始, the median
// and slowest verdict, the median save's processor and wall time, the median Enter, and the
// progress file's lines. Then, over an answer log of ten years of 100 answers a day: the
// set-up's counts after a change of its fields, the history window opened with its charts
// painted (the first time, which loads its part, and the median), and one answer appended to
// the log in processor time.
int RunVoiceDialog()
{
    QElapsedTimer opened;
    opened.start();
    VoiceDialog dialog;
    dialog.show();
    while (dialog.voices()->count() == 0 && dialog.busyLine()->text() == QStringLiteral("音声を調べています…")
        && opened.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (dialog.voices()->count() == 0) {
        std::fprintf(stderr, "no voices: %s\n", qPrintable(dialog.busyLine()->text()));
        return 1;
    }
    std::printf("%lld\t%d voices\n", static_cast<long long>(opened.elapsed()), dialog.voices()->count() - 1);
    return 0;
}

int RunDrill(int records)
{
    if (!WriteVerbs(records))
        return 2;
    // The set-up's remembered choices go to a folder of this run's own, and every run starts a
    // day with nothing asked against the day's limits.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir::currentPath() + QStringLiteral("/.config")));
    drill::SaveDayTally({});
    const QDate today = QDate::currentDate();
    {
        QFile log(drill::AnswerLogName());
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 2;
        QByteArray text(drill::answerlog::FirstLine.toByteArray());
        constexpr int Days = 3650;
        constexpr int PerDay = 100;
        for (int d = Days - 1; d >= 0; --d) {
            for (int a = 0; a < PerDay; ++a) {
                const int n = 1 + (d * PerDay + a) % std::min(records, 2000);
                text += drill::answerlog::Line({ today.addDays(-d), QTime(8, a / 60, a % 60), n,
                    5 + (n + a) % 48, static_cast<judge::Verdict>((n + a) % 3) });
            }
        }
        if (log.write(text) != text.size())
            return 2;
    }
    {
        VerbFile file;
        if (!file.open(QStringLiteral("fra_verb.dat")))
            return 2;
        QFile::remove(drill::ProgressFileName());
        drill::ProgressFile progress;
        if (progress.open() != drill::ProgressFile::Opened::Fresh)
            return 2;
        VerbRecord record;
        for (int n = 1; n <= std::min(records, 2000); ++n) {
            if (!file.read(n, record))
                return 2;
            for (int f = 1; f < FieldCount; ++f) {
                const QString form = FieldShownText(record.field(f));
                if (!form.isEmpty())
                    (void)progress.progress().answer(n, f, form,
                        (n + f) % 4 != 0 ? drill::Grade::Good : drill::Grade::Again,
                        today.addDays(-((n + f) % 9)), drill::Schedule());
            }
        }
        if (!progress.save(file))
            return 2;
    }
    MainFrame frame([](int) {}, &BenchPrompts());
    if (!Start(frame))
        return 3;
    frame.showDrill();
    DrillWindow *window = frame.drillWindow();
    QCoreApplication::processEvents();
    const auto pressEnter = [](QWidget *box) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &press);
    };
    std::vector<double> starts;
    std::vector<double> verdicts;
    std::vector<double> saveCpu;
    std::vector<double> saveWall;
    std::vector<double> enters;
    for (int round = 0; round < 9; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (!window->start())
            return 4;
        window->repaint();
        QCoreApplication::processEvents();
        starts.push_back(double(timer.nsecsElapsed()) / 1e6);
        for (int k = 0; k < 5 && window->drill().running(); ++k) {
            const drill::Question question = window->drill().current();
            const QString typed = k % 2 ? question.form : question.form.toUpper();
            QElapsedTimer judge;
            judge.start();
            const judge::Judgement judgement = judge::Judge(typed, question.form, question.field);
            verdicts.push_back(double(judge.nsecsElapsed()) / 1e6);
            if (judgement.marked.size() != std::size_t(question.form.size()))
                return 5;
            // A copy beside it: the drill never writes over a progress file another writer changed.
            QFile::remove(QStringLiteral("copy.drill"));
            if (!QFile::copy(drill::ProgressFileName(), QStringLiteral("copy.drill")))
                return 5;
            drill::ProgressFile copy(QStringLiteral("copy.drill"));
            if (copy.open() != drill::ProgressFile::Opened::Read)
                return 5;
            const double cpuBefore = CpuMs();
            QElapsedTimer save;
            save.start();
            if (!copy.save(Shared().file))
                return 5;
            saveWall.push_back(double(save.nsecsElapsed()) / 1e6);
            saveCpu.push_back(CpuMs() - cpuBefore);
            window->answerBox()->setText(typed);
            QElapsedTimer enter;
            enter.start();
            pressEnter(window->answerBox());
            window->repaint();
            enters.push_back(double(enter.nsecsElapsed()) / 1e6);
            pressEnter(window->answerBox());
        }
        window->stop();
    }
    // The set-up's counts, each change of a field's choice as a whole.
    std::vector<double> counts;
    window->findChild<QPushButton *>(QStringLiteral("cmdDrillSetup"))->click();
    QCoreApplication::processEvents();
    for (int round = 0; round < 10; ++round) {
        QCheckBox *group = window->fieldGroup(round % drill::GroupCount);
        QElapsedTimer timer;
        timer.start();
        group->setChecked(!group->isChecked());
        window->repaint();
        counts.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    if (window->formCounts()->text().isEmpty())
        return 7;
    // The history window, painted.
    std::vector<double> opens;
    for (int round = 0; round < 6; ++round) {
        QElapsedTimer timer;
        timer.start();
        frame.action(Command::DrillHistory)->trigger();
        QMdiSubWindow *record = frame.mdiArea()->activeSubWindow();
        if (!record || record->widget() == window)
            return 8;
        record->repaint();
        QCoreApplication::processEvents();
        opens.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // One answer appended to the log.
    std::vector<double> appends;
    {
        drill::AnswerLog log;
        if (log.open() != drill::AnswerLog::Opened::Ready)
            return 9;
        for (int round = 0; round < 21; ++round) {
            const double before = CpuMs();
            if (!log.append({ today, QTime::currentTime(), 1, 5, judge::Verdict::Right }))
                return 9;
            appends.push_back(CpuMs() - before);
        }
    }
    if (!BenchPrompts().shown().isEmpty())
        return 6;
    std::printf("%d\t%.1f\t%.1f\t%.3f\t%.3f\t%.1f\t%.1f\t%.1f\t%zu\t%.1f\t%.1f\t%.1f\t%.3f\n", records,
        starts.front(), Median(starts), Median(verdicts), *std::max_element(verdicts.begin(), verdicts.end()),
        Median(saveCpu), Median(saveWall), Median(enters),
        window->drill().progressFile().progress().lines().size(), Median(counts), opens.front(),
        Median({ opens.begin() + 1, opens.end() }), Median(appends));
    return 0;
}

// Runs this program again with `arguments` in `folder`; its standard output, or nothing when it
// failed. `wallMs` is the whole process's time, from its start to its end.
QByteArray RunChild(const QString &folder, const QStringList &arguments, double *wallMs = nullptr)
{
    QProcess child;
    child.setWorkingDirectory(folder);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    if (wallMs)
        *wallMs = double(timer.nsecsElapsed()) / 1e6;
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    return child.readAllStandardOutput().trimmed();
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (argc > 1 && QByteArrayView(argv[1]) == "--display") {
        QCoreApplication app(argc, argv);
        // A third argument names another build of the program, to compare with this one.
        const QString program = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(QUILLANE_PROGRAM);
        return RunRealDisplay(program, argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 11);
    }
    if (argc > 1 && QByteArrayView(argv[1]) == "--schedule") {
        QCoreApplication app(argc, argv);
        return RunSchedule();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && QByteArrayView(argv[1]) == "--startup") {
        QApplication app(argc, argv);
        MainFrame frame([](int) {}, &BenchPrompts());
        if (!Start(frame))
            return 3;
        std::printf("%.2f\n", double(sinceStart.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        _exit(0); // the figure is taken; skip the teardown
    }
    if (argc > 1 && QByteArrayView(argv[1]) == "--voices") {
        QApplication app(argc, argv);
        return RunVoiceDialog();
    }
    if (argc > 1 && QByteArrayView(argv[1]) == "--csv") {
        QApplication app(argc, argv);
        return RunCsv();
    }
    if (argc > 1 && QByteArrayView(argv[1]) == "--replace") {
        QApplication app(argc, argv);
        return RunReplace();
    }
    if (argc > 1 && QByteArrayView(argv[1]) == "--pdf") {
        QApplication app(argc, argv);
        return RunPdf();
    }
    if (argc > 2 && QByteArrayView(argv[1]) == "--find") {
        QApplication app(argc, argv);
        return RunFind(QString::fromLocal8Bit(argv[2]).toInt());
    }
    if (argc > 2 && QByteArrayView(argv[1]) == "--find-kernels") {
        QCoreApplication app(argc, argv);
        return RunFindKernels(QString::fromLocal8Bit(argv[2]).toInt());
    }
    if (argc > 2 && QByteArrayView(argv[1]) == "--compound") {
        QApplication app(argc, argv);
        return RunCompound(QString::fromLocal8Bit(argv[2]).toInt());
    }
    if (argc > 2 && QByteArrayView(argv[1]) == "--drill") {
        QApplication app(argc, argv);
        return RunDrill(QString::fromLocal8Bit(argv[2]).toInt());
    }
    if (argc > 1 && QByteArrayView(argv[1]) == "--reference") {
        QCoreApplication app(argc, argv);
        return RunReference();
    }
    if (argc > 2 && QByteArrayView(argv[1]) == "--one") {
        QApplication app(argc, argv);
        return RunOne(QString::fromLocal8Bit(argv[2]).toInt(), sinceStart);
    }

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;
    const std::vector<int> sizes = { 1, 10, 1000, 7000, 32766, 32767 };
    // Startup reads a file written once (and so settled in the page cache); the other figures
    // need a fresh copy each run, since they save and append.
    QTemporaryDir root;
    std::vector<QString> folders;
    for (int records : sizes) {
        folders.push_back(root.filePath(QString::number(records)));
        QDir().mkpath(folders.back());
        QDir::setCurrent(folders.back());
        if (!WriteRecords(records))
            return 2;
    }
    const QString work = root.filePath(QStringLiteral("work"));
    QDir().mkpath(work);
    // figures[size][k]: 0 process startup, 1 startup from main(), 2 ">", 3 bar, 4 append, 5 peak
    std::vector<std::vector<std::vector<double>>> figures(sizes.size(), std::vector<std::vector<double>>(6));
    // Round by round, every size in turn, so that a slow spell of the machine touches them all.
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            double wall = 0;
            const QByteArray started = RunChild(folders[i], { QStringLiteral("--startup") }, &wall);
            QDir::setCurrent(work);
            if (!WriteRecords(sizes[i]))
                return 2;
            const QList<QByteArray> one
                = RunChild(work, { QStringLiteral("--one"), QString::number(sizes[i]) }).split('\t');
            if (started.isEmpty() || one.size() != 6)
                return 1;
            figures[i][0].push_back(wall);
            figures[i][1].push_back(started.toDouble());
            for (int k = 2; k < 6; ++k)
                figures[i][std::size_t(k)].push_back(one[k].toDouble());
        }
    }
    std::printf("medians of %d runs\n", runs);
    std::printf(
        "records\tstartup_process_ms\tstartup_from_main_ms\tnext_ms\tbar_move_ms\tappend_ms\tpeak_MB\n");
    std::vector<std::vector<double>> medians(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        for (auto &values : figures[i])
            medians[i].push_back(Median(values));
        std::printf("%d\t%.1f\t%.1f\t%.3f\t%.3f\t%.3f\t%.1f\n", sizes[i], medians[i][0], medians[i][1],
            medians[i][2], medians[i][3], medians[i][4], medians[i][5]);
    }
    // Moving a table of 7,000 verbs out to CSV and back in, each round in a fresh folder.
    constexpr int CsvRecords = 7000;
    std::vector<double> exports, imports, updates;
    for (int run = 0; run < runs; ++run) {
        QDir::setCurrent(work);
        QFile::remove(QStringLiteral("verbs.csv"));
        if (!WriteRecords(CsvRecords))
            return 2;
        const QList<QByteArray> csv = RunChild(work, { QStringLiteral("--csv") }).split('\t');
        if (csv.size() != 3)
            return 1;
        exports.push_back(csv[0].toDouble());
        imports.push_back(csv[1].toDouble());
        updates.push_back(csv[2].toDouble());
    }
    std::printf("\nCSV of %d records\texport_ms\timport_ms\tupdate_ms\n\t%.1f\t%.1f\t%.1f\n", CsvRecords,
        Median(exports), Median(imports), Median(updates));

    // Every record of the largest file replaced from CSV: a few seconds a run, at most five runs.
    // The whole command includes the list of changes, shown and painted, whose opening is also
    // timed alone.
    std::vector<double> replaces, replacePeaks, previews, replaceCpus;
    for (int run = 0; run < std::min(runs, 5); ++run) {
        QDir::setCurrent(work);
        if (!WriteRecords(MaxRecords))
            return 2;
        const QList<QByteArray> replace = RunChild(work, { QStringLiteral("--replace") }).split('\t');
        if (replace.size() != 4)
            return 1;
        replaces.push_back(replace[0].toDouble());
        replacePeaks.push_back(replace[1].toDouble());
        previews.push_back(replace[2].toDouble());
        replaceCpus.push_back(replace[3].toDouble());
    }
    std::printf(
        "\nCSV replacing all %d records\treplace_ms\tpeak_MB\tpreview_ms\treplace_cpu_ms\n\t%.1f\t%.1f\t%."
        "1f\t%.1f\n",
        MaxRecords, Median(replaces), Median(replacePeaks), Median(previews), Median(replaceCpus));

    auto at = [&](int records) {
        return medians[std::size_t(std::find(sizes.begin(), sizes.end(), records) - sizes.begin())];
    };
    std::printf("\ngoal\tfigure\ttarget\n");
    std::printf("startup 32767 / startup 1 (whole process)\t%.2f\tat most 1.5\n", at(32767)[0] / at(1)[0]);
    std::printf("startup 32767 / startup 1 (from main)\t%.2f\t-\n", at(32767)[1] / at(1)[1]);
    std::printf("next at 32767 / next at 10\t%.2f\tat most 1.2\n", at(32767)[2] / at(10)[2]);
    std::printf("peak 32767 - peak 1 (MB)\t%.1f\tat most 25\n", at(32767)[5] - at(1)[5]);
    std::printf("import of %d verbs (ms)\t%.1f\tat most 2000\n", CsvRecords, Median(imports));
    std::printf(
        "import of %d rows replacing records (ms)\t%.1f\tat most 2000\n", CsvRecords, Median(updates));
    std::printf("import replacing all %d records (ms)\t%.1f\tat most 5000\n", MaxRecords, Median(replaces));
    std::printf("its peak memory (MB)\t%.1f\tat most 200\n", Median(replacePeaks));
    std::printf("its list of changes shown (ms)\t%.1f\tat most 1000\n", Median(previews));

    // Some seconds a run: at most three runs.
    constexpr int PdfRecords = 7000;
    std::vector<double> pdfWall, pdfCpu;
    for (int run = 0; run < std::min(runs, 3); ++run) {
        QDir::setCurrent(work);
        QFile::remove(QStringLiteral("fra_verb.pdf"));
        if (!WriteRecords(PdfRecords))
            return 2;
        const QList<QByteArray> pdf = RunChild(work, { QStringLiteral("--pdf") }).split('\t');
        if (pdf.size() != 2)
            return 1;
        pdfWall.push_back(pdf[0].toDouble());
        pdfCpu.push_back(pdf[1].toDouble());
    }
    std::printf("PDF of %d verbs, wall (s)\t%.1f\tat most 30\n", PdfRecords, Median(pdfWall) / 1e3);
    std::printf("PDF of %d verbs, processor (s)\t%.1f\t-\n", PdfRecords, Median(pdfCpu) / 1e3);

    // The find window over files of conjugated verbs, each round a process of its own.
    const std::vector<int> findSizes = { 1, 7000, 32767 };
    std::vector<std::vector<std::vector<double>>> found(
        findSizes.size(), std::vector<std::vector<double>>(6));
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < findSizes.size(); ++i) {
            const QList<QByteArray> one
                = RunChild(work, { QStringLiteral("--find"), QString::number(findSizes[i]) }).split('\t');
            if (one.size() != 9)
                return 1;
            for (int k = 0; k < 6; ++k)
                found[i][std::size_t(k)].push_back(one[k + 1].toDouble());
        }
    }
    // A key typed while the portable kernel searches the whole file, a few processes: each
    // search takes a tenth of a second or more.
    std::vector<double> typing;
    qputenv("QUILLANE_FIND_KERNEL", "portable");
    for (int run = 0; run < std::min(runs, 3); ++run) {
        const QList<QByteArray> one
            = RunChild(work, { QStringLiteral("--find"), QString::number(MaxRecords) }).split('\t');
        if (one.size() != 9)
            return 1;
        typing.push_back(one[7].toDouble());
    }
    qunsetenv("QUILLANE_FIND_KERNEL");
    std::printf("\nfind kernel: %s\n", search::KernelName(search::ChosenKernel()));
    std::printf("records\tfind_first_key_ms\tfind_key_ms\tfind_slowest_key_ms\tfind_peak_MB\tfind_key_cpu_"
                "ms\tfind_most_rows\n");
    for (std::size_t i = 0; i < findSizes.size(); ++i) {
        std::printf("%d\t%.2f\t%.2f\t%.2f\t%.1f\t%.2f\t%.0f\n", findSizes[i], Median(found[i][0]),
            Median(found[i][1]), Median(found[i][2]), Median(found[i][3]), Median(found[i][4]),
            Median(found[i][5]));
    }
    // Every key within one screen refresh at 60 Hz, the first included.
    std::printf("\ngoal\tfigure\ttarget\n");
    std::printf("find, slowest key's median at 32767 (ms)\t%.2f\tat most 16\n", Median(found.back()[2]));
    std::printf("find, first key at 32767 (ms)\t%.2f\tat most 16\n", Median(found.back()[0]));
    std::printf("find peak 32767 - peak 1 (MB)\t%.1f\tat most 25\n", Median(found.back()[3]) - at(1)[5]);
    std::printf(
        "find, a key typed while the portable kernel searches, to the box painted (ms)\t%.2f\tat most 50\n",
        Median(typing));

    // Startup as users see it, in a real X server: at least 11 rounds.
    return RunRealDisplay(QStringLiteral(QUILLANE_PROGRAM), std::max(runs, 11));
}
