/*
 * Fits the memory model's weights to the answer log, keeps them in the settings and words the
 * outcome for the learner. TuneFromLog reads the log, grades it through GradedAnswers and runs the
 * fit, but stores nothing; applying a result takes a separate call to KeepParameters. Every read
 * of the kept weights goes through StoredParameters, which accepts a whole valid set or none.
 * TuningText turns the resulting status into the dialog's text.
 */
#include "Tuning.h"

#include "DrillMessages.h"

#include "state/Settings.h"

#include <QLocale>
#include <QStringList>

#include <cstddef>
#include <limits>
#include <unordered_set>

namespace quillane::drill {

namespace {

// Gives the weights only if there are exactly ParameterCount of them, each a number and all within
// bounds. One bad word drops the whole set, so stored and default weights are never mixed.
std::optional<Parameters> StoredParameters()
{
    const QStringList words = settings::Read(settings::DrillWeights).split(u' ', Qt::SkipEmptyParts);
    if (words.size() != static_cast<qsizetype>(ParameterCount))
        return std::nullopt;
    Parameters w {};
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        bool ok = false;
        w[i] = words[static_cast<qsizetype>(i)].toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Weights edited by hand into something the model cannot run on count as none.
    return WithinBounds(w) ? std::optional(w) : std::nullopt;
}

} // namespace

Parameters KeptParameters()
{
    return StoredParameters().value_or(DefaultParameters());
}

// Tests the stored text as KeptParameters does, so weights that are present but unusable count as
// not kept.
bool FittedParametersKept()
{
    return StoredParameters().has_value();
}

// Joined by single spaces, as StoredParameters splits them. Bounds are not checked here but at
// reading, so weights outside them would be stored and then ignored.
void KeepParameters(const Parameters &w)
{
    QStringList words;
    for (const double weight : w)
        words.append(QString::number(weight, 'g', 17)); // read back to the same double
    settings::Keep(settings::DrillWeights, words.join(u' '));
}

void RestoreDefaultParameters()
{
    // Empty text splits into no words, so the count test in StoredParameters fails and the
    // defaults apply.
    settings::Keep(settings::DrillWeights, QString());
}

// The log must be in the order the answers were given, since grading depends on whether the form
// came up earlier. The result has one entry for each logged answer, in the same order.
std::vector<GradedAnswer> GradedAnswers(const std::vector<LoggedAnswer> &log, const Pacing &pacing)
{
    std::vector<GradedAnswer> answers;
    answers.reserve(log.size());
    std::unordered_set<int> seen;
    for (const LoggedAnswer &answer : log) {
        // `insert` reports true for a key it has not seen, so the first answer to a form gives
        // false here and later ones true.
        const bool before = !seen.insert(FormKey(answer.record, answer.field)).second;
        // An answer without a time is graded as if it took the longest time possible.
        const Grade grade = GradeOf(
            answer.verdict, pacing, answer.milliseconds.value_or(std::numeric_limits<qint64>::max()), before);
        answers.push_back({ answer.record, answer.field, answer.day.toJulianDay(), grade });
    }
    return answers;
}

Tuning TuneFromLog(const QString &logPath, const Pacing &pacing, const std::function<bool(double)> &going)
{
    Tuning tuning;
    // An invalid day sets no starting point, so the whole log is read.
    const LogRead log = ReadAnswerLog(logPath, QDate());
    if (log.status == LogRead::Status::Unreadable) {
        tuning.status = Tuning::Status::Unreadable;
        return tuning;
    }
    const std::vector<GradedAnswer> answers = GradedAnswers(log.answers, pacing);
    tuning.shortfall = ShortfallOf(answers);
    // Returns with the status Tuning starts with, TooShort, and the shortfall just worked out.
    if (!tuning.shortfall.enough())
        return tuning;
    bool stopped = false;
    // The fit gives no report both when it is stopped and when it has nothing to judge by;
    // `stopped` tells the two apart afterwards. An empty `going` never stops it.
    tuning.report = FitParameters(answers, true, [&](double done) {
        stopped = going && !going(done);
        return !stopped;
    });
    // A log long enough whose answers hold no prediction to judge by is as good as too short.
    tuning.status = tuning.report ? Tuning::Status::Fitted
        : stopped                 ? Tuning::Status::Stopped
                                  : Tuning::Status::TooShort;
    return tuning;
}

namespace messages {

QString TuningTitle()
{
    return QStringLiteral("記録から調整");
}

QString TuningProgress()
{
    return QStringLiteral("解答の記録に合わせてパラメータを調整しています...");
}

// `fittedKept` speaks of the weights in use before this fit is applied, so its sentence is added
// whatever the status.
QString TuningText(const Tuning &tuning, bool fittedKept)
{
    const QLocale numbers(QLocale::Japanese);
    QString text;
    switch (tuning.status) {
    // Names only what is lacking: 120 answers short and no forms short gives just the answers
    // part. If nothing is lacking, the log was long enough but the fit had no predictions to
    // compare, and the other sentence says so.
    case Tuning::Status::TooShort: {
        QStringList lacking;
        if (tuning.shortfall.answers > 0)
            lacking.append(
                QStringLiteral("解答があと %1 回").arg(numbers.toString(tuning.shortfall.answers)));
        if (tuning.shortfall.forms > 0)
            lacking.append(QStringLiteral("形があと %1 個").arg(numbers.toString(tuning.shortfall.forms)));
        text = QStringLiteral("記録から調整するには、%1 個以上の形への %2 回以上の解答が要ります。")
                   .arg(numbers.toString(FitLeastForms), numbers.toString(FitLeastAnswers));
        if (!lacking.isEmpty())
            text += QStringLiteral("\n%1 必要です。").arg(lacking.join(QStringLiteral("、")));
        else
            text += QStringLiteral("\n記録の解答では予測を比べられません。");
        break;
    }
    case Tuning::Status::Unreadable:
        text = LogLeftAlone();
        break;
    case Tuning::Status::Stopped:
        text = QStringLiteral("調整を中止しました。パラメータは変わっていません。");
        break;
    case Tuning::Status::Fitted: {
        // TuneFromLog sets Fitted only when there is a report, and the dereference relies on that.
        // A Tuning built elsewhere must keep the same rule.
        const FitReport &report = *tuning.report;
        text = QStringLiteral("記録の最後の 5 分の 1（予測 %1 件）での対数損失（小さいほど良い）:\n"
                              "既定のパラメータ　%2\n調整したパラメータ　%3\n")
                   .arg(numbers.toString(report.heldOut), QString::number(report.defaultLoss, 'f', 4),
                       QString::number(report.fittedLoss, 'f', 4));
        text += report.better()
            ? QStringLiteral("調整したパラメータのほうがよく当たります。「適用」で次の練習から使います。")
            : QStringLiteral("調整したパラメータは既定より当たらないため、適用しません。");
        break;
    }
    }
    if (fittedKept)
        text += QStringLiteral(
            "\nいまは前に調整したパラメータを使っています。「既定に戻す」で既定に戻ります。");
    return text;
}

QString TuningApplied()
{
    return QStringLiteral("調整したパラメータを適用しました。次の練習から使います。");
}

QString TuningRestored()
{
    return QStringLiteral("パラメータを既定に戻しました。");
}

} // namespace messages

} // namespace quillane::drill
