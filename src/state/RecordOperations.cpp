#include "RecordOperations.h"

#include "FileOperations.h"
#include "Messages.h"
#include "RecordState.h"
#include "Views.h"

#include "verbfile/CodePage.h"
#include "verbfile/RecordCodec.h"
#include "verbfile/VerbFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace quillane {

QString ListNumberText(int number)
{
    return QStringLiteral(" ") + QString::number(number);
}

bool ReadListRows(int first, std::span<ListFields> rows)
{
    std::vector<unsigned char> bytes(rows.size() * RecordBytes);
    if (!Shared().file.readBlock(first, bytes))
        return false;
    VerbRecord record;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        DecodeHeaderFields(bytes.data() + k * RecordBytes, record);
        for (int f = 0; f < HeaderFieldCount; ++f)
            rows[k][static_cast<std::size_t>(f)] = record.field(f);
    }
    return true;
}

bool CardHasEdits()
{
    RecordState &s = Shared();
    CardBoxes &card = s.frame->card();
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
    CardBoxes &card = s.frame->card();
    for (int i = 0; i < FieldCount; ++i)
        StoreField(s.WorkingRecord.field(i), card.boxText(i));
}

void RecordToCard()
{
    RecordState &s = Shared();
    CardBoxes &card = s.frame->card();
    for (int i = 0; i < FieldCount; ++i)
        card.setBoxText(i, FieldShownText(s.WorkingRecord.field(i)));
}

bool LoadCurrentRecord()
{
    RecordState &s = Shared();
    // Every command that shows a record reads it here, and each of them ends the program when
    // the record cannot be read.
    if (!OrEnd(ReadVerbRecord(s.CurrentRecord, s.WorkingRecord)))
        return false;
    s.SavedRecord = s.WorkingRecord;
    s.UnchangedRecord = s.WorkingRecord;
    s.reverted.reset();
    RecordToCard();
    return true;
}

bool SaveCurrentRecord()
{
    RecordState &s = Shared();
    s.frame->card().commitComposition();
    CardToRecord();
    // Once the file is read-only (it has other names, or another program changed it) nothing
    // can be written, yet a card without edits has nothing to write: it lets the user move on
    // through what the program holds.
    if (s.WorkingRecord == s.UnchangedRecord && s.file.readOnly())
        return true;
    // The boxes refuse what the file cannot store as it is typed, but not text put there whole
    // (a form from the reference): such a save is refused naming the box, before the file.
    for (int i = 0; i < FieldCount; ++i) {
        if (const QString character = codepage::FirstUnencodable(FieldShownView(s.WorkingRecord.field(i)));
            !character.isEmpty()) {
            TellUser(messages::CannotStoreInBox(i, character));
            return false;
        }
    }
    // Every command that saves the card saves it here, and each of them tells the user of a
    // failed save and goes on.
    if (const FileResult<> written = WriteVerbRecord(s.CurrentRecord, s.WorkingRecord); !written) {
        TellWriteFailure(*written.failure);
        return false;
    }
    // Only what the file now holds: a refused write leaves the row showing the stored text.
    s.frame->list().setRecordRow(s.CurrentRecord, s.CurrentRecord, s.WorkingRecord);
    s.UnchangedRecord = s.WorkingRecord;
    return true;
}

bool SaveCardIfEdited()
{
    if (CardIsUntypedNewRecord())
        return true;
    const FileResult<qint64> length = VerbFileLength();
    if (length && !RecordBeyondEnd(Shared().CurrentRecord, length.value) && !CardHasEdits())
        return true;
    return SaveCurrentRecord();
}

