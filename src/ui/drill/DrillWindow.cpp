/*
 * Runs a drill on verb forms over three pages: set-up, question and result. start() turns the
 * choices on screen into a scope for drill_, which holds the questions; showQuestion() presents
 * the current one, and enterInAnswer() has it judged, then goes on at the next Enter until none is
 * left and showEnd() lists the misses. What a key or command does depends on the page shown and on
 * the state of drill_. speech_ decides whether a question is read or heard, and its pace is shared
 * with the rest of the program through the kept choices.
 */
#include "DrillWindow.h"

#include "PacingBox.h"
#include "PersonsBox.h"

#include "classroom/ClassroomMessages.h"
#include "drill/Choices.h"
#include "drill/DrillMessages.h"
#include "drill/Questions.h"
#include "judge/JudgeMessages.h"
#include "speech/Phonemes.h"
#include "state/Messages.h"
#include "ui/card/VerbBox.h"
#include "ui/platform/Colors.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/ProgramSpeech.h"
#include "ui/reference/ReferenceCommands.h"
#include "ui/reference/ReferenceLibrary.h"
#include "verbfile/FieldNames.h"
#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstddef>
#include <initializer_list>

namespace quillane {

namespace {

// The stored form with its marked characters in red and underlined.
QString MarkedForm(const QString &form, const std::vector<bool> &marked)
{
    // `marked` needs a flag for each UTF-16 unit of `form`, since at() throws past its end. One
    // span covers a run of marked characters: for "aimes" with the last two flagged, "aim" goes
    // out plain, a span opens before "e", and the check after the loop closes it.
    QString html;
    bool open = false;
    for (qsizetype i = 0; i < form.size(); ++i) {
        const bool mark = marked.at(static_cast<std::size_t>(i));
        if (mark != open) {
            html += mark ? QStringLiteral("<span style=\"color:%1; text-decoration:underline\">")
                               .arg(colors::Wrong.name())
                         : QStringLiteral("</span>");
            open = mark;
        }
        // Escaping comes first, or the ampersand of the no-break space would be escaped in turn.
        // Ordinary spaces next to each other would be collapsed in rich text, and a marked one
        // could vanish.
        html += QString(form.at(i)).toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;"));
    }
    if (open)
        html += QStringLiteral("</span>");
    return html;
}

// The verdict as the question shows it: the word, green or red, and the whole stored form, the
// characters that differ from the answer marked, after the words the answer put before it
// when some of them were wrong.
QString VerdictHtml(const judge::Judgement &judgement, const QString &form)
{
    // Any verdict but Right takes the wrong colour, so an accent slip is red too.
    const bool right = judgement.verdict == judge::Verdict::Right;
    // One arg() call with all four texts fills the places in a single pass, so a percent sign
    // inside a form is not taken for a place.
    return QStringLiteral("<b style=\"color:%1\">%2</b> %3%4")
        .arg((right ? colors::Right : colors::Wrong).name(), judge::messages::VerdictText(judgement),
            MarkedForm(judgement.lead, judgement.leadMarked), MarkedForm(form, judgement.marked));
}

// A line of explanation under the verdict, in grey.
QString NoteHtml(const QString &text)
{
    // The line break belongs to the note, so an empty text adds no blank line to the verdict.
    return text.isEmpty() ? QString()
                          : QStringLiteral("<br><span style=\"color:#808080; font-weight:normal\">%1</span>")
                                .arg(text.toHtmlEscaped());
}

// An answer heard as the stored form is, in a listening drill: right, naming what was asked.
QString SoundsAlikeHtml(const QString &form, int field)
{
    return QStringLiteral("<b style=\"color:%1\">%2</b>%3")
        .arg(colors::Right.name(),
            judge::messages::VerdictText(judge::Verdict::Right) + QStringLiteral("（同じ発音）"),
            (form + QStringLiteral("　") + drill::messages::QuestionName(field)).toHtmlEscaped());
}

// The stored form's pronunciation under the verdict, where espeak-ng can write it out.
QString PronunciationNote(const QString &form)
{
    const QString line = speech::PronunciationLine(form, ProgramPhonemizer());
    if (line.isEmpty())
        return {};
    return QStringLiteral("<br><span style=\"font-weight:normal\">%1</span>").arg(line.toHtmlEscaped());
}

QPushButton *Button(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

DrillWindow::DrillWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDrill"));
    setWindowTitle(classroom::messages::WithLearner(drill::messages::WindowTitle()));
    setFont(fonts::PGothic(9));
    // The stack is made before its pages, because filling in the set-up can reach showCounts(),
    // which asks page().
    pages_ = new QStackedWidget(this);
    // The pages go in by the order of the Page enum: the stack's index is cast to a Page and back.
    pages_->addWidget(buildSetup());
    pages_->addWidget(buildQuestion());
    pages_->addWidget(buildEnd());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pages_);
}

QWidget *DrillWindow::buildSetup()
{
    auto *page = new QWidget(this);
    auto *range = new QGroupBox(QStringLiteral("範囲"), page);
    all_ = new QRadioButton(QStringLiteral("すべての活用形"), range);
    all_->setObjectName(QStringLiteral("optDrillAll"));
    all_->setChecked(true);
    shown_ = new QRadioButton(QStringLiteral("表示中の活用形だけ"), range);
    shown_->setObjectName(QStringLiteral("optDrillShown"));
    numbered_ = new QRadioButton(QStringLiteral("番号"), range);
    numbered_->setObjectName(QStringLiteral("optDrillNumbers"));
    auto *choices = new QButtonGroup(range);
    for (QRadioButton *each : { all_, shown_, numbered_ })
        choices->addButton(each);
    from_ = new QSpinBox(range);
    from_->setObjectName(QStringLiteral("txtDrillFrom"));
    to_ = new QSpinBox(range);
    to_->setObjectName(QStringLiteral("txtDrillTo"));
    for (QSpinBox *number : { from_, to_ })
        number->setRange(1, MaxRecords);
    // These follow later changes only; applyChoices() sets the state the boxes start with.
    connect(numbered_, &QRadioButton::toggled, from_, &QSpinBox::setEnabled);
    connect(numbered_, &QRadioButton::toggled, to_, &QSpinBox::setEnabled);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(numbered_);
    numbers->addWidget(from_);
    numbers->addWidget(new QLabel(QStringLiteral("から"), range));
    numbers->addWidget(to_);
    numbers->addWidget(new QLabel(QStringLiteral("まで"), range));
    numbers->addStretch();
    auto *rangeLayout = new QVBoxLayout(range);
    rangeLayout->addWidget(all_);
    rangeLayout->addWidget(shown_);
    rangeLayout->addLayout(numbers);

    auto *fields = new QGroupBox(QStringLiteral("項目"), page);
    auto *fieldLayout = new QGridLayout(fields);
    // Tenses run down one column and then the next. If TenseCount were 8, group 5 would go to row
    // 5 % 4 = 1, column 5 / 4 = 1, and the header fields to row 4 across both columns.
    for (int group = 0; group <= drill::HeaderGroup; ++group) {
        auto *check = new QCheckBox(drill::messages::GroupName(group), fields);
        check->setObjectName(QStringLiteral("chkDrillField_%1").arg(group));
        groups_.at(static_cast<std::size_t>(group)) = check;
        // The tenses in two columns as the card has them, the header fields below.
        if (group < TenseCount)
            fieldLayout->addWidget(check, group % (TenseCount / 2), group / (TenseCount / 2));
        else
            fieldLayout->addWidget(check, TenseCount / 2, 0, 1, 2);
    }
    // The compound tenses beside them, in two columns too.
    for (int tense = 0; tense < compound::CompoundTenseCount; ++tense) {
        const int group = drill::FirstCompoundGroup + tense;
        auto *check = new QCheckBox(drill::messages::GroupName(group), fields);
        check->setObjectName(QStringLiteral("chkDrillField_%1").arg(group));
        groups_.at(static_cast<std::size_t>(group)) = check;
        // Columns 0 and 1 belong to the simple tenses, hence the 2. With the same four rows,
        // compound tense 5 goes to row 1, column 3.
        fieldLayout->addWidget(check, tense % (TenseCount / 2), 2 + tense / (TenseCount / 2));
    }

    count_ = new QSpinBox(page);
    count_->setObjectName(QStringLiteral("txtDrillCount"));
    // The upper end is every form of a full file.
    count_->setRange(1, MaxRecords * FormCount);
    startButton_ = Button(QStringLiteral("開始"), "cmdDrillStart", page);
    startButton_->setDefault(true);
    connect(startButton_, &QPushButton::clicked, this, &DrillWindow::start);
    pacing_ = new PacingBox(page);
    connect(pacing_, &PacingBox::changed, this, &DrillWindow::showCounts);
    persons_ = new PersonsBox(page);
    connect(persons_, &PersonsBox::changed, this, &DrillWindow::showCounts);
    forms_ = new QLabel(page);
    forms_->setObjectName(QStringLiteral("lblDrillForms"));
    forms_->setTextFormat(Qt::PlainText);
    forms_->setWordWrap(true); // a file that cannot be read is said here, reason and all
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("問題数"), page));
    bottom->addWidget(count_);
    bottom->addStretch();
    bottom->addWidget(startButton_);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(range);
    layout->addWidget(fields);
    layout->addWidget(persons_);
    layout->addWidget(pacing_);
    layout->addWidget(forms_);
    layout->addWidget(buildSpeech(page));
    layout->addLayout(bottom);
    layout->addStretch();

    // The saved choices go in before the widgets below are connected, so filling them in does not
    // call showCounts() for each one. count_ is not connected at all: the counts depend on the
    // scope and the pacing, not on how many questions are wanted.
    applyChoices(drill::LoadChoices());
    // The counts follow every choice as it changes.
    for (QRadioButton *each : { all_, shown_, numbered_ })
        connect(each, &QRadioButton::toggled, this, &DrillWindow::showCounts);
    for (QSpinBox *number : { from_, to_ })
        connect(number, &QSpinBox::valueChanged, this, &DrillWindow::showCounts);
    for (QCheckBox *check : groups_)
        connect(check, &QCheckBox::toggled, this, &DrillWindow::showCounts);
    return page;
}

