#include "RecordView.h"

#include <QtGlobal>

// The entry the program looks up when the record window is first opened.
extern "C" Q_DECL_EXPORT QWidget *quillane_record_window(const quillane::RecordView &view)
{
    return quillane::MakeRecordWindow(view);
}
