#include "VerbPage.h"

#include "state/Messages.h"
#include "ui/platform/Fonts.h"
#include "verbfile/FieldNames.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

#include <algorithm>
#include <cstddef>

namespace quillane {

namespace {

// Ink: near-black words, grey captions and rules, one dark blue for the title's rule and the
// tense bands.
const QColor Ink(17, 17, 17);
const QColor CaptionInk(85, 85, 85);
const QColor Accent(28, 53, 87);
const QColor BandFill(233, 238, 245);
const QColor Rule(190, 190, 190);

// The page in millimetres, from the top left of the area inside the margins.
constexpr double InfinitiveCaptionBaseline = 3.5;
constexpr double TitleBaseline = 15.5;
constexpr double TitleRule = 20.0;
constexpr double HeaderFirstBaseline = 28.5;
constexpr double HeaderPitch = 8.0;
constexpr double HeaderCaptionGap = 4.0;
constexpr double GridTop = 43.0;
constexpr double ColumnGap = 10.0;
constexpr double BlockGap = 5.0;
constexpr double BandHeight = 6.5;
constexpr double BandBaseline = 4.6;
constexpr double BandIndent = 2.0;
constexpr double AccentBarWidth = 0.8;
constexpr double MaxLinePitch = 8.5;
constexpr double BaselineAboveLineEnd = 2.2;
constexpr double RuleAboveLineEnd = 0.7;
constexpr double FooterHeight = 9.0;
constexpr double FooterBaselineAboveEnd = 1.5;
constexpr double FormIndent = 2.5;
// No glyph of the Latin face is wider than this many ems: a text no longer than the room divided
// by it fits without being measured.
constexpr double WidestGlyphEms = 1.5;

// A4 portrait, with room for a printer's unprintable edge.
const QMarginsF PageMargins(18, 14, 18, 12);

QFont LatinFace(qreal points, QFont::Weight weight = QFont::Normal)
{
    QFont font;
    font.setFamilies(
        { QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"), QStringLiteral("Noto Serif") });
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

QFont ForDevice(QFont font, QPaintDevice &device)
{
    // Sized for the device, not the screen.
    return { font, &device };
}

} // namespace

PageCaptions FieldCaptions()
{
    PageCaptions captions;
    for (int f = 0; f < HeaderFieldCount; ++f)
        captions.headers[static_cast<std::size_t>(f)] = FieldName(f);
    for (int b = 0; b < TenseCount; ++b)
        captions.tenses[static_cast<std::size_t>(b)] = TenseName(b);
    return captions;
}

QPageLayout VerbPageLayout()
{
    return { QPageSize(QPageSize::A4), QPageLayout::Portrait, PageMargins, QPageLayout::Millimeter };
}

VerbPagePainter::VerbPagePainter(QPagedPaintDevice &device) : device_(device), captions_(FieldCaptions())
{
    if (!painter_.begin(&device))
        return;
    dotsPerMm_ = device.logicalDpiX() / 25.4;
    titleFont_ = ForDevice(LatinFace(28, QFont::Bold), device);
    wordFont_ = ForDevice(LatinFace(12.5), device);
    headerCaptionFont_ = ForDevice(fonts::PGothic(9), device);
    tenseCaptionFont_ = ForDevice(fonts::PGothic(10.5), device);
    footerFont_ = ForDevice(fonts::PGothic(8), device);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    // The header values of a column line up after the longer of its two captions.
    const QFontMetricsF captionMetrics(headerCaptionFont_, &device_);
    for (int field = 1; field < HeaderFieldCount; ++field) {
        double &offset = valueOffset_[static_cast<std::size_t>((field - 1) % 2)];
        offset = std::max(
            offset, captionMetrics.horizontalAdvance(captions_.headers[static_cast<std::size_t>(field)]));
    }
}

void VerbPagePainter::drawFitted(QPointF origin, const QString &text, double room)
{
    // A word longer than its room is narrowed to it, never cut nor run into the next column.
    const QFont &font = painter_.font();
    const double em = font.pointSizeF() * device_.logicalDpiY() / 72.0;
    if (static_cast<double>(text.size()) * em * WidestGlyphEms <= room) {
        painter_.drawText(origin, text);
        return;
    }
    const double natural = QFontMetricsF(font, &device_).horizontalAdvance(text);
    if (natural <= room) {
        painter_.drawText(origin, text);
        return;
    }
    painter_.save();
    painter_.translate(origin);
    painter_.scale(room / natural, 1);
    painter_.drawText(QPointF(0, 0), text);
    painter_.restore();
}

bool VerbPagePainter::paint(const VerbRecord &record, int number)
{
    if (!paintHeader(record, {}))
        return false;
    std::array<BlockTexts, TenseCount> forms;
    for (std::size_t block = 0; block < TenseCount; ++block) {
        for (std::size_t row = 0; row < FormsPerTense; ++row)
            forms.at(block).at(row) = FieldShownText(record.forms.at(block * FormsPerTense + row));
    }
    paintBlocks(captions_.tenses, forms, {});
    paintFooter(number);
    return true;
}

bool VerbPagePainter::paintCompound(const VerbRecord &record, int number, const compound::Series &series)
{
    if (!paintHeader(record, series.note))
        return false;
    std::array<QString, TenseCount> captions;
    std::array<BlockTexts, TenseCount> forms;
    std::array<QString, TenseCount> missing;
    for (std::size_t t = 0; t < compound::CompoundTenseCount; ++t) {
        captions.at(t) = compound::CompoundTenseName(static_cast<int>(t));
        missing.at(t) = series.tenses.at(t).unavailable;
        for (std::size_t row = 0; row < FormsPerTense; ++row)
            forms.at(t).at(row) = series.tenses.at(t).forms.at(row).shown;
    }
    paintBlocks(captions, forms, missing);
    paintFooter(number);
    return true;
}

bool VerbPagePainter::paintHeader(const VerbRecord &record, const QString &note)
{
    if (!first_ && !device_.newPage())
        return false;
    first_ = false;
    QPainter &p = painter_;
    const double width = device_.width();

    // The infinitive, its caption small above it, and a rule.
    p.setPen(CaptionInk);
    p.setFont(headerCaptionFont_);
    p.drawText(QPointF(0, mm(InfinitiveCaptionBaseline)), captions_.headers[0]);
    p.setPen(Ink);
    p.setFont(titleFont_);
    const QString infinitive = FieldShownText(record.infinitive);
    if (note.isEmpty()) {
        drawFitted(QPointF(0, mm(TitleBaseline)), infinitive, width);
    } else {
        // The note goes after the title in the captions' face, and the title takes what is left.
        p.setFont(tenseCaptionFont_);
        const double noteWidth = QFontMetricsF(tenseCaptionFont_, &device_).horizontalAdvance(note);
        p.setPen(Accent);
        p.drawText(QPointF(width - noteWidth, mm(TitleBaseline)), note);
        p.setPen(Ink);
        p.setFont(titleFont_);
        drawFitted(QPointF(0, mm(TitleBaseline)), infinitive, width - noteWidth - mm(ColumnGap));
    }
    p.fillRect(QRectF(0, mm(TitleRule), width, mm(0.5)), Accent);

    // The other four header fields two to a row, as on the card: each value after its caption,
    // the values of a column lined up.
    const double half = (width + mm(ColumnGap)) / 2;
    const double columnWidth = (width - mm(ColumnGap)) / 2;
    for (int field = 1; field < HeaderFieldCount; ++field) {
        const int column = (field - 1) % 2;
        const int line = (field - 1) / 2;
        const double left = half * column;
        const double baseline = mm(HeaderFirstBaseline + HeaderPitch * line);
        p.setPen(CaptionInk);
        p.setFont(headerCaptionFont_);
        p.drawText(QPointF(left, baseline), captions_.headers[static_cast<std::size_t>(field)]);
        p.setPen(Ink);
        p.setFont(wordFont_);
        const double valueLeft = valueOffset_[static_cast<std::size_t>(column)] + mm(HeaderCaptionGap);
        drawFitted(QPointF(left + valueLeft, baseline), FieldShownText(record.field(field)),
            columnWidth - valueLeft);
    }
    return true;
}

void VerbPagePainter::paintBlocks(const std::array<QString, TenseCount> &captions,
    const std::array<BlockTexts, TenseCount> &forms, const std::array<QString, TenseCount> &missing)
{
    // The tense blocks in two columns of four, down the left column first; every form on a ruled
    // line, so an empty one leaves a line to write on.
    QPainter &p = painter_;
    const double width = device_.width();
    const double height = device_.height();
    const double half = (width + mm(ColumnGap)) / 2;
    const double columnWidth = (width - mm(ColumnGap)) / 2;
    const double footerTop = height - mm(FooterHeight);
    const double blockHeight = (footerTop - mm(GridTop)) / 4;
    const double pitch
        = std::min(mm(MaxLinePitch), (blockHeight - mm(BandHeight + BlockGap)) / FormsPerTense);
    for (int block = 0; block < TenseCount; ++block) {
        const auto at = static_cast<std::size_t>(block);
        const int column = block / 4;
        const int place = block % 4;
        const double left = half * column;
        const double top = mm(GridTop) + blockHeight * place;
        p.fillRect(QRectF(left, top, columnWidth, mm(BandHeight)), BandFill);
        p.fillRect(QRectF(left, top, mm(AccentBarWidth), mm(BandHeight)), Accent);
        p.setPen(Accent);
        p.setFont(tenseCaptionFont_);
        p.drawText(QPointF(left + mm(BandIndent + AccentBarWidth), top + mm(BandBaseline)), captions.at(at));
        for (int row = 0; row < 6; ++row) {
            const double lineEnd = top + mm(BandHeight) + pitch * (row + 1);
            p.fillRect(QRectF(left, lineEnd - mm(RuleAboveLineEnd), columnWidth, mm(0.2)), Rule);
            const QPointF origin(left + mm(FormIndent), lineEnd - mm(BaselineAboveLineEnd));
            if (row == 0 && !missing.at(at).isEmpty()) {
                p.setPen(CaptionInk);
                p.setFont(headerCaptionFont_);
                drawFitted(origin, missing.at(at), columnWidth - mm(FormIndent));
                continue;
            }
            p.setPen(Ink);
            p.setFont(wordFont_);
            drawFitted(origin, forms.at(at).at(static_cast<std::size_t>(row)), columnWidth - mm(FormIndent));
        }
    }
}

void VerbPagePainter::paintFooter(int number)
{
    // The footer: the file the verb comes from and its record number.
    QPainter &p = painter_;
    const double width = device_.width();
    const double height = device_.height();
    const double footerTop = height - mm(FooterHeight);
    p.fillRect(QRectF(0, footerTop + mm(2), width, mm(0.2)), Rule);
    p.setPen(CaptionInk);
    p.setFont(footerFont_);
    const double footerBaseline = height - mm(FooterBaselineAboveEnd);
    p.drawText(QPointF(0, footerBaseline), messages::DataFileName());
    const QString numberText = QStringLiteral("番号 %1").arg(number);
    const double numberWidth = QFontMetricsF(footerFont_, &device_).horizontalAdvance(numberText);
    p.drawText(QPointF(width - numberWidth, footerBaseline), numberText);
}

} // namespace quillane