void DrillWindow::applyChoices(const drill::Choices &choices)
{
    // A range that is neither Shown nor Numbers falls back to all forms.
    QRadioButton *range = choices.range == drill::Range::Shown ? shown_
        : choices.range == drill::Range::Numbers               ? numbered_
                                                               : all_;
    range->setChecked(true);
    // toggled comes only with a change. all_ is checked from the start, so for a saved Range::All
    // nothing would be emitted and the boxes would stay enabled without these two lines.
    from_->setEnabled(numbered_->isChecked());
    to_->setEnabled(numbered_->isChecked());
    // A spin box clamps what it is given, so a saved number outside 1 to MaxRecords ends at the
    // nearer limit.
    from_->setValue(choices.from);
    to_->setValue(choices.to);
    for (std::size_t group = 0; group < groups_.size(); ++group)
        groups_.at(group)->setChecked(choices.groups.test(group));
    count_->setValue(choices.count);
    pacing_->setPacing(choices.pacing);
}

// Reads the set-up page back into the form applyChoices() takes. The persons are not part of it:
// showCounts() and start() add them to the scope themselves, and start() keeps them separately.
drill::Choices DrillWindow::choices() const
{
    drill::Choices choices;
    choices.range = all_->isChecked() ? drill::Range::All
        : shown_->isChecked()         ? drill::Range::Shown
                                      : drill::Range::Numbers;
    choices.from = from_->value();
    choices.to = to_->value();
    for (std::size_t group = 0; group < groups_.size(); ++group)
        choices.groups.set(group, groups_.at(group)->isChecked());
    choices.count = count_->value();
    choices.pacing = pacing_->pacing();
    return choices;
}

