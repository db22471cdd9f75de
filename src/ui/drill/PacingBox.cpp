/*
 * Shows a drill::Pacing as spin boxes and check boxes and reads it back from them. The widgets
 * alone hold the values, so pacing() returns what they show at that moment. An edit in one of them
 * comes out as the one signal changed(), while setPacing() fills them without it.
 */
#include "PacingBox.h"

#include "drill/Choices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <initializer_list>

namespace quillane {

namespace {

QSpinBox *NumberBox(const char *name, int least, int most, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(least, most);
    return box;
}

QCheckBox *CheckBox(const QString &text, const char *name, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

PacingBox::PacingBox(QWidget *parent) : QGroupBox(QStringLiteral("復習の予定"), parent)
{
    retention_ = NumberBox("txtDrillRetention", drill::LeastRetention, drill::MostRetention, this);
    retention_->setSuffix(QStringLiteral(" %"));
    freshPerDay_ = NumberBox("txtDrillFreshPerDay", 0, drill::MostPerDay, this);
    reviewsPerDay_ = NumberBox("txtDrillReviewsPerDay", 0, drill::MostPerDay, this);
    slipIsHard_ = CheckBox(QStringLiteral("アクセント違いは惜しいとする"), "chkDrillSlipIsHard", this);
    fastIsEasy_ = CheckBox(QStringLiteral("速く正解したら易しい"), "chkDrillFastIsEasy", this);
    slipIsHard_->setToolTip(QStringLiteral("アクセント違いを間違いとせず、次に出るまでを少し短くします。"));
    fastIsEasy_->setToolTip(
        QStringLiteral("前に答えた形に 3 秒以内で正解すると、次に出るまでを長くします。"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("目標の定着率"), this), 0, 0);
    layout->addWidget(retention_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("新しい形 / 日"), this), 0, 2);
    layout->addWidget(freshPerDay_, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("復習の上限 / 日"), this), 0, 4);
    layout->addWidget(reviewsPerDay_, 0, 5);
    layout->addWidget(slipIsHard_, 1, 0, 1, 3);
    layout->addWidget(fastIsEasy_, 1, 3, 1, 3);
    // Column 6 holds no widget: it takes the spare width and keeps the six used columns together.
    layout->setColumnStretch(6, 1);

    for (QSpinBox *number : { retention_, freshPerDay_, reviewsPerDay_ })
        connect(number, &QSpinBox::valueChanged, this, &PacingBox::changed);
    for (QCheckBox *check : { slipIsHard_, fastIsEasy_ })
        connect(check, &QCheckBox::toggled, this, &PacingBox::changed);
}

void PacingBox::setPacing(const drill::Pacing &pacing)
{
    // This blocks the group box's own signals, not its children's: their valueChanged and toggled
    // still fire, but the changed() they lead to stays silent until the function returns. A number
    // outside its box's range is clamped, so -1 new forms a day would read back as 0.
    const QSignalBlocker quiet(this);
    retention_->setValue(pacing.retention);
    slipIsHard_->setChecked(pacing.slipIsHard);
    fastIsEasy_->setChecked(pacing.fastIsEasy);
    freshPerDay_->setValue(pacing.freshPerDay);
    reviewsPerDay_->setValue(pacing.reviewsPerDay);
}

drill::Pacing PacingBox::pacing() const
{
    // Filled by position, so the order must match the fields of drill::Pacing; two numbers swapped
    // would still compile.
    return { retention_->value(), slipIsHard_->isChecked(), fastIsEasy_->isChecked(), freshPerDay_->value(),
        reviewsPerDay_->value() };
}

} // namespace quillane
