// Drives the real frame, card and list (offscreen) on "fra_verb.dat" in the current folder
// through the steps named on the command line, for run_outside_faults.sh to change the file
// between them. Prints what happened, one fact a line.
//
//   wait        print "ready" and wait for a line on standard input (the file is changed then)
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

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

using namespace quillane;

namespace {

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
        if (step == u"wait") {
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