void DrillWindow::showCounts()
{
    // Nothing is counted while the page cannot be seen; showEvent() and the button back to the
    // set-up call this again. The check also keeps a change of the widgets from altering the
    // pacing of a drill under way.
    if (page() != Page::Setup || !isVisible())
        return;
    const drill::Choices now = choices();
    // Set before the drill is asked for its counts and allowance, so that both are asked under the
    // pacing on screen.
    drill_.setPacing(now.pacing);
    const QDate today = QDate::currentDate();
    // start() builds its scope by the same steps. The two must stay alike, or the counts shown
    // would describe another drill than the one started.
    drill::Scope scope = drill::Drill::ScopeOf(now.range, now.from, now.to, now.groups);
    scope.fields = drill::WithPersons(scope.fields, persons_->persons());
    // A file that cannot be read is said where the counts would be, before a drill is started.
    const FileResult<drill::FormCounts> counts = drill_.counts(scope, today);
    forms_->setText(counts ? drill::messages::CountsText(counts.value, drill_.allowance(today))
                           : quillane::messages::CannotDrill(*counts.failure));
}

QWidget *DrillWindow::buildQuestion()
{
    auto *page = new QWidget(this);
    position_ = new QLabel(page);
    position_->setObjectName(QStringLiteral("lblDrillPosition"));
    infinitive_ = new QLabel(page);
    infinitive_->setObjectName(QStringLiteral("lblDrillInfinitive"));
    infinitive_->setFont(fonts::Latin(20));
    infinitive_->setTextFormat(Qt::PlainText);
    fieldName_ = new QLabel(page);
    fieldName_->setObjectName(QStringLiteral("lblDrillField"));
    fieldName_->setFont(fonts::PGothic(12));
    // The card's box, with its characters, accent key, palette, length and undo.
    answer_ = new VerbBox(0, page);
    answer_->setObjectName(QStringLiteral("txtDrillAnswer"));
    answer_->setFont(fonts::Latin(14));
    connect(answer_, &VerbBox::enterPressed, this, &DrillWindow::enterInAnswer);
    verdict_ = new QLabel(page);
    verdict_->setObjectName(QStringLiteral("lblDrillVerdict"));
    verdict_->setFont(fonts::Latin(14));
    verdict_->setTextFormat(Qt::RichText);
    // Room for two lines is kept from the start, so a verdict with one line under it does not push
    // the widgets below. The font is set first, as the height is taken from it.
    verdict_->setMinimumHeight(verdict_->fontMetrics().height() * 2);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(position_);
    layout->addSpacing(8);
    layout->addWidget(infinitive_);
    layout->addWidget(fieldName_);
    layout->addSpacing(8);
    layout->addWidget(answer_);
    layout->addWidget(verdict_);
    leech_ = new QLabel(page);
    leech_->setObjectName(QStringLiteral("lblDrillLeech"));
    leech_->setTextFormat(Qt::PlainText);
    leech_->setWordWrap(true);
    leech_->setFont(fonts::PGothic(11));
    layout->addWidget(leech_);
    openTable_ = Button(QStringLiteral("表を開く"), "cmdDrillOpenTable", page);
    openTable_->setFocusPolicy(Qt::NoFocus); // Enter in the answer still goes on
    openTable_->hide();
    // Shown only while the question it was shown for is the current one.
    connect(openTable_, &QPushButton::clicked, this, [this] {
        // current() is still the question judged: the button appears with a verdict and is hidden
        // again before the next question is shown.
        const drill::Question &asked = drill_.current();
        emit openBoxOnCard(asked.record, asked.field);
    });
    layout->addWidget(openTable_, 0, Qt::AlignLeft);
    hear_ = Button(QStringLiteral("もう一度聞く"), "cmdDrillHear", page);
    hear_->setFocusPolicy(Qt::NoFocus); // the keyboard stays in the answer
    // The button is visible only when listening, and then spokenText() is the stored form even
    // before an answer. The pace is read at the click, so a change made during the question
    // counts.
    connect(hear_, &QPushButton::clicked, this,
        [this] { speech::Pronounce(spokenText(), ProgramSpeaker(), speech_.pace); });
    layout->addWidget(hear_, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

QWidget *DrillWindow::buildEnd()
{
    auto *page = new QWidget(this);
    counts_ = new QLabel(page);
    counts_->setObjectName(QStringLiteral("lblDrillCounts"));
    counts_->setFont(fonts::PGothic(12));
    missed_ = new QTreeWidget(page);
    missed_->setObjectName(QStringLiteral("lstDrillMissed"));
    missed_->setRootIsDecorated(false);
    missed_->setUniformRowHeights(true);
    missed_->setHeaderLabels({ QString::fromUtf16(HeaderFieldNames.front()), PlaceHeading(),
        QStringLiteral("答え"), QStringLiteral("正しい形") });
    againButton_ = Button(QStringLiteral("間違えた問題をもう一度"), "cmdDrillAgain", page);
    connect(againButton_, &QPushButton::clicked, this, &DrillWindow::again);
    auto *setup = Button(QStringLiteral("設定に戻る"), "cmdDrillSetup", page);
    // showCounts() did nothing while the other pages were up, so the counts are refreshed after
    // the switch; before it, the call would still return at once.
    connect(setup, &QPushButton::clicked, this, [this] {
        pages_->setCurrentIndex(static_cast<int>(Page::Setup));
        showCounts();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(againButton_);
    buttons->addStretch();
    buttons->addWidget(setup);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(counts_);
    layout->addWidget(missed_, 1);
    layout->addLayout(buttons);
    return page;
}

DrillWindow::Page DrillWindow::page() const
{
    return static_cast<Page>(pages_->currentIndex());
}

void DrillWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Comes before PrepareDrill(), because it may turn listening off in speech_ when there is no
    // speech.
    showSpeechState();
    speech::PrepareDrill(speech_, ProgramSpeaker());
    // The set-up follows the file and the card: the numbers it holds, the record shown.
    const drill::Records records = drill::RecordsNow();
    // Records count from 1: with 4 in the file, a card showing 5 is not in it, and with an empty
    // file no card is.
    const bool shownInFile = records.shown >= 1 && records.shown <= records.count;
    shown_->setEnabled(shownInFile);
    // Disabling a radio button leaves it checked, so the choice has to be moved to one that can be
    // used.
    if (!shownInFile && shown_->isChecked())
        all_->setChecked(true);
    // Numbers the user is drilling by are left alone; otherwise the boxes offer the whole file. An
    // empty file gives 1 to 1, as the boxes start at 1.
    if (page() == Page::Setup && !numbered_->isChecked()) {
        from_->setValue(1);
        to_->setValue(std::max(1, records.count));
    }
    // A window shown again during a drill keeps its question; progress is read anew only for the
    // set-up, and before the counts are worked out.
    if (page() == Page::Setup) {
        drill_.readProgress();
        showCounts();
    }
}

// Begins a drill from the choices on screen. Choices and persons are saved before the attempt, so
// they are kept even if the drill cannot start; then the result is false and the set-up page
// stays.
bool DrillWindow::start()
{
    const drill::Choices now = choices();
    drill::SaveChoices(now);
    drill::KeepPersons(persons_->persons());
    drill_.setPacing(now.pacing);
    drill::Scope scope = drill::Drill::ScopeOf(now.range, now.from, now.to, now.groups);
    scope.fields = drill::WithPersons(scope.fields, persons_->persons());
    if (!drill_.start(scope, now.count, QDate::currentDate()))
        return false;
    readyReference();
    showQuestion();
    return true;
}

void DrillWindow::again()
{
    // When the drill has nothing to repeat, the result page stays as it is.
    if (drill_.again())
        showQuestion();
}

void DrillWindow::stop()
{
    // The result page shows what was answered before the drill was broken off.
    drill_.stop();
    showEnd();
}

void DrillWindow::showQuestion()
{
    // The last question ends here too: enterInAnswer() calls next() and then this, and a drill
    // that has run out goes to the result page.
    if (!drill_.running()) {
        showEnd();
        return;
    }
    const drill::Question &question = drill_.current();
    // position() counts from 0, so the first of 20 questions shows as 1 / 20.
    position_->setText(QStringLiteral("問題 %1 / %2").arg(drill_.position() + 1).arg(drill_.size()));
    infinitive_->setText(question.infinitive);
    fieldName_->setText(drill::messages::QuestionName(question.field));
    // Called after the field's name is set, because in a listening drill it puts an instruction in
    // the name's place.
    hearQuestion();
    // Undoes the lock that enterInAnswer() put on the box after the previous verdict.
    answer_->setReadOnly(false);
    answer_->clear();
    verdict_->clear();
    leech_->clear();
    openTable_->hide();
    pages_->setCurrentIndex(static_cast<int>(Page::Question));
    answer_->setFocus(Qt::OtherFocusReason);
}

void DrillWindow::enterInAnswer()
{
    if (page() != Page::Question || !drill_.running())
        return;
    // Enter has two meanings: the first judges the answer, the second leaves the verdict and goes
    // on.
    if (drill_.answered()) {
        drill_.next();
        showQuestion();
        return;
    }
    // Must come before text() is read below, so that a character still being composed is judged
    // with the rest.
    answer_->commitComposition();
    // Asked again at each answer, because the loading begun at the start of the drill may finish
    // in the middle of it.
    drill_.useReference(reference::LoadedReference());
    // Listening, an answer that sounds as the stored form does is right too.
    bool heardAlike = false;
    // Left empty unless the user is listening and there is a phonemizer; the answer is then judged
    // by its spelling.
    drill::Drill::AlsoRight soundsAlike;
    speech::Phonemizer *phonemizer = speech_.listening ? ProgramPhonemizer() : nullptr;
    if (phonemizer) {
        // The assignment in the return is meant: it reports the comparison to the drill and keeps
        // it for the verdict shown. heardAlike is captured by reference, so this function may be
        // used only during the answer() call below.
        soundsAlike = [phonemizer, &heardAlike](const QString &typed, const QString &stored) {
            return heardAlike = speech::SoundsAlike(typed, stored, *phonemizer);
        };
    }
    const judge::Judgement judgement = drill_.answer(answer_->text(), soundsAlike);
    answer_->setReadOnly(true); // the answer stays as judged
    const drill::Question &asked = drill_.current();
    // Heard, the question now shows its tense and person too.
    fieldName_->setText(drill::messages::QuestionName(asked.field));
    speech::SpeakVerdict(speech_, asked.form, ProgramSpeaker());
    showVerdict(judgement, asked, heardAlike);
}

// The reference, where it is installed, starts loading as a drill starts (a moment, beside the
// window): the verdicts accept its spellings once it has loaded.
void DrillWindow::readyReference()
{
    reference::Loader::instance().load();
}

void DrillWindow::showVerdict(
    const judge::Judgement &judgement, const drill::Question &asked, bool heardAlike)
{
    // When the reference decided the verdict, the note says the table differs and the button
    // offers to open it. In the other cases the note comes from DrillReferenceNote(). An answer
    // right by its sound replaces the marked form, whatever the note says.
    const bool byReference = judgement.basis == judge::Basis::Reference;
    verdict_->setText(
        (heardAlike ? SoundsAlikeHtml(asked.form, asked.field) : VerdictHtml(judgement, asked.form))
        + PronunciationNote(asked.form)
        + NoteHtml(byReference ? judge::messages::TableDiffers(asked.form)
                               : DrillReferenceNote(asked.infinitive, asked.field, asked.form)));
    leech_->setText(drill_.leechNow() ? drill::messages::LeechNote() : QString());
    openTable_->setVisible(byReference);
}

void DrillWindow::showEnd()
{
    using judge::Verdict;
    counts_->setText(QStringLiteral("%1 %2　%3 %4　%5 %6")
                         .arg(judge::messages::VerdictText(judge::Verdict::Right))
                         .arg(drill_.count(judge::Verdict::Right))
                         .arg(judge::messages::VerdictText(judge::Verdict::AccentSlip))
                         .arg(drill_.count(judge::Verdict::AccentSlip))
                         .arg(judge::messages::VerdictText(judge::Verdict::Wrong))
                         .arg(drill_.count(judge::Verdict::Wrong)));
    missed_->clear();
    for (const drill::Missed &each : drill_.missed()) {
        auto *row = new QTreeWidgetItem(missed_,
            { each.question.infinitive, drill::messages::FieldTitle(each.question.field), each.answer,
                each.question.form });
        // Columns 0, 2 and 3 hold French text; column 1, the field's Japanese title, keeps the
        // window's font.
        for (const int column : { 0, 2, 3 })
            row->setFont(column, fonts::Latin(10));
    }
    // The correct form, in the last column, is not fitted, as a tree view stretches its last
    // section over the space left.
    for (const int column : { 0, 1, 2 })
        missed_->resizeColumnToContents(column);
    againButton_->setEnabled(!drill_.missed().empty());
    pages_->setCurrentIndex(static_cast<int>(Page::End));
    // A disabled button cannot take the focus, so after a drill without misses it is not asked to.
    if (againButton_->isEnabled())
        againButton_->setFocus(Qt::OtherFocusReason);
}

QWidget *DrillWindow::buildSpeech(QWidget *page)
{
    speech_ = KeptSpeechChoices();
    connect(&ProgramSpeechNews(), &SpeechNews::availabilityChanged, this, [this] { showSpeechState(); });
    auto *group = new QGroupBox(QStringLiteral("読み上げ"), page);
    readAnswers_ = new QCheckBox(QStringLiteral("答えを読み上げる"), group);
    readAnswers_->setObjectName(QStringLiteral("chkDrillReadAnswers"));
    readAnswers_->setChecked(speech_.readAnswers);
    listening_ = new QCheckBox(QStringLiteral("聞き取り"), group);
    listening_->setObjectName(QStringLiteral("chkDrillListening"));
    listening_->setChecked(speech_.listening);
    normal_ = new QRadioButton(QStringLiteral("ふつう"), group);
    normal_->setObjectName(QStringLiteral("optSpeechNormal"));
    slow_ = new QRadioButton(QStringLiteral("ゆっくり"), group);
    // Set before the connections below, so that showing the kept choices does not save them again.
    slow_->setObjectName(QStringLiteral("optSpeechSlow"));
    (speech_.pace == speech::Pace::Slow ? slow_ : normal_)->setChecked(true);
    auto *pace = new QButtonGroup(group);
    pace->addButton(normal_);
    pace->addButton(slow_);
    // normal_ is not in the list: the two paces exclude each other, so a change of pace always
    // toggles slow_ as well, and one connection avoids saving twice.
    for (QAbstractButton *each : std::initializer_list<QAbstractButton *> { readAnswers_, listening_, slow_ })
        connect(each, &QAbstractButton::toggled, this, &DrillWindow::keepSpeech);
    // The pace is one choice with the voice dialog's: chosen there, it shows here.
    connect(&ProgramSpeechNews(), &SpeechNews::choicesChanged, this, [this] {
        // Only the pace is taken over; reading and listening stay as this window has them. With
        // slow_ blocked, showing the new pace does not run keepSpeech(), which would save the
        // choices once more in answer to their own news.
        speech_.pace = KeptSpeechChoices().pace;
        const QSignalBlocker quiet(slow_);
        (speech_.pace == speech::Pace::Slow ? slow_ : normal_)->setChecked(true);
    });
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(readAnswers_);
    layout->addWidget(listening_);
    layout->addStretch();
    layout->addWidget(new QLabel(QStringLiteral("速さ"), group));
    layout->addWidget(normal_);
    layout->addWidget(slow_);
    return group;
}

void DrillWindow::showSpeechState()
{
    // The widgets are enabled and disabled together, and the tooltip is replaced in both cases, so
    // an old one does not remain when the state changes.
    const speech::CommandState state = speech::SpeechCommandState(ProgramSpeaker());
    for (QWidget *each :
        std::initializer_list<QWidget *> { readAnswers_, listening_, normal_, slow_, hear_ }) {
        each->setEnabled(state.enabled);
        each->setToolTip(state.toolTip);
    }
    // Without speech no question can be heard: the drill shows every question.
    if (!state.enabled && listening_->isChecked()) {
        // The box is cleared with its signals blocked, so keepSpeech() does not run and the choice
        // saved earlier is not overwritten here. speech_ must then be changed by hand.
        const QSignalBlocker quiet(listening_);
        listening_->setChecked(false);
        speech_.listening = false;
    }
}

void DrillWindow::keepSpeech()
{
    // Filled by position: pace, reading, listening. The whole value is rebuilt from the widgets,
    // so it does not matter which of them changed.
    speech_ = { slow_->isChecked() ? speech::Pace::Slow : speech::Pace::Normal, readAnswers_->isChecked(),
        listening_->isChecked() };
    KeepSpeechChoices(speech_);
    speech::PrepareDrill(speech_, ProgramSpeaker());
}

void DrillWindow::hearQuestion()
{
    hear_->setVisible(speech_.listening);
    // The tense and person would give the answer away; enterInAnswer() puts them back once it is
    // judged. The infinitive stays in view.
    if (speech_.listening)
        fieldName_->setText(QStringLiteral("聞こえた形を書いてください"));
    speech::SpeakQuestion(speech_, drill_.current().form, ProgramSpeaker());
}

HelpTopic DrillWindow::helpTopic() const
{
    // The speech group box is found as the parent of one of its check boxes. With no widget
    // focused, isAncestorOf() gets null and answers false, which leads to the drill's topic.
    const QWidget *choices = readAnswers_->parentWidget();
    return choices->isAncestorOf(QApplication::focusWidget()) ? HelpTopic::Speech : HelpTopic::Drill;
}

TextTarget *DrillWindow::editTarget()
{
    // An answer already judged offers no target, so text commands cannot change it.
    return answer_->isReadOnly() ? nullptr : answer_;
}

QString DrillWindow::spokenText() const
{
    if (page() != Page::Question || !drill_.running())
        return {};
    // Before an answer is given, a written question yields only what the user has typed, so that
    // reading aloud does not reveal the form. A listening drill is meant to speak it.
    if (speech_.listening || drill_.answered())
        return drill_.current().form;
    return answer_->text();
}

void DrillWindow::keyPressEvent(QKeyEvent *event)
{
    // A default button reacts to Enter only inside a QDialog, and this window is a plain QWidget,
    // so Enter on the set-up page is handled here.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad arrives with KeypadModifier; with other modifiers the key goes
    // on to the base class.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (enter && page() == Page::Setup) {
            start();
            return;
        }
        if (event->key() == Qt::Key_Escape && page() == Page::Question) {
            stop();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillane
