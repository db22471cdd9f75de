#include "HistoryView.h"

#include <QObject>

namespace quillane {

// What the program finds when the history window is first opened.
class HistoryModule : public QObject, public HistoryWindowMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUILLANE_HISTORY_MODULE_IID)
    Q_INTERFACES(quillane::HistoryWindowMaker)

public:
    QWidget *make(const HistoryView &view) override { return MakeHistoryWindow(view); }
};

} // namespace quillane

#include "HistoryModule.moc"
