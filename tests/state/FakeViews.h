/*
 * Stands in for the card, the list, the record bar and the prompts, keeping in plain members what
 * the program would show, so tests can set and read it directly. Program binds a Windows and an
 * Answers to the shared record state; the program's commands then reach the fakes through their
 * interfaces, and the bar and the first use of card or list call back into the program's handlers.
 * Prompts are answered from queues that a test fills beforehand, and a question with no answer
 * left ends the run. Program must outlive the commands run on it, since the shared state is given
 * plain pointers to its members.
 */
#pragma once

#include "state/Commands.h"
#include "state/RecordOperations.h"
#include "state/RecordState.h"
#include "state/Views.h"

#include <QHash>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

// Windows without widgets, behaving as the real ones do towards the record state. `log`
// records what happened in order, so tests can check sequences.
namespace fake {

using namespace quillane;

struct Card : CardBoxes {
    QStringList boxes = QStringList(FieldCount, QString());
    // -1 means no box has been focused; tests set it back to -1 to see whether a command moves the
    // focus.
    int focusedBox = -1;
    QString boxText(int index) const override { return boxes.at(index); }
    void setBoxText(int index, const QString &text) override { boxes[index] = text; }
    void focusFirstBox() override { focusedBox = 0; }
    // Nothing to do: text is put into `boxes` whole, so no input is ever half composed.
    void commitComposition() override { }
};

// Row 0 holds the headers and record n sits in row n. Column 0 is the number and the record's
// fields follow from column 1, so the infinitive is in column 1.
struct Grid : ListGrid {
    std::vector<QStringList> rows = { QStringList(6, QString()), QStringList(6, QString()) };
    int current = 0;
    std::vector<qint32> widths = std::vector<qint32>(6, 0);
    QHash<QString, double> textWidths; // measures given by a test; others are 90.5 a character

