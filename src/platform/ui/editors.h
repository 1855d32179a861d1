#pragma once
// One-line editors bound to a dataset field (see dataeditor.h): text and
// numbers, masked passwords, amounts, drop-downs and check boxes.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <optional>

#include "platform/ui/dataeditor.h"

namespace db {
class Connection;
class Transaction;
}  // namespace db

namespace ui {

// Edits a text, number or date field. A text takes no more characters than
// its column holds. Numbers are typed the Turkish way ("12,5"), dates as
// "dd.MM.yyyy"; an empty text stores NULL.
class DbEdit : public QLineEdit, public DataEditor {
  Q_OBJECT
 public:
  explicit DbEdit(QWidget* parent = nullptr);
  QString pendingError() const override { return pending_; }

 protected:
  void showValue(const QVariant& v) override;
  void fieldKnown(const db::FieldInfo& info) override;
  // The text shown for a stored value.
  virtual QString format(const QVariant& v) const;
  // The value to store for typed text; nullopt with *error set when there is none.
  virtual std::optional<QVariant> parse(const QString& text, QString* error) const;

 private:
  void edited(const QString& text);
  QString pending_;
};

// A masked editor for passwords and other secrets; the text is never shown.
class DbPasswordEdit : public DbEdit {
  Q_OBJECT
 public:
  explicit DbPasswordEdit(QWidget* parent = nullptr);
};

// An amount: shown as "1.234,56", typed the Turkish way.
class DbAmountEdit : public DbEdit {
  Q_OBJECT
 public:
  explicit DbAmountEdit(QWidget* parent = nullptr);

 protected:
  QString format(const QVariant& v) const override;
  std::optional<QVariant> parse(const QString& text, QString* error) const override;
};

// A drop-down storing the text of the chosen item. Items are fixed or the
// first column of a query; with free text on, the user may also type a text
// (cut to the column's width).
class DbComboBox : public QComboBox, public DataEditor {
  Q_OBJECT
 public:
  explicit DbComboBox(QWidget* parent = nullptr);
  void setItems(const QStringList& items);
  // Reads the items now; a database error is thrown to the caller.
  void setItemsFromQuery(db::Connection& connection, db::Transaction& transaction, const QString& sql,
                         const QVariantList& params = {});
  void setFreeText(bool on);

 protected:
  void showValue(const QVariant& v) override;
  void fieldKnown(const db::FieldInfo& info) override;

 private:
  void chosen(int index);
};

// A check box storing one text when ticked and another when not
// ("True"/"False" unless set otherwise). A stored value other than the
// ticked text shows unticked.
class DbCheckBox : public QCheckBox, public DataEditor {
  Q_OBJECT
 public:
  explicit DbCheckBox(const QString& caption = {}, QWidget* parent = nullptr);
  void setValues(const QString& checked, const QString& unchecked);
  const QString& checkedValue() const { return checked_; }
  const QString& uncheckedValue() const { return unchecked_; }

 protected:
  void showValue(const QVariant& v) override;

 private:
  QString checked_ = QStringLiteral("True");
  QString unchecked_ = QStringLiteral("False");
};

}  // namespace ui
