/*
 * Presents a dataset as a table and keeps the view's current row and the dataset's in step. The
 * model holds no cell values: each cell is read from the dataset when asked for, and the footer is
 * one extra row after the last record. Dataset signals reset or repaint the model, and each model
 * reset makes the view follow the dataset again and queue one column fit. In the other direction,
 * a row picked by the user first commits pending editors, then moves the dataset; if either step
 * fails, the view returns to the dataset's row. A flag stops the view's own repositioning from
 * being taken for a user's pick.
 */
#include "platform/ui/grid.h"

#include <QFont>
#include <QHeaderView>
#include <algorithm>

#include "platform/db/error.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dataeditor.h"
#include "platform/ui/services.h"

namespace ui {

DatasetModel::DatasetModel(db::Dataset& dataset, QObject* parent) : QAbstractTableModel(parent), dataset_(dataset) {
  connect(&dataset_, &db::Dataset::rowsReset, this, &DatasetModel::reset);
  connect(&dataset_, &db::Dataset::rowInserted, this, &DatasetModel::reset);
  connect(&dataset_, &db::Dataset::rowRemoved, this, &DatasetModel::reset);
  // A changed row can change the column sums, so the footer is repainted with it. Without columns
  // there is no last cell to name, hence the early return. No reset happens here, so neither the
  // selection nor the column widths are touched.
  connect(&dataset_, &db::Dataset::rowChanged, this, [this](int row) {
    if (row < 0 || columns_.empty()) return;
    emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
    if (hasFooter()) emit dataChanged(index(footerRow(), 0), index(footerRow(), int(columns_.size()) - 1));
  });
}

void DatasetModel::reset() {
  beginResetModel();
  endResetModel();
}

void DatasetModel::addColumn(const QString& field, const QString& caption, ColumnFormat format) {
  beginResetModel();
  columns_.push_back({field, caption, format, false});
  endResetModel();
}

// The two false values before the function are footerSum and editable; the order must match the
// members of Column.
void DatasetModel::addComputedColumn(const QString& caption, std::function<QString(int row)> text) {
  beginResetModel();
  columns_.push_back({QString(), caption, ColumnFormat::Text, false, false, std::move(text)});
  endResetModel();
}

void DatasetModel::setEditable(int column, bool on) {
  if (column < 0 || column >= int(columns_.size())) return;
  columns_[size_t(column)].editable = on;
}

// Sets the flag on every column whose field matches, ignoring case, including a computed column
// that was given a footer field. It takes a full reset because the first sum adds a row to the
// model and dropping the last one removes it.
void DatasetModel::setFooterSum(const QString& field, bool on) {
  beginResetModel();
  for (auto& c : columns_)
    if (c.field.compare(field, Qt::CaseInsensitive) == 0) c.footerSum = on;
  endResetModel();
}

void DatasetModel::setComputedFooterSum(int column, const QString& field) {
  if (column < 0 || column >= int(columns_.size()) || !columns_[size_t(column)].computed) return;
  beginResetModel();
  // A computed column's text never reads its field: the field serves the footer only.
  columns_[size_t(column)].field = field;
  columns_[size_t(column)].footerSum = true;
  endResetModel();
}

bool DatasetModel::hasFooter() const {
  for (const auto& c : columns_)
    if (c.footerSum) return true;
  return false;
}

int DatasetModel::fieldOf(const Column& c) const { return dataset_.isOpen() ? dataset_.fieldIndex(c.field) : -1; }

// Adds up all rows on each call, so the footer always reflects the present data. A closed dataset
// or an unknown field gives 0.
double DatasetModel::sum(const QString& field) const {
  if (!dataset_.isOpen()) return 0;
  const int f = dataset_.fieldIndex(field);
  if (f < 0) return 0;
  double total = 0;
  for (int r = 0; r < dataset_.rowCount(); ++r) {
    const QVariant v = dataset_.value(r, f);
    if (!v.isNull()) total += v.toDouble();
  }
  return total;
}

// An explicit column format wins over the value's type; Auto leaves the first switch and is
// decided by the second.
QString DatasetModel::formatted(const Column& c, const QVariant& v) const {
  if (v.isNull()) return {};
  switch (c.format) {
    case ColumnFormat::Amount:
      return rtl::gridAmount(v.toDouble());
    case ColumnFormat::Date:
      return rtl::dateText(v.toDate());
    case ColumnFormat::Text:
      return v.toString();
    case ColumnFormat::Auto:
      break;
  }
  switch (v.typeId()) {
    case QMetaType::QDate:
      return rtl::dateText(v.toDate());
    case QMetaType::QDateTime:
      return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::QTime:
      return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double: {
      const double x = v.toDouble();
      // A whole number drops its decimals: 1500.0 shows as "1500", while 2.75 goes on to the next
      // line and shows as "2,75".
      if (x == double(qint64(x))) return QString::number(qint64(x));
      // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as "0,3".
      return QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case QMetaType::QByteArray:
      return {};  // pictures and other bytes are not shown in a cell
    default:
      return v.toString();
  }
}

// The footer must be tested first: its row number equals the dataset's row count, so reading it as
// a record would go one past the end.
QString DatasetModel::cellText(int row, int column) const {
  if (column < 0 || column >= int(columns_.size())) return {};
  const Column& c = columns_[size_t(column)];
  if (row == footerRow()) {
    if (!c.footerSum) return {};
    return rtl::gridAmount(sum(c.field));
  }
  // The range check keeps the callback from being asked about a row the dataset doesn't have.
  if (c.computed) return row >= 0 && row < dataset_.rowCount() ? c.computed(row) : QString();
  const int f = fieldOf(c);
  if (f < 0) return {};
  return formatted(c, dataset_.value(row, f));
}

// With 5 records and a footer this gives 6, the footer being row 5. A closed dataset has no rows
// at all, not even a footer. Cells have no children, so a valid parent gives 0.
int DatasetModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !dataset_.isOpen()) return 0;
  return dataset_.rowCount() + (hasFooter() ? 1 : 0);
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

void DatasetModel::setCheckColumn(int column, const QString& checkedValue) {
  if (column < 0 || column >= int(columns_.size())) return;
  columns_[size_t(column)].check = true;
  columns_[size_t(column)].checkedValue = checkedValue;
}

bool DatasetModel::isCheckColumn(int column) const {
  return column >= 0 && column < int(columns_.size()) && columns_[size_t(column)].check;
}

// Compares the value's text exactly, case included, so an integer 1 matches "1". The footer row
// fails the range check and is never ticked.
bool DatasetModel::isChecked(int row, int column) const {
  if (!isCheckColumn(column) || row < 0 || row >= dataset_.rowCount()) return false;
  const Column& c = columns_[size_t(column)];
  const int f = fieldOf(c);
  return f >= 0 && dataset_.value(row, f).toString() == c.checkedValue;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Column& c = columns_[size_t(index.column())];
  // A check column draws only its box, so its text is blanked. The footer row skips this block and
  // can still show a sum.
  if (c.check && index.row() != footerRow()) {
    if (role == Qt::CheckStateRole) return isChecked(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole) return QString();
  }
  switch (role) {
    case Qt::DisplayRole:
      return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
      const int f = fieldOf(c);
      // Only Amount columns and Auto columns over numeric fields align right; a numeric field
      // shown as Text stays left. The test on f must come before fieldInfo, which would otherwise
      // be called with -1. The footer cell aligns like the rest of its column.
      const bool number = c.format == ColumnFormat::Amount ||
                          (c.format == ColumnFormat::Auto && f >= 0 &&
                           (dataset_.fieldInfo(f).type == db::FieldType::Double ||
                            dataset_.fieldInfo(f).type == db::FieldType::Integer ||
                            dataset_.fieldInfo(f).type == db::FieldType::BigInt));
      return QVariant::fromValue(number ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    }
    case Qt::FontRole:
      if (index.row() == footerRow()) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    default:
      return {};
  }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= int(columns_.size())) return {};
    return columns_[size_t(section)].caption;
  }
  return {};
}

