#pragma once

#include "verbfile/VerbRecord.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <vector>

// Verbs as a CSV table: a header row of field names, then one row per record.
namespace quillane::csv {

// The column that numbers the records; import replaces the record a row's number names.

// "番号", then the 53 field names, ended by CR LF.
QString HeaderLine();
// The record's number, then its fields without their padding blanks, ended by CR LF.
void AppendRecordLine(QString &out, int number, const VerbRecord &record);

// Something in a CSV file that keeps it from being imported, and where it lies.
struct Problem {
    enum class Kind {
        NotUtf8,
        NoHeader, // the file is empty
        StrayQuote,
        UnclosedQuote,
        UnknownHeader,
        DuplicateHeader,
        UnnamedValue, // a value in a column without a header
        TooLong,
        Unencodable,
        TooManyRecords,
        RecordTooLong, // a row far longer than any table's: the file is not one
        BadNumber, // a number cell that is not a whole number from 1
        DuplicateNumber, // a number an earlier row gave too
    };
    Kind kind;
    int row = 0; // from 1, the header row being 1; 0 for the whole file
    int column = 0; // from 1; 0 for the whole row or file
    QString columnName {}; // the column's header, when it has a known one
    QString text {}; // the header, the character, the number cell or nothing, as the kind says
    int count = 0; // the field's length; for TooManyRecords the rows read, reading stopping at
                   // the first past the room, or the rows to add; for DuplicateNumber the
                   // earlier row
    int room = 0; // for TooManyRecords: how many records could still be added
};

// What a CSV file gives for import: one record per data row, or the problems that stop it.
struct VerbRows {
    std::vector<VerbRecord> records; // empty when there are problems
    std::vector<int> numbers; // one per record: the number its row gives, 0 where it gives none
    std::vector<bool> given = std::vector<bool>(FieldCount); // per field: whether a column holds it
    std::vector<Problem> problems; // the first ones found, in file order
    int problemCount = 0; // all that were found
    bool stopped = false; // the user stopped the reading: neither records nor problems
};

// Told the rows read so far, every so many rows; false stops the reading.
using ReadProgress = std::function<bool(int rowsRead)>;

inline constexpr int ListedProblems = 10;

// Reads a CSV file (UTF-8, with or without a byte-order mark) whose header names its columns in
// any order, from `file`'s position to its end, a piece at a time. Missing columns and the
// missing end of a short row give empty fields; a row with no value at all is passed over.
// `room`: how many records may be added. `progress`, when given, hears of the reading and may
// stop it. A read error ends the reading as the end of the file would: `file` tells of it.
VerbRows ReadVerbRows(QIODevice &file, int room, const ReadProgress &progress = {});

} // namespace quillane::csv
