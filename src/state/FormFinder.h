#pragma once

#include "search/FormSearch.h"

#include <QString>
#include <QStringView>

#include <cstddef>

// The find window's command: what the user typed, looked for in the data file.
namespace quillane {

class FormFinder {
public:
    // Searches the data file as saved for `typed`, at each keystroke: what the card holds
    // unsaved is found once it is saved, and every save is in the file by the next keystroke.
    void find(QStringView typed);

    // The places found, a row each, the rows of a record together, best first; the first is the
    // current one.
    int count() const { return static_cast<int>(searcher_.count()); }
    search::Found found(int row) const { return searcher_.found(static_cast<std::size_t>(row)); }
    // What the window says under the results: how many were found, why the file could not be
    // read, or nothing for a blank query.
    const QString &status() const { return status_; }

private:
    search::Searcher searcher_;
    QString status_;
};

} // namespace quillane