// The order decides: the footer can't be selected, and a column marked both check and editable
// gets a check box, not an editor.
Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (index.row() == footerRow()) return Qt::ItemIsEnabled;
  if (columns_[size_t(index.column())].check) return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
  if (columns_[size_t(index.column())].editable) return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---------------------------------------------------------------------------

DbGrid::DbGrid(db::Dataset& dataset, QWidget* parent)
    : QTableView(parent), dataset_(dataset), model_(new DatasetModel(dataset, this)) {
  // The model must be set before the connections below. The view's own handler for modelReset
  // clears the selection, and since slots run in connection order, followDataset then restores it.
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  connect(&dataset_, &db::Dataset::currentChanged, this, &DbGrid::followDataset);
  connect(model_, &QAbstractItemModel::modelReset, this, &DbGrid::followDataset);
  connect(model_, &QAbstractItemModel::modelReset, this, &DbGrid::scheduleFit);
  followDataset();
}

void DbGrid::scheduleFit() {
  // Many resets come in a row (a refresh, a run of appends): one fit after them.
  if (fitScheduled_) return;
  fitScheduled_ = true;
  // The call is tied to this grid, so it is dropped if the grid is destroyed first. The flag is
  // cleared before fitting, so a reset during the fit can queue another.
  QMetaObject::invokeMethod(
      this,
      [this] {
        fitScheduled_ = false;
        fitColumns();
      },
      Qt::QueuedConnection);
}

