// Drives the real frame, card and list (offscreen) on "fra_verb.dat" in the current folder
// through the steps named on the command line, for run_outside_faults.sh to change the file
// between them. Prints what happened, one fact a line.
//
//   wait        print "ready" and wait for a line on standard input (the file is changed then)
//   sync-change N   at the Nth sync from now (of the journal or of the data file) another
//               program writes "theirs" at the start of record 1, after the clock tick of the
//               write before (the syncs themselves are left out)
//   go N        open record N as the list's row N opens it
//   type TEXT   put TEXT in the card's first box
//   next        the card's ">"           close   the card's close button
//   new         the toolbar's new card   exit    the toolbar's exit
//
// Every question is answered Yes. After the last step it reports the card, the record state
// and the list's last row, and closes the frame (nothing saved).

#include "DriverOutput.h"

#include "state/Commands.h"
#include "state/RecordOperations.h"
#include "state/RecordState.h"
#include "ui/card/CardWindow.h"
#include "ui/frame/MainFrame.h"
#include "ui/list/ListWindow.h"
#include "ui/list/VerbGrid.h"

#include "verbfile/WriteProbe.h"

#include <QApplication>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

using namespace quillane;

namespace {

// Another program's write in the middle of a save, as slow syncs leave room for.
class SyncChange : public WriteProbe {
public:
    std::size_t bytes(std::size_t size) override { return size; }
    bool sync() override
    {
        if (--countdown_ == 0) {
            QThread::msleep(20);
            const int fd = ::open("fra_verb.dat", O_WRONLY | O_CLOEXEC);
            if (fd >= 0) {
                (void)!::pwrite(fd, "theirs", 6, 0);
                ::close(fd);
            }
            Say(QStringLiteral("changed during a sync"));
        }
        return true;
    }
    void arm(int at) { countdown_ = at; }

private:
    int countdown_ = 0;
};

} // namespace

// Leaving an edited card asks first; these journeys drop the edits, as leaving without a save did.
static void LetEditsGo(AnsweringPrompts &prompts)
{
    if (CardHasEdits())
        prompts.queueAnswer(Answer::No);
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::signal(SIGXFSZ, SIG_IGN); // as the program's main() does
    QApplication app(argc, argv);
    qsizetype reported = 0;
    AnsweringPrompts prompts;
    MainFrame frame(ReportAndExit(prompts, reported), &prompts);
    if (!frame.load())
        return 1; // the ending above has already run
    frame.show();
    Say(QStringLiteral("started %1").arg(Shared().RecordCount));
    CardWindow *card = frame.cardWindow();

    for (int i = 1; i < argc; ++i) {
        const QString step = QString::fromLocal8Bit(argv[i]);
        const QString argument = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
        if (step == u"sync-change") {
            static SyncChange change;
            change.arm(argument.toInt());
            SetWriteProbe(&change);
            ++i;
        } else if (step == u"wait") {
            Say(QStringLiteral("ready"));
            std::string line;
            std::getline(std::cin, line);
        } else if (step == u"go") {
            LetEditsGo(prompts);
            (void)OpenRecord(argument.toInt());
            ++i;
        } else if (step == u"type") {
            card->setBoxText(0, argument);
            ++i;
        } else if (step == u"next") {
            SelectCard(CardCommand::Next);
        } else if (step == u"close") {
            SelectCard(CardCommand::Close);
        } else if (step == u"new") {
            SelectForm(FormCommand::NewCard);
        } else if (step == u"exit") {
            SelectForm(FormCommand::Exit);
        } else {
            Say(QStringLiteral("unknown step ") + step);
            return 2;
        }
        ReportMessages(prompts, reported);
    }

    const VerbGrid *grid = frame.listWindow()->grid();
    Say(QStringLiteral("card: ") + card->boxText(0).trimmed());
    Say(QStringLiteral("current %1 of %2").arg(Shared().CurrentRecord).arg(Shared().RecordCount));
    Say(QStringLiteral("last row: ") + grid->cellText(grid->gridRows() - 1, 1));
    Say(QStringLiteral("running"));
    LetEditsGo(prompts);
    frame.close(); // the frame's close: nothing is saved
    return 0;
}
