#pragma once

#include "verbfile/VerbRecord.h"

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QString>

#include <array>

class QPagedPaintDevice;

namespace quillane {

// The captions a page shows over its fields: the fields' names, as on the card.
struct PageCaptions {
    std::array<QString, HeaderFieldCount> headers;
    std::array<QString, TenseCount> tenses;
};
PageCaptions FieldCaptions();

// One verb a page on a printer or a PDF writer, laid out as VerbPageLayout or as the user chose: the
// infinitive as the title, the four other header fields under it, then the eight tense blocks
// in two columns of four, each caption over its six forms; the file name and the record number
// in the footer.
class VerbPagePainter {
public:
    // Begins painting on `device`; isActive() is false when the device could not begin.
    explicit VerbPagePainter(QPagedPaintDevice &device);

    bool isActive() const { return painter_.isActive(); }
    // Paints record `number` on a page of its own, the next page after the first.
    [[nodiscard]] bool paint(const VerbRecord &record, int number);
    // Ends the document; false when the device failed.
    bool end() { return painter_.end(); }

private:
    double mm(double millimetres) const { return millimetres * dotsPerMm_; }
    // Draws `text` in the painter's font with its baseline from `origin`, at most `room` wide.
    void drawFitted(QPointF origin, const QString &text, double room);

    QPagedPaintDevice &device_;
    QPainter painter_;
    double dotsPerMm_ = 0;
    bool first_ = true;
    PageCaptions captions_;
    QFont titleFont_, wordFont_, headerCaptionFont_, tenseCaptionFont_, footerFont_;
    std::array<double, 2> valueOffset_ {}; // where the header values begin in each column
};

// A4 portrait with the page's margins.
QPageLayout VerbPageLayout();

} // namespace quillane
