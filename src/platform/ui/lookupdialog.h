#pragma once
// A look-up list that drops down under the editor asking for it: rows in
// columns, a filter row above them (one filter per column; typing narrows
// the rows to those whose column holds the typed text, ignoring case the
// Turkish way), Enter or a double click picks the current row. Runs through
// ui::runModal, so a test drives it the way a user would.

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QTreeWidget;

namespace ui {

// One entry: the key a pick hands back and the texts of its columns.
struct LookupRow {
  QVariant key;
  QStringList texts;
};

struct Lookup {
  QString title;                             // of the pop-up
  QStringList captions;                      // of its columns
  std::function<QList<LookupRow>()> rows;    // read each time it opens; may throw db::DbError
  // A picker of its own (a modal search screen) in place of the list: given
  // the current key, the picked key or nullopt when nothing was picked. When
  // set, rows is not read.
  std::function<std::optional<QVariant>(const QVariant& current)> pick = {};
};

class LookupDialog : public QDialog {
  Q_OBJECT
 public:
  LookupDialog(const Lookup& lookup, const QList<LookupRow>& rows, QWidget* parent = nullptr);
  ~LookupDialog() override;

  QLineEdit* filterEdit(int column = 0) const;
  QTreeWidget* list() const { return list_; }
  // Rows the filters leave, in their order.
  int shownCount() const;
  // The key of the current row; nullopt when no row is shown.
  std::optional<QVariant> chosenKey() const;
  // Makes the row of this key current (when the filters show it).
  void selectKey(const QVariant& key);
  // Accepts with the current row, when one is shown.
  void pick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyFilters();
  void alignFilters();

  QList<LookupRow> rows_;
  QWidget* filterRow_;
  std::vector<QLineEdit*> filters_;
  QTreeWidget* list_;
};

// Opens the look-up under the anchor: with `typed` in the first filter and
// the first row it leaves chosen, else with the row of `current` chosen.
// The picked key, nullopt when cancelled. A look-up with a picker of its
// own asks it instead (typed is not passed on).
// A database error while reading the rows is shown and counts as cancelled.
std::optional<QVariant> pickFromLookup(const Lookup& lookup, const QVariant& current, const QString& typed,
                                       QWidget* anchor);

}  // namespace ui
