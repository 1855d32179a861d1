#pragma once
// What the small report screens share. The opener stores a report kind in
// ReportKind (and, for receipts and notices, the flat in ReceiptFlatId) and
// shows the screen modally. The tab "Sorgu Ekranı" holds the filter fields
// and the sort list; "Rapor Al" checks the typed dates, builds the report
// of the current kind, shows it in the preview and closes the screen (also
// for a kind that has nothing to show); a database error keeps the screen
// open with its message. "Vazgeç" closes it. Enter walks the fields in the
// order they were added. "Daire Arama", on screens that have it, takes the
// door number and the names from the flat picker.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "platform/report/page.h"
#include "platform/ui/lookupdialog.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

class ReportScreen : public QDialog {
  Q_OBJECT
 public:
  QTabWidget* pages() const { return pages_; }
  QPushButton* reportButton() const { return report_; }  // "Rapor Al"
  QPushButton* cancelButton() const { return cancel_; }  // "Vazgeç"
  QPushButton* searchButton() const { return search_; }  // "Daire Arama"; null when the screen has none
  QComboBox* sortBox() const { return sort_; }           // null when the screen has none

  // The sort entry chosen; empty when none is.
  QString sortEntry() const;

  void RaporAlClick();
  void VazgecClick() { reject(); }
  void DaireAramaClick();

  // The value of a filter list: the key of its chosen entry for a keyed
  // list, else its text. Null when nothing is chosen or typed.
  static QVariant listValue(const QComboBox* box);
  // Chooses the entry of a keyed list that holds this key.
  static void chooseKey(QComboBox* box, const QVariant& key);
  // A typed date as a date (null when empty). Only valid after the check
  // "Rapor Al" makes, so an impossible date never reaches here.
  static QVariant dateValue(const QLineEdit* edit);

 protected:
  ReportScreen(const QString& caption, QWidget* parent);

  // Filter rows, in the order the tab shows them and Enter walks them.
  QLineEdit* addText(const QString& label, int maxLength);
  std::pair<QLineEdit*, QLineEdit*> addTextRange(const QString& label, int maxLength);
  // Dates typed as day.month.year, checked before the report is built.
  std::pair<QLineEdit*, QLineEdit*> addDateRange(const QString& label);
  // A list filled from `sql` each time the screen opens, its first entry
  // empty. Without a key, the first column is the value (typed or chosen)
  // and a second column describes it in the drop-down; with a key, the first
  // column is the key, the second what the list shows, and only its entries
  // can be chosen. `captions` head the drop-down's columns.
  QComboBox* addList(const QString& label, const QString& sql, int maxLength = 0, bool keyed = false,
                     const QStringList& captions = {});
  std::pair<QComboBox*, QComboBox*> addListRange(const QString& label, const QString& sql, int maxLength = 0,
                                                 bool keyed = false, const QStringList& captions = {});
  // A fixed list to choose from.
  QComboBox* addChoices(const QString& label, const QStringList& entries);
  // A text whose button (and double click) opens a look-up; a pick puts its
  // key as text into the field and moves on to the next field.
  QLineEdit* addLookupText(const QString& label, int maxLength, const ui::Lookup& lookup);
  // "Sıralama" with its entries; `chosen` is the entry shown on opening (-1: none).
  QComboBox* addSort(const QString& label, const QStringList& entries, int chosen);
  // The door number field with "Daire Arama" beside it: a picked flat's
  // CARIKODU goes into it, its ADI and SOYADI into the fields setFlatSearch
  // names, and the focus to the field named there.
  QLineEdit* addSearchDoor(const QString& label, int maxLength);
  void setFlatSearch(QLineEdit* firstName, QLineEdit* lastName, QWidget* next);
  // A row of the screen's own.
  void addRow(const QString& label, QWidget* field);

  // Runs once, when the screen first shows, after its lists are filled; the
  // sort list is already on its opening entry.
  virtual void FormShow() {}
  // The printout of the current kind from the fields as they are; nullopt
  // when the kind shows nothing. Throws db::DbError, report::ReportError.
  virtual std::optional<report::Document> makeReport() = 0;

  void showEvent(QShowEvent* event) override;

 private:
  struct List {
    QComboBox* box;
    QString sql;
    bool keyed;
    QStringList captions;
  };
  void fillLists();
  void chain(QWidget* next);
  // The first typed date that is not one, with its message; empty when all are dates.
  QString dateProblem(QLineEdit** where) const;

  QTabWidget* pages_;
  QFormLayout* form_;
  QPushButton* report_;
  QPushButton* cancel_;
  QPushButton* search_ = nullptr;
  QComboBox* sort_ = nullptr;
  int sortChosen_ = -1;
  QLineEdit* searchDoor_ = nullptr;
  QLineEdit* searchFirst_ = nullptr;
  QLineEdit* searchLast_ = nullptr;
  QWidget* searchNext_ = nullptr;
  QWidget* lastInChain_ = nullptr;
  std::vector<List> lists_;
  std::vector<QLineEdit*> dates_;
  bool shown_ = false;
};