void DbGrid::fitColumns() {
  // A long text (a note, an address) does not push the other columns out of
  // sight; its caption still shows whole.
  constexpr int kWidestContent = 320;
  QHeaderView* header = horizontalHeader();
  for (int c = 0; c < model_->columnCount(); ++c) {
    if (header->isSectionHidden(c)) continue;
    // With a caption needing 90 pixels and content needing 500, the content is cut to 320 and the
    // column gets 320. A caption needing 350 would get all 350.
    const int needed = std::max(header->sectionSizeHint(c), std::min(sizeHintForColumn(c), kWidestContent));
    if (header->sectionSize(c) < needed) header->resizeSection(c, needed);
  }
}

// While following_ is set, currentChanged passes the change to the base class and stops, so the
// dataset isn't moved in reply to its own move.
void DbGrid::followDataset() {
  following_ = true;
  const int row = dataset_.isOpen() ? dataset_.currentRow() : -1;
  if (row < 0) {
    clearSelection();
    setCurrentIndex({});
  } else {
    // Keeps the user's column when only the row changes. After a model reset there is no current
    // index, its column is -1, and the first column is used.
    QModelIndex at = model_->index(row, std::max(0, currentIndex().column()));
    setCurrentIndex(at);
    scrollTo(at);
  }
  following_ = false;
}

// Moves the dataset only for a real change of record made in the view. Moving sideways within the
// current row does nothing more, and landing on the footer, which is enabled and so can become
// current, sends the view straight back.
void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (following_ || !current.isValid() || !dataset_.isOpen()) return;
  if (current.row() == model_->footerRow() || current.row() == dataset_.currentRow()) {
    if (current.row() == model_->footerRow()) followDataset();
    return;
  }
  const int row = current.row();
  bool moved = false;
  // Editors are committed while the dataset still stands on the old row. If that returns false,
  // the move is not tried.
  if (commitEditors(dataset_)) {
    try {
      moved = dataset_.moveTo(row);
    } catch (const db::DbError& e) {
      error(e.message(), this);
    }
  }
  // Queued so that the view finishes the change it is now reporting before its current row is set
  // back.
  if (!moved) QMetaObject::invokeMethod(this, &DbGrid::followDataset, Qt::QueuedConnection);
}

}  // namespace ui
