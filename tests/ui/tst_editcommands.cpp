#include "ui/platform/EditCommands.h"

#include <QTest>

using namespace quillane;

namespace {

struct Box : TextTarget {
    QString text;
    int start = 0;
    int length = 0;
    QString selectedText() const override { return text.mid(start, length); }
    void replaceSelection(const QString &with) override
    {
        text.replace(start, length, with);
        // The caret ends after the new text: "ai" put in at 1 leaves start at 3.
        start += static_cast<int>(with.size());
        length = 0;
    }
};

struct Board : Clipboard {
    QString held = QStringLiteral("old");
    int sets = 0;
    QString text() const override { return held; }
    void setText(const QString &t) override
    {
        held = t;
        // Counts a write even when the text is unchanged, so the calls with a null target can be
        // shown to write nothing.
        ++sets;
    }
};

} // namespace

class TestEditCommands : public QObject {
    Q_OBJECT

private slots:
    void editCommands()
    {
        Board board;
        Box box;
        box.text = QStringLiteral("parler");
        CopyCommand(&box, board); // nothing selected
        QCOMPARE(board.held, QString());
        box.length = 6;
        CutCommand(&box, board); // the whole box
        QCOMPARE(board.held, QStringLiteral("parler"));
        QCOMPARE(box.text, QString());
        board.held = QStringLiteral("ai");
        box.text = QStringLiteral("jme");
        box.start = 1;
        PasteCommand(&box, board);
        QCOMPARE(box.text, QStringLiteral("jaime"));
        QCOMPARE(box.start, 3);
        board.held.clear();
        box.start = 0;
        box.length = 2;
        PasteCommand(&box, board); // an empty clipboard deletes the selection
        QCOMPARE(box.text, QStringLiteral("ime"));
        const int sets = board.sets;
        CutCommand(nullptr, board);
        CopyCommand(nullptr, board);
        PasteCommand(nullptr, board);
        QCOMPARE(board.sets, sets);
    }
};

QTEST_GUILESS_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