    int row() const override { return current; }
    void setRow(int r) override
    {
        // A row out of range stops the test run at once. Tests that assign `current` directly, as
        // if the user had picked a row, pass this check by.
        if (r < 0 || r >= int(rows.size()))
            qFatal("the grid has no row %d", r);
        current = r;
    }
    void setColumnWidth(int c, qint32 twips) override { widths[std::size_t(c)] = twips; }
    double textWidthTwips(const QString &text) const override
    {
        // A text without a given measure gets its length times 90.5: four characters make 362
        // twips.
        return textWidths.value(text, text.size() * 90.5);
    }
    void setHeaderText(int c, const QString &text) override { rows.at(0)[c] = text; }
    void setNewEntryRow(int r, const QString &mark) override
    {
        // The whole row is replaced, so no cell of a record shown there before is left beside the
        // mark.
        rows.at(std::size_t(r)) = QStringList(6, QString());
        rows.at(std::size_t(r))[1] = mark;
    }
    void setRecordRow(int r, int number, const VerbRecord &record) override
    {
        // Writing a record also makes its row the current one, and a row that does not exist is
        // caught here before the cells are touched.
        setRow(r);
        rows.at(std::size_t(r)) = recordCells(number, record);
    }
    void insertEmptyRow(int at) override { rows.insert(rows.begin() + at, QStringList(6, QString())); }
    // `current` is left as it was, here and in the inserting methods, so it may now point at
    // another record or past the end until setRow is called.
    void removeRow(int at) override { rows.erase(rows.begin() + at); }
    void insertRecordRow(int at, int number, const VerbRecord &record) override
    {
        rows.insert(rows.begin() + at, recordCells(number, record));
    }
    // Read at once: the fake has no view to wait for.
    void insertFileRows(int at, int count) override
    {
        const std::vector<QStringList> read = fileCells(at, count);
        rows.insert(rows.begin() + at, read.begin(), read.end());
    }
    void showFileRows(int at, int count) override
    {
        const std::vector<QStringList> read = fileCells(at, count);
        // Overwrites in place and does not grow the list: rows `at` to `at + count - 1` must exist
        // already.
        std::copy(read.begin(), read.end(), rows.begin() + at);
    }
    // The cells of rows `at` to `at + count - 1` as the file holds their records.
    static std::vector<QStringList> fileCells(int at, int count)
    {
        // Sized before the call, as the length tells ReadListRows how many records are wanted:
        // `at` 3 and `count` 2 ask for records 3 and 4.
        std::vector<ListFields> fields(static_cast<std::size_t>(count));
        const bool read = ReadListRows(at, fields);
        std::vector<QStringList> cells;
        for (int k = 0; k < count; ++k) {
            QStringList row = { ListNumberText(at + k) };
            // One flag covers the whole batch: if the read fails, all its rows keep their numbers
            // but have empty cells.
            for (const VerbField &field : fields[static_cast<std::size_t>(k)])
                row.append(read ? FieldText(field) : QString());
            cells.push_back(row);
        }
        return cells;
    }
    static QStringList recordCells(int number, const VerbRecord &record)
    {
        QStringList cells = { ListNumberText(number) };
        for (int f = 0; f < HeaderFieldCount; ++f)
            cells.append(FieldText(record.field(f)));
        return cells;
    }
    QString cell(int r, int c) const { return rows.at(std::size_t(r)).at(c); }
};

struct Bar : RecordBar {
    int maximum = 0;
    int value = 1;
    QString label;
    int changes = 0;
    void setMaximum(qint16 m) override { maximum = m; }
    void setValue(qint16 v) override
    {
        // Ends the nesting: a handler that sets the bar to the value it already has causes no
        // further call. On a fresh bar setValue(1) is silent for the same reason.
        if (v == value)
            return;
        // Stored before the handler runs, so the handler sees the new value and may set another,
        // which notifies once more from inside this call.
        value = v;
        ++changes;
        RecordBarChanged(v); // nested, as the real bar does
    }
    void setLabel(qint16 n) override { label = QString::number(n); }
    int pressesEnded = 0;
    void endPress() override { ++pressesEnded; }
};

struct Answers : Prompts {
    std::deque<bool> answers; // the next answers to questions; none left: a test fault
    std::deque<Answer> saveAnswers; // the same for the question about unsaved edits
    QStringList shown;
    // May stay null, and then nothing is logged. Only messages and the question about unsaved
    // edits are logged; ask and askNumber leave their text in `shown` alone.
    QStringList *log = nullptr;
    void inform(const QString &text) override
    {
        shown << text;
        if (log)
            *log << QStringLiteral("message");
    }
    bool ask(const QString &text) override
    {
        shown << text;
        if (answers.empty())
            qFatal("an unexpected question: %s", qPrintable(text));
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    Answer askYesNoCancel(const QString &text) override
    {
        shown << text;
        if (log)
            *log << QStringLiteral("save question");
        if (saveAnswers.empty())
            qFatal("an unexpected question about unsaved edits: %s", qPrintable(text));
        const Answer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    // An entry may itself be empty and is then handed back as no number, which differs from having
    // no entry left.
    std::deque<std::optional<int>> numbers; // the numbers given when asked; none left: a fault
    // The three integers are ignored, so a queued number comes back as it is, whatever limits the
    // caller passes.
    std::optional<int> askNumber(const QString &text, int, int, int) override
    {
        shown << text;
        if (numbers.empty())
            qFatal("an unexpected number question: %s", qPrintable(text));
        const std::optional<int> number = numbers.front();
        numbers.pop_front();
        return number;
    }
};

struct Windows : Frame {
    Card cardBoxes;
    Grid grid;
    Bar bar;
    bool cardCreated = false;
    bool listCreated = false;
    WindowState cardState = WindowState::Normal;
    WindowState listState = WindowState::Normal;
    // -1 until endProgram is called, so a test can tell an exit with code 0 from no exit.
    int exitCode = -1;
    QStringList log;

    CardBoxes &card() override
    {
        if (!cardCreated) {
            // Set before the load handler runs, so that a call to card() from within it gets the
            // boxes and does not load a second time.
            cardCreated = true;
            log << QStringLiteral("card created");
            CardLoadHandler();
        }
        return cardBoxes;
    }
    ListGrid &list() override
    {
        if (!listCreated) {
            listCreated = true;
            log << QStringLiteral("list created");
            // As with the card, the flag is already set here. Tests reading `grid` directly do not
            // trigger this loading, only calls to list() do.
            ListLoadHandler(grid);
        }
        return grid;
    }
    RecordBar &recordBar() override { return bar; }
    void setCardState(WindowState state) override
    {
        // Called for its effect: a card not yet created is loaded first, and the state asked for
        // is set after the load handler is done.
        card();
        cardState = state;
    }
    void setListState(WindowState state) override
    {
        list();
        listState = state;
    }
    // Only notes the code and returns, so tests can look at the file and the windows afterwards.
    void endProgram(int code) override { exitCode = code; }
};

// The fakes bound to a fresh shared state.
struct Program {
    Windows windows;
    Answers prompts;
    Program()
    {
        prompts.log = &windows.log;
        ResetSharedState(&windows, &prompts);
    }
    // Runs before the members are destroyed, so the shared state lets go of them while they still
    // exist.
    ~Program() { ResetSharedState(nullptr, nullptr); }
    // A copy's `prompts.log` would point into the original's windows, and destroying the copy
    // would unbind the shared state while the original is in use.
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;
    RecordState &state() { return Shared(); }
};

} // namespace fake
