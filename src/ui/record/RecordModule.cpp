#include "RecordView.h"

#include <QObject>

namespace quillane {

// What the program finds when the record window is first opened.
class RecordModule : public QObject, public RecordWindowMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUILLANE_RECORD_MODULE_IID)
    Q_INTERFACES(quillane::RecordWindowMaker)

public:
    QWidget *make(const RecordView &view) override { return MakeRecordWindow(view); }
};

} // namespace quillane

#include "RecordModule.moc"