bool CardIsUntypedNewRecord()
{
    RecordState &s = Shared();
    const FileResult<qint64> length = VerbFileLength();
    if (!length || s.CurrentRecord != s.RecordCount || !RecordBeyondEnd(s.CurrentRecord, length.value))
        return false;
    CardBoxes &card = s.frame->card();
    card.commitComposition();
    VerbRecord blank;
    BlankRecord(blank);
    VerbField taken;
    for (int i = 0; i < FieldCount; ++i) {
        StoreField(taken, card.boxText(i));
        if (taken != blank.field(i))
            return false;
    }
    return true;
}

namespace {

// DropUntypedNewRecord once the card is known to show an untyped new record.
bool DropNewRecord()
{
    RecordState &s = Shared();
    if (s.RecordCount <= 1)
        return true;
    const int dropped = s.CurrentRecord;
    s.RecordCount = static_cast<qint16>(s.RecordCount - 1);
    s.CurrentRecord = s.RecordCount;
    // The card never shows a record the count has no place for.
    if (!LoadCurrentRecord())
        return false;
    s.frame->list().removeRow(dropped);
    s.frame->recordBar().setMaximum(s.RecordCount);
    return true;
}

} // namespace

bool DropUntypedNewRecord()
{
    return !CardIsUntypedNewRecord() || DropNewRecord();
}

bool SaveOrDropCurrentRecord()
{
    return CardIsUntypedNewRecord() ? DropNewRecord() : SaveCurrentRecord();
}

bool RoomForAnotherRecord()
{
    RecordState &s = Shared();
    if (s.RecordCount < MaxRecords)
        return true;
    s.prompts->inform(messages::RecordLimit());
    return false;
}

bool AppendNewRecord()
{
    RecordState &s = Shared();
    if (!RoomForAnotherRecord())
        return false;
    s.RecordCount = static_cast<qint16>(s.RecordCount + 1);
    s.CurrentRecord = s.RecordCount;
    RecordBar &bar = s.frame->recordBar();
    bar.setMaximum(s.CurrentRecord);
    bar.setValue(s.CurrentRecord); // runs the bar's change handler when the value moves
    if (s.ended)
        return false;
    bar.setLabel(s.CurrentRecord);
    s.frame->list().insertEmptyRow(s.CurrentRecord);
    ListFollowsCard();
    ClearCard();
    return true;
}

void ListFollowsCard()
{
    RecordState &s = Shared();
    if (s.CurrentRecord >= 1)
        s.frame->list().setRow(s.CurrentRecord);
}

void ClearCard()
{
    RecordState &s = Shared();
    BlankRecord(s.SavedRecord);
    s.UnchangedRecord = s.SavedRecord;
    s.reverted.reset();
    CardBoxes &card = s.frame->card();
    for (int i = 0; i < FieldCount; ++i)
        card.setBoxText(i, QString());
}

namespace {

std::array<QString, FieldCount> CardTexts()
{
    CardBoxes &card = Shared().frame->card();
    card.commitComposition();
    std::array<QString, FieldCount> texts;
    for (int i = 0; i < FieldCount; ++i)
        texts[static_cast<std::size_t>(i)] = card.boxText(i);
    return texts;
}

} // namespace

void RevertCard()
{
    RecordState &s = Shared();
    std::array<QString, FieldCount> before = CardTexts();
    s.WorkingRecord = s.SavedRecord;
    RecordToCard();
    std::array<QString, FieldCount> after = CardTexts();
    if (before != after)
        s.reverted = RecordState::Reverted { std::move(before), std::move(after) };
    else
        s.reverted.reset();
}

bool TakeBackRevert()
{
    RecordState &s = Shared();
    if (!s.reverted)
        return false;
    const RecordState::Reverted reverted = *std::exchange(s.reverted, std::nullopt);
    if (CardTexts() != reverted.after)
        return false;
    CardBoxes &card = s.frame->card();
    for (int i = 0; i < FieldCount; ++i)
        card.setBoxText(i, reverted.before[static_cast<std::size_t>(i)]);
    return true;
}

void TellUser(const QString &text)
{
    Shared().prompts->inform(text);
}

} // namespace quillane
