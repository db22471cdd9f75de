#include "RecordOperations.h"

#include "FileOperations.h"
#include "Messages.h"
#include "RecordState.h"

#include <charconv>

namespace quillane {

namespace {

// A blank in the place of the sign, then the digits; returns the end.
char16_t *WriteListNumber(char16_t *out, int number)
{
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    *out++ = u' ';
    for (const char *digit = digits; digit != end; ++digit)
        *out++ = char16_t(*digit);
    return out;
}

} // namespace

QString ListNumberText(int number)
{
    char16_t text[16];
    return QString::fromUtf16(text, WriteListNumber(text, number) - text);
}

QString ListRowText(int number, const VerbRecord &record, ListRowBuffer &buffer)
{
    char16_t *out = WriteListNumber(buffer.data(), number);
    for (int f = 0; f < HeaderFieldCount; ++f) {
        *out++ = u'\t';
        out = std::copy_n(record.field(f).data(), FieldLength, out);
    }
    return QString::fromRawData(reinterpret_cast<const QChar *>(buffer.data()), out - buffer.data());
}

bool CardHasEdits()
{
    RecordState &s = Shared();
    CardBoxes &card = s.windows->card();
    card.commitComposition();
    VerbField taken;
    for (int i = 0; i < FieldCount; ++i) {
        StoreField(taken, card.boxText(i));
        if (taken != s.UnchangedRecord.field(i))
            return true;
    }
    return false;
}

void CardToRecord()
{
    RecordState &s = Shared();
    CardBoxes &card = s.windows->card();
    for (int i = 0; i < FieldCount; ++i)
        StoreField(s.WorkingRecord.field(i), card.boxText(i));
}

void RecordToCard()
{
    RecordState &s = Shared();
    CardBoxes &card = s.windows->card();
    for (int i = 0; i < FieldCount; ++i)
        card.setBoxText(i, FieldShownText(s.WorkingRecord.field(i)));
}

bool LoadCurrentRecord()
{
    RecordState &s = Shared();
    if (!ReadVerbRecord(s.CurrentRecord, s.WorkingRecord))
        return false;
    s.SavedRecord = s.WorkingRecord;
    s.UnchangedRecord = s.WorkingRecord;
    RecordToCard();
    return true;
}

bool SaveCurrentRecord()
{
    RecordState &s = Shared();
    s.windows->card().commitComposition();
    CardToRecord();
    ListGrid &grid = s.windows->list();
    grid.SetRow(s.CurrentRecord);
    grid.SetCol(0);
    grid.SetText(ListNumberText(s.CurrentRecord));
    for (int c = 1; c <= HeaderFieldCount; ++c) {
        grid.SetCol(c);
        grid.SetText(FieldText(s.WorkingRecord.field(c - 1)));
    }
    if (!WriteVerbRecord(s.CurrentRecord, s.WorkingRecord))
        return false;
    s.UnchangedRecord = s.WorkingRecord;
    return true;
}

bool AppendNewRecord()
{
    RecordState &s = Shared();
    if (s.RecordCount >= MaxRecords) {
        s.prompts->inform(messages::RecordLimit());
        return false;
    }
    s.RecordCount = static_cast<qint16>(s.RecordCount + 1);
    s.CurrentRecord = s.RecordCount;
    RecordBar &bar = s.windows->recordBar();
    bar.setMaximum(s.CurrentRecord);
    bar.setValue(s.CurrentRecord); // runs the bar's change handler when the value moves
    if (s.ended)
        return false;
    bar.setLabel(s.CurrentRecord);
    s.windows->list().AddItem(QString(), s.CurrentRecord);
    ClearCard();
    return true;
}

void ClearCard()
{
    RecordState &s = Shared();
    BlankRecord(s.SavedRecord);
    s.UnchangedRecord = s.SavedRecord;
    CardBoxes &card = s.windows->card();
    for (int i = 0; i < FieldCount; ++i)
        card.setBoxText(i, QString());
}

void RevertCard()
{
    RecordState &s = Shared();
    s.WorkingRecord = s.SavedRecord;
    RecordToCard();
}

} // namespace quillane
