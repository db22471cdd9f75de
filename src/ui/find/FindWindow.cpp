#include "FindWindow.h"

#include "speech/Speech.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/ResultTable.h"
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
    return parent.isValid() ? 0 : finder_.count();
}

int FoundModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant FoundModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const search::Found each = finder_.found(index.row());
    if (each.record == 0)
        return {}; // not there while a search runs
    if (role == Qt::TextAlignmentRole && index.column() == Number)
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    // A verb's further places repeat its number and infinitive in a paler ink, so that its rows
    // read as one group.
    if (role == Qt::ForegroundRole && (index.column() == Number || index.column() == Infinitive)
        && index.row() > 0 && finder_.found(index.row() - 1).record == each.record)
        return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Number:
        return each.record;
    case Infinitive:
        return each.infinitiveText();
    case Place:
        return FieldName(each.field);
    case Text:
        return each.fieldText();
    default:
        return {};
    }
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
    : QWidget(parent), open_(std::move(open)), putAway_(std::move(putAway)), model_(finder_, this),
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
    finder_.start(query_->text(),
        { static_cast<std::size_t>(top), static_cast<std::size_t>(std::max(0, last - top + 1)) });
}

void FindWindow::replacing()
{
    model_.beginSearch();
}

void FindWindow::replaced()
{
    model_.endSearch();
    status_->setText(finder_.status());
    if (finder_.count() > 0)
        results_->setCurrentIndex(model_.index(0, 0));
}

std::optional<search::Found> FindWindow::currentFound() const
{
    const QModelIndex current = results_->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    const search::Found found = finder_.found(current.row());
    if (found.record == 0)
        return std::nullopt; // not there while a search runs
    return found;
}

QString FindWindow::spokenText() const
{
    const std::optional<search::Found> found = currentFound();
    return found ? speech::FoundText(*found) : QString();
}

void FindWindow::openCurrent()
{
    // A copy: opening the record may ask about the card's edits, and the finder's rows last
    // only until its next search.
    if (const std::optional<search::Found> chosen = currentFound())
        open_(*chosen);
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
