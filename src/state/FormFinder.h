#pragma once

#include "search/LiveSearch.h"

#include <QString>
#include <QStringView>

#include <cstddef>

// The find window's command: what the user typed, looked for in the data file.
namespace quillane {

class FormFinder {
public:
    // `shown` is told around each replacement of the rows.
    explicit FormFinder(search::RowsShown *shown = nullptr) : search_(shown) { }

    // Searches the data file as saved for `typed`, at each keystroke, on the search's own thread
    // in place of a search still running; the rows of `keep` stay until the new ones come, the
    // others are blank meanwhile. What the card holds unsaved is found once it is saved, and
    // every save is in the file by the next keystroke.
    void start(QStringView typed, search::LiveSearch::Rows keep = {});
    // Waits for the rows of the search still running: what acts on the rows acts on those of
    // the text typed.
    void settle() { search_.settle(); }
    // True while the rows of the text typed have not come.
    bool busy() const { return search_.busy(); }
    // Starts and waits.
    void find(QStringView typed)
    {
        start(typed);
        settle();
    }

    // The places found, a row each, the rows of a record together, best first; the first is the
    // current one.
    int count() const { return static_cast<int>(search_.count()); }
    search::Found found(int row) const { return search_.found(static_cast<std::size_t>(row)); }
    // What the window says under the results: how many were found, why the file could not be
    // read, or nothing for a blank query.
    QString status() const;

private:
    search::LiveSearch search_;
};

} // namespace quillane
