// Drives the real frame, card and list (offscreen) through one scenario on "fra_verb.dat" in
// the current folder and prints what happened, one fact a line, for run_faults.sh to judge.
//
//   fault_driver open           start, report, close the frame (nothing saved)
//   fault_driver open-yes       the same, answering はい to a question the start asks
//   fault_driver open-no        the same, answering いいえ
//   fault_driver hold           start, report, then wait to be killed
//   fault_driver append-retry   start, add a record, type, ">" (expected to fail under the
//                               fault), then lift the file size limit and ">" again
//   fault_driver append         start, add a record: at 32767 records the limit message
//   fault_driver save-loop      save records 1..5 in turn forever, each save reported after it
//                               returned; every field of a save holds the same counter
//   fault_driver import         start, import "in.csv" answering yes, report the file
//   fault_driver import-save    the same, then type into record 1 and ">": the card's save
//                               writes a shorter journal entry over the import's
//   fault_driver fail-close     start, type into record 1, ">" (expected to fail under the
//                               fault), then close the frame answering いいえ to saving the card
//   fault_driver drill-wait     start, drill four forms of every record, answering each
//                               right; before the second answer print "ready" and wait for a
//                               line on standard input (the progress file is changed then);
//                               report the peak memory
//   fault_driver export PATH    start, export every record as CSV to PATH
//   fault_driver pdf PATH       start, export every record as a PDF to PATH
//   fault_driver drill          start, drill every form of record 1, each answered right, as
//                               if 40 days after the folder's previous run (counted in
//                               "drill-runs"), so that every run finds every form due and saves

#include "AnsweringPreview.h"
#include "DriverOutput.h"

#include "csv/CsvTransfer.h"
#include "drill/Choices.h"
#include "drill/Drill.h"

#include "state/Commands.h"
#include "state/RecordOperations.h"
#include "state/RecordState.h"
#include "ui/card/CardWindow.h"
#include "ui/card/VerbBox.h"
#include "ui/frame/MainFrame.h"
#include "ui/print/PrintCommands.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

using namespace quillane;

namespace {

// The data file as it is now: its length and a hash of its bytes.
void ReportFile()
{
    QFile file(QStringLiteral("fra_verb.dat"));
    if (!file.open(QIODevice::ReadOnly))
        return Say(QStringLiteral("file unreadable"));
    const QByteArray bytes = file.readAll();
    Say(QStringLiteral("file %1 %2")
            .arg(bytes.size())
            .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())));
}

// An import's progress nobody watches.
struct NoProgress : csv::TransferProgress {
    void begin(int, bool) override { }
    bool advance(int) override { return true; }
    void end() override { }
};

// Every verb to the PDF the script names; what it did goes to the status line.
struct AllVerbsToPdf : PrintDialogs {
    QString path;
    std::optional<PrintScope> askPdfScope() override { return PrintScope::AllVerbs; }
    QString askPdfPath(const QString &) override { return path; }
    bool askPrinter(QPrinter &, int, const QString &) override { return false; }
    std::unique_ptr<PageProgress> progress(const QString &, int) override { return nullptr; }
    void showDone(const QString &text) override { Say(QStringLiteral("done: ") + text); }
};

void LiftFileSizeLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// How many drills ran in this folder before this one, counted in "drill-runs".
int NextDrillRun()
{
    QFile runs(QStringLiteral("drill-runs"));
    int before = 0;
    if (runs.open(QIODevice::ReadOnly))
        before = runs.readAll().trimmed().toInt();
    runs.close();
    if (runs.open(QIODevice::WriteOnly | QIODevice::Truncate))
        runs.write(QByteArray::number(before + 1));
    return before;
}

QtMessageHandler qtMessages = nullptr;

// The offscreen platform says once that it cannot pass a window's size hints on, which a real
// display takes: every other line still reaches stderr, which the fault script reads.
void QuietSizeHints(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text != u"This plugin does not support propagateSizeHints()")
        qtMessages(type, context, text);
}

} // namespace

