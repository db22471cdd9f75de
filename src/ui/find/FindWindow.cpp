#include "FindWindow.h"

#include "speech/Speech.h"
#include "state/Messages.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/FrenchTyping.h"
#include "ui/platform/ResultTable.h"
#include "ui/reference/ReferenceLibrary.h"
#include "verbfile/FieldNames.h"
#include "verbfile/VerbRecord.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace quillane {

int FoundModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(compound_.size()) + finder_.count();
}

int FoundModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

namespace {

// What a row shows in `column`.
QVariant Cell(int column, int record, const QString &infinitive, const QString &place, const QString &text)
{
    switch (column) {
    case FoundModel::Number:
        return record;
    case FoundModel::Infinitive:
        return infinitive;
    case FoundModel::Place:
        return place;
    case FoundModel::Text:
        return text;
    default:
        return {};
    }
}

} // namespace

QVariant FoundModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The compound forms found come first, then the finder's rows.
    const auto compoundRows = static_cast<int>(compound_.size());
    const bool compoundRow = index.row() < compoundRows;
    search::Found each {};
    if (!compoundRow) {
        each = finder_.found(index.row() - compoundRows);
        if (each.record == 0)
            return {}; // not there while a search runs
    }
    if (role == Qt::TextAlignmentRole && index.column() == Number)
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    // A verb's further places repeat its number and infinitive in a paler ink, so that its rows
    // read as one group.
    if (!compoundRow && role == Qt::ForegroundRole
        && (index.column() == Number || index.column() == Infinitive) && index.row() > compoundRows
        && finder_.found(index.row() - compoundRows - 1).record == each.record)
        return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    if (role != Qt::DisplayRole)
        return {};
    if (compoundRow) {
        const compound::CompoundFound &found = compound_.at(static_cast<std::size_t>(index.row()));
        return Cell(
            index.column(), found.record, found.infinitive, compound::CompoundPlace(found), found.text);
    }
    return Cell(index.column(), each.record, each.infinitiveText(), FieldName(each.field), each.fieldText());
}

QVariant FoundModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Number:
        return QStringLiteral("番号");
    case Infinitive:
        return FieldName(0);
    case Place:
        return PlaceHeading();
    default:
        return QStringLiteral("活用形");
    }
}

FindWindow::FindWindow(
    std::function<void(const search::Found &)> open, std::function<void()> putAway, QWidget *parent)
    : QWidget(parent), open_(std::move(open)), putAway_(std::move(putAway)), model_(finder_, compound_, this),
      finder_(this)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("活用形検索"));
    setFont(fonts::PGothic(9));

    query_ = new QLineEdit(this);
    queryTarget_ = LineEditTarget(query_);
    query_->setObjectName(QStringLiteral("txtFind"));
    query_->setFont(fonts::Latin(10.5)); // a French form, typed as in a box
    query_->setClearButtonEnabled(true);
    query_->installEventFilter(this);
    TypeFrenchIn(query_);
    connect(query_, &QLineEdit::textChanged, this, &FindWindow::search);

    // A table rather than a tree: a tree lays out an item of its own for every row at each
    // search, and a broad query lists hundreds of thousands of places.
    results_ = new QTableView(this);
    results_->setObjectName(QStringLiteral("lstFound"));
    results_->setModel(&model_);
    results_->setFont(fonts::Latin(9)); // French forms; the places' names fall back to PGothic
    SetUpResultTable(results_);
    results_->setFocusPolicy(Qt::ClickFocus);
    QHeaderView *header = results_->horizontalHeader();
    header->setSectionsMovable(false);
    const QFontMetrics metrics(results_->font());
    header->resizeSection(FoundModel::Number, metrics.horizontalAdvance(QStringLiteral("0000000")));
    header->resizeSection(FoundModel::Infinitive, metrics.horizontalAdvance(QStringLiteral("M")) * 10);
    header->resizeSection(FoundModel::Place, FieldNameColumnWidth(metrics));
    connect(results_, &QTableView::activated, this, &FindWindow::openCurrent);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblFindStatus"));
    status_->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(query_);
    layout->addWidget(results_, 1);
    layout->addWidget(status_);
    setFocusProxy(query_);
}

void FindWindow::focusQuery()
{
    query_->setFocus(Qt::OtherFocusReason);
    query_->selectAll();
}

void FindWindow::search()
{
    // The rows on the screen stay while the search runs.
    const int top = std::max(0, results_->rowAt(0));
    const int bottom = results_->rowAt(results_->viewport()->height() - 1);
    const int last = bottom < 0 ? model_.rowCount() - 1 : bottom;
    // The compound forms come with the finder's rows, which the model takes all at once.
    nextCompound_ = compound::FindCompoundInTable(query_->text(), reference::LoadedReference(), participles_);
    finder_.start(query_->text(),
        { static_cast<std::size_t>(top), static_cast<std::size_t>(std::max(0, last - top + 1)) });
}

void FindWindow::replacing()
{
    model_.beginSearch();
    compound_ = std::move(nextCompound_);
    nextCompound_.clear();
}

void FindWindow::replaced()
{
    model_.endSearch();
    const bool failed = finder_.status().isEmpty() || finder_.busy();
    status_->setText(compound_.empty() || failed
            ? finder_.status()
            : messages::FoundCount(finder_.count() + static_cast<int>(compound_.size())));
    if (model_.rowCount() > 0)
        results_->setCurrentIndex(model_.index(0, 0));
}

std::optional<search::Found> FindWindow::currentFound() const
{
    const QModelIndex current = results_->currentIndex();
    const auto compoundRows = static_cast<int>(compound_.size());
    if (!current.isValid() || current.row() < compoundRows)
        return std::nullopt;
    const search::Found found = finder_.found(current.row() - compoundRows);
    if (found.record == 0)
        return std::nullopt; // not there while a search runs
    return found;
}

const compound::CompoundFound *FindWindow::currentCompound() const
{
    const QModelIndex current = results_->currentIndex();
    if (!current.isValid() || current.row() >= static_cast<int>(compound_.size()))
        return nullptr;
    return &compound_.at(static_cast<std::size_t>(current.row()));
}

QString FindWindow::spokenText() const
{
    if (const compound::CompoundFound *shown = currentCompound())
        return shown->text;
    const std::optional<search::Found> found = currentFound();
    return found ? speech::FoundText(*found) : QString();
}

void FindWindow::openCurrent()
{
    // A copy: opening the record may ask about the card's edits, and the finder's rows last
    // only until its next search.
    if (const std::optional<search::Found> chosen = currentFound()) {
        open_(*chosen);
    } else if (const compound::CompoundFound *shown = currentCompound()) {
        // A compound form opens its verb at the participle it is made of.
        search::Found at {};
        at.record = shown->record;
        at.field = 1;
        at.match = { search::Rank::Word, 0, 0 };
        open_(at);
    }
}

bool FindWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The text box keeps the focus; the keys that move in a list move in the results, those of
    // the text typed: they wait for its search, if it is still running.
    if (watched == query_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (key->modifiers() == Qt::NoModifier) {
                settle();
                QCoreApplication::sendEvent(results_, event);
                return true;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            settle();
            openCurrent();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        putAway_();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FindWindow::closeEvent(QCloseEvent *event)
{
    // Put away, never destroyed: the text and the results are there when it comes back.
    event->ignore();
    putAway_();
}

} // namespace quillane
