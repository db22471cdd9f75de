#pragma once

#include "csv/ImportPlan.h"

#include <QAbstractTableModel>

#include <vector>

namespace quillane {

// Every change an import plan makes, as a table: a row for each verb written, with its tick, and
// under it a row for each field it changes. The rows are read from the plan when the view asks
// for them; the model keeps only the ticks and where each verb's rows begin. One flat table
// rather than a tree of verbs and their fields, shown in a tree view without its branches: a
// view lays out tens of thousands of rows without expanding each verb.
class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Number, Infinitive, Box, Now, After, ColumnCount };

    explicit ImportPreviewModel(const csv::ImportPlan &plan, QObject *parent = nullptr);

    // One flag per write of the plan, in its order: whether the verb is ticked, as the plan starts
    // it and the user left it.
    const std::vector<bool> &ticks() const { return ticks_; }
    int tickedReplaced() const { return tickedReplaced_; }
    int tickedAdded() const { return tickedAdded_; }
    const csv::ImportPlan &plan() const { return plan_; }

    // Whether `row` is a verb's row, and that verb's place in the plan.
    bool isVerbRow(int row) const;
    std::size_t verbAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void ticksChanged();

private:
    const csv::ImportPlan::Write &write(std::size_t verb) const { return plan_.writes[verb]; }
    QVariant verbData(std::size_t verb, int column, int role) const;
    QVariant fieldData(std::size_t verb, int k, int column, int role) const;
    int emptiedCount(const csv::ImportPlan::Write &write) const;
    // What the verb's row says of the changes under it, empty when nothing needs a look.
    QString notes(const csv::ImportPlan::Write &write) const;

    const csv::ImportPlan &plan_;
    std::vector<bool> ticks_;
    std::vector<int> starts_; // the row of each verb, then the row count
    int tickedReplaced_ = 0;
    int tickedAdded_ = 0;
};

} // namespace quillane