int main(int argc, char *argv[])
{
    qtMessages = qInstallMessageHandler(QuietSizeHints);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::signal(SIGXFSZ, SIG_IGN); // as the program's main() does
    QApplication app(argc, argv);
    const QString scenario = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    qsizetype reported = 0;
    AnsweringPrompts prompts;

    if (scenario == u"open-yes" || scenario == u"open-no")
        prompts.queueAnswer(scenario == u"open-yes");
    MainFrame frame(ReportAndExit(prompts, reported), &prompts);
    if (!frame.load())
        return 1; // the ending above has already run
    frame.show();
    ReportMessages(prompts, reported);
    Say(QStringLiteral("started %1").arg(Shared().RecordCount));
    CardWindow *card = frame.cardWindow();

    if (scenario == u"hold") {
        return QApplication::exec();
    } else if (scenario == u"append") {
        SelectForm(FormCommand::NewCard);
        ReportMessages(prompts, reported);
        Say(QStringLiteral("records %1").arg(Shared().RecordCount));
    } else if (scenario == u"append-retry") {
        SelectForm(FormCommand::NewCard);
        card->setBoxText(0, QStringLiteral("nouveau"));
        SelectCard(CardCommand::Next);
        ReportMessages(prompts, reported);
        Say(QStringLiteral("card: ") + card->boxText(0));
        Say(QStringLiteral("current %1").arg(Shared().CurrentRecord));
        ReportFile();
        LiftFileSizeLimit();
        prompts.queueAnswer(false);
        SelectCard(CardCommand::Next);
        ReportMessages(prompts, reported);
        Say(QStringLiteral("retried"));
    } else if (scenario == u"import" || scenario == u"import-save") {
        prompts.queueAnswer(true);
        NoProgress progress;
        AnsweringPreview preview;
        Say(csv::ImportCsv(QStringLiteral("in.csv"), progress, preview) ? QStringLiteral("imported")
                                                                        : QStringLiteral("not imported"));
        ReportMessages(prompts, reported);
        ReportFile();
        if (scenario == u"import-save") {
            card->setBoxText(0, QStringLiteral("nouveau"));
            SelectCard(CardCommand::Next);
            ReportMessages(prompts, reported);
            Say(QStringLiteral("saved"));
        }
    } else if (scenario == u"export") {
        NoProgress progress;
        const std::optional<int> written = csv::ExportCsv(QString::fromLocal8Bit(argv[2]), progress);
        ReportMessages(prompts, reported);
        Say(written ? QStringLiteral("exported %1").arg(*written) : QStringLiteral("not exported"));
    } else if (scenario == u"pdf") {
        AllVerbsToPdf dialogs;
        dialogs.path = QString::fromLocal8Bit(argv[2]);
        ExportPdfCommand(dialogs);
        ReportMessages(prompts, reported);
    } else if (scenario == u"drill") {
        drill::FieldGroups groups;
        groups.set();
        drill::Drill drill;
        // Every form, whatever the day's limits have left after the folder's earlier drills.
        drill::Pacing pacing;
        pacing.freshPerDay = pacing.reviewsPerDay = drill::MostPerDay;
        drill.setPacing(pacing);
        if (drill.start(drill::Drill::ScopeOf(drill::Range::Numbers, 1, 1, groups), 100,
                QDate::currentDate().addDays(40 * NextDrillRun()))) {
            for (; drill.running(); drill.next())
                (void)drill.answer(drill.current().form);
        }
        ReportMessages(prompts, reported);
        Say(QStringLiteral("drilled"));
    } else if (scenario == u"fail-close") {
        card->setBoxText(0, QStringLiteral("nouveau"));
        SelectCard(CardCommand::Next);
        ReportMessages(prompts, reported);
        Say(QStringLiteral("card: ") + card->boxText(0));
        prompts.queueAnswer(false); // the close asks whether to save the card: いいえ
    } else if (scenario == u"drill-wait") {
        drill::Drill drill;
        if (drill.start(drill::Drill::ScopeOf(drill::Range::All, 0, 0, drill::FieldGroups().set()), 4,
                QDate(2026, 12, 14))) {
            for (int answered = 0; drill.running(); ++answered) {
                if (answered == 1) {
                    ReportMessages(prompts, reported);
                    Say(QStringLiteral("ready"));
                    std::string line;
                    std::getline(std::cin, line);
                }
                (void)drill.answer(drill.current().form);
                drill.next();
            }
        }
        ReportMessages(prompts, reported);
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        Say(QStringLiteral("drilled, peak %1 KB").arg(usage.ru_maxrss));
    } else if (scenario == u"save-loop") {
        for (long counter = 1;; ++counter) {
            Shared().CurrentRecord = qint16(counter % 5 + 1);
            const QString text = QStringLiteral("%1").arg(counter);
            for (int i = 0; i < FieldCount; ++i)
                card->setBoxText(i, text);
            if (!SaveCurrentRecord())
                return 2;
            Say(QStringLiteral("saved %1 %2").arg(Shared().CurrentRecord).arg(counter));
        }
    }
    frame.close(); // the frame's close: nothing is saved
    return 0;
}
