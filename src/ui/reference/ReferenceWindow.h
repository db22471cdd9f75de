#pragma once

#include "reference/Check.h"
#include "ui/frame/ChildWindow.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QRadioButton;
class QTableView;

namespace quillane::reference {

// The rows of the check: the differences found, or the verbs the reference does not know.
class CheckModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Number, Infinitive, Place, Stored, ReferenceForm, KindColumn, Columns };

    using QAbstractTableModel::QAbstractTableModel;

    void show(CheckResult result, bool unknown);
    const CheckResult &result() const { return result_; }
    bool showsUnknown() const { return unknown_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows as tab-separated text, the headers first.
    QString text() const;

private:
    QString cell(int row, int column) const;

    CheckResult result_;
    bool unknown_ = false;
};

// 参照との照合: every stored form that differs from the reference, for the whole table or the
// card's verb, read from the file as saved. Enter or a double-click opens the row's verb on the
// card at its box; 編集 › コピー copies the list.
class CheckWindow : public QWidget, public ChildWindow, private CopySource {
    Q_OBJECT
    Q_INTERFACES(quillane::ChildWindow)

public:
    // `open` opens record `record` on the card at field `field` with its first `length`
    // characters (the form as stored) selected.
    CheckWindow(const Conjugator &conjugator, std::function<void(int record, int field, int length)> open,
        QWidget *parent = nullptr);

    // Checks the file again, as saved now.
    void check();

    QTableView *results() const { return results_; }
    QLabel *status() const { return status_; }
    QRadioButton *cardOnly() const { return cardOnly_; }
    QCheckBox *unknownBox() const { return unknown_; }
    const CheckModel &model() const { return model_; }

    HelpTopic helpTopic() const override { return HelpTopic::Reference; }
    // The current row's form as stored, or its infinitive among the verbs the reference lacks.
    QString spokenText() const override;
    // The whole list, as tab-separated text.
    TextTarget *editTarget() override { return this; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString selectedText() const override { return model_.text(); }
    void openCurrent();
    void showRows();

    const Conjugator &conjugator_;
    std::function<void(int, int, int)> open_;
    QRadioButton *wholeTable_ = nullptr;
    QRadioButton *cardOnly_ = nullptr;
    QCheckBox *unknown_ = nullptr;
    QTableView *results_ = nullptr;
    QLabel *status_ = nullptr;
    CheckModel model_;
};

} // namespace quillane::reference
