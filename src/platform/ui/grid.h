#pragma once
// A grid over a dataset: a table model with captioned columns formatted the
// system's way (amounts ",0.00", dates dd.MM.yyyy), an optional footer row
// with column sums, and a view whose selected row follows the dataset's
// current row and moves it when the user picks another row.

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/db/dataset.h"

namespace ui {

enum class ColumnFormat {
  Auto,    // by the field's type: dates as dd.MM.yyyy, numbers plain
  Text,
  Amount,  // ",0.00": 1.234,50; NULL shows empty
  Date,
};

class DatasetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DatasetModel(db::Dataset& dataset, QObject* parent = nullptr);

  void addColumn(const QString& field, const QString& caption, ColumnFormat format = ColumnFormat::Auto);
  // A read-only column whose text is computed from the row (the month of a
  // date, a name looked up by a code); it has no field of its own.
  void addComputedColumn(const QString& caption, std::function<QString(int row)> text);
  // Cells of the column are editable in a view that edits (editgrid.h).
  void setEditable(int column, bool on = true);
  // The column shows a check box, ticked when the field's text is
  // checkedValue, instead of the text.
  void setCheckColumn(int column, const QString& checkedValue);
  bool isCheckColumn(int column) const;
  bool isChecked(int row, int column) const;
  // The footer row shows the sum of this column (an empty value counts as 0).
  void setFooterSum(const QString& field, bool on = true);
  // The footer row shows, under a computed column, the sum of a stored
  // field (what the column shows per row need not be what is summed).
  void setComputedFooterSum(int column, const QString& field);
  bool hasFooter() const;
  // Index of the footer row, -1 when there is none.
  int footerRow() const { return hasFooter() ? dataset_.rowCount() : -1; }
  double sum(const QString& field) const;

  QString cellText(int row, int column) const;
  db::Dataset& dataset() const { return dataset_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  struct Column {
    QString field;
    QString caption;
    ColumnFormat format;
    bool footerSum = false;
    bool editable = false;
    std::function<QString(int)> computed = {};
    bool check = false;
    QString checkedValue = {};
  };
  QString formatted(const Column& c, const QVariant& v) const;
  int fieldOf(const Column& c) const;
  void reset();

  db::Dataset& dataset_;
  std::vector<Column> columns_;
};

class DbGrid : public QTableView {
  Q_OBJECT
 public:
  explicit DbGrid(db::Dataset& dataset, QWidget* parent = nullptr);
  DatasetModel* gridModel() const { return model_; }
  void addColumn(const QString& field, const QString& caption, ColumnFormat format = ColumnFormat::Auto) {
    model_->addColumn(field, caption, format);
  }
  // Widens each column to its whole caption and, up to a limit, its longest
  // shown text; a column is never narrowed. Runs by itself (once the events
  // waiting are done) whenever the grid's columns or rows change.
  void fitColumns();

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void followDataset();
  void scheduleFit();

  db::Dataset& dataset_;
  DatasetModel* model_;
  bool following_ = false;
  bool fitScheduled_ = false;
};

}  // namespace ui
