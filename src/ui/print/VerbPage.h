#pragma once

#include "compound/Compound.h"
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
    // Paints the compound tenses of `series`, made from record `number`, on the next page: the
    // same header over them, the note of the series beside the infinitive, and the reason in
    // place of a tense that could not be made.
    [[nodiscard]] bool paintCompound(const VerbRecord &record, int number, const compound::Series &series);
    // Ends the document; false when the device failed.
    bool end() { return painter_.end(); }

private:
    double mm(double millimetres) const { return millimetres * dotsPerMm_; }
    // Draws `text` in the painter's font with its baseline from `origin`, at most `room` wide.
    void drawFitted(QPointF origin, const QString &text, double room);
    // A page's parts: the infinitive (with `note` after it) and the other header fields; the
    // eight blocks, each its caption over six lines, a line in caption ink where `forms` gives
    // none and `missing` a reason; the footer.
    [[nodiscard]] bool paintHeader(const VerbRecord &record, const QString &note);
    using BlockTexts = std::array<QString, FormsPerTense>;
    void paintBlocks(const std::array<QString, TenseCount> &captions,
        const std::array<BlockTexts, TenseCount> &forms, const std::array<QString, TenseCount> &missing);
    void paintFooter(int number);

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
