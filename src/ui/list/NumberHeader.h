#pragma once

#include <QHeaderView>

namespace quillane {

// The grid's number column: every row the same height and the column as wide as the widest
// number, so the header never measures its 32767 sections one by one.
class NumberHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit NumberHeader(QWidget *parent);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent *event) override;

private:
    int widestNumber() const;

    int numberWidth_ = 0;
};

} // namespace quillane
