#pragma once

#include "verbfile/VerbRecord.h"

#include <QString>

#include <QtGlobal>

#include <optional>

// What the record state needs of the windows. The windows implement these; tests use fakes.
namespace quillane {

enum class WindowState { Normal, Minimized };

// The card's 53 boxes, box i showing field i of the record.
class CardBoxes {
public:
    virtual ~CardBoxes() = default;
    virtual QString boxText(int index) const = 0;
    virtual void setBoxText(int index, const QString &text) = 0;
    virtual void focusFirstBox() = 0;
    // Commits text an input method is still composing, so that reading the boxes sees it.
    virtual void commitComposition() = 0;
};

// The list's grid: row 0 the headers, row n record n, the new-entry row last; column 0 the
// number, columns 1..5 the header fields. Rows are ints: the new-entry row of a full file is
// row 32768. A record's row is handed over as the record itself, and shows its header fields
// as stored.
class ListGrid {
public:
    virtual ~ListGrid() = default;
    // The current row, which the user moves among the rows from 1 on.
    virtual int row() const = 0;
    virtual void setRow(int row) = 0;
    virtual void setColumnWidth(int col, qint32 twips) = 0;
    // Width of `text` in the list window's font, in twips.
    virtual double textWidthTwips(const QString &text) const = 0;
    virtual void setHeaderText(int col, const QString &text) = 0;
    // Row `row` becomes the new-entry row: `mark` in column 1, the other cells empty.
    virtual void setNewEntryRow(int row, const QString &mark) = 0;
    // Row `row` shows record `number`: the number in column 0, the record's header fields in
    // columns 1..5. Its last cell becomes current.
    virtual void setRecordRow(int row, int number, const VerbRecord &record) = 0;
    // Inserts a row at `row`, empty or showing record `number`; the rows from there on move down.
    virtual void insertEmptyRow(int row) = 0;
    virtual void insertRecordRow(int row, int number, const VerbRecord &record) = 0;
    // Takes row `row` out; the rows after it move up.
    virtual void removeRow(int row) = 0;
    // Inserts `count` rows at `row`, each showing the record of its own number as the file holds
    // it when the row comes into view: the list's first build reads no record it does not show.
    virtual void insertFileRows(int row, int count) = 0;
    // Rows `row` to `row + count - 1` show the records of their numbers again as the file now
    // holds them, read when they come into view: what an import rewrote, told in one step.
    virtual void showFileRows(int row, int count) = 0;
};

// The frame's record bar. Setting a different value runs the bar's change handler at once,
// nested; setting the same value runs nothing.
class RecordBar {
public:
    virtual ~RecordBar() = default;
    virtual void setMaximum(qint16 maximum) = 0;
    virtual void setValue(qint16 value) = 0;
    virtual void setLabel(qint16 number) = 0;
    // A mouse press on the bar's arrows or trough keeps stepping while the button is held: the
    // press ends here, before a question about unsaved edits, so it moves the bar no further.
    virtual void endPress() = 0;
};

enum class Answer { Yes, No, Cancel };

// Modal messages captioned with the program's name, without icon.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void inform(const QString &text) = 0;
    // Yes and No, Yes the default; true for Yes.
    virtual bool ask(const QString &text) = 0;
    // Yes, No and Cancel, Yes the default; Escape answers Cancel.
    virtual Answer askYesNoCancel(const QString &text) = 0;
    // A whole number from `lowest` to `highest`, `proposed` offered first; none when cancelled.
    virtual std::optional<int> askNumber(const QString &text, int lowest, int highest, int proposed) = 0;
};

// The frame: its child windows, which the first touch creates (running their load handlers
// before going on), and the end of the program.
class Frame {
public:
    virtual ~Frame() = default;
    virtual CardBoxes &card() = 0;
    virtual ListGrid &list() = 0;
    virtual RecordBar &recordBar() = 0;
    virtual void setCardState(WindowState state) = 0;
    virtual void setListState(WindowState state) = 0;
    // Ends the program: at once in the program, while a test only notes the exit code and
    // returns (see RecordState::ended).
    virtual void endProgram(int exitCode) = 0;
};

} // namespace quillane
