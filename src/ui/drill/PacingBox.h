#pragma once

#include "drill/Drill.h"

#include <QGroupBox>

class QCheckBox;
class QSpinBox;

namespace quillane {

// The set-up's choices of how the drill schedules: the retention to keep, how an accent slip
// and a quick answer count, and the day's limits of new forms and reviews.
class PacingBox : public QGroupBox {
    Q_OBJECT

public:
    explicit PacingBox(QWidget *parent = nullptr);

    void setPacing(const drill::Pacing &pacing);
    drill::Pacing pacing() const;

    QSpinBox *retentionBox() const { return retention_; }
    QCheckBox *slipIsHardBox() const { return slipIsHard_; }
    QCheckBox *fastIsEasyBox() const { return fastIsEasy_; }
    QSpinBox *freshPerDayBox() const { return freshPerDay_; }
    QSpinBox *reviewsPerDayBox() const { return reviewsPerDay_; }

signals:
    // Any of the choices changed.
    void changed();

private:
    QSpinBox *retention_ = nullptr;
    QCheckBox *slipIsHard_ = nullptr;
    QCheckBox *fastIsEasy_ = nullptr;
    QSpinBox *freshPerDay_ = nullptr;
    QSpinBox *reviewsPerDay_ = nullptr;
};

} // namespace quillane
