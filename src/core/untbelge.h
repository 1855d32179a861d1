#pragma once
// "Belgeler": which membership documents of a flat were received, seven
// questions answered "Evet" or "Hayır" on the flat's own row (BELGE1 to
// BELGE7 of KART, the flat in OwnerFlatId). The row is in editing from the
// start; "Kaydet" stores the answers at once, "Vazgeç" closes and drops
// what was not saved. The flat register's status boxes have columns of
// their own.

#include <QDialog>
#include <array>

#include "platform/db/dataset.h"

class QPushButton;

namespace ui {
class DbComboBox;
}

class Tfrmbelge : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmbelge(QWidget* parent = nullptr);
  ~Tfrmbelge() override;

  static QString yes();  // "Evet"
  static QString no();   // "Hayır"
  // The questions, BELGE1 first.
  static QStringList questions();

  db::Dataset& flat() { return flat_; }
  // The answer of question 1..7.
  ui::DbComboBox* answerBox(int question) const { return answers_.at(size_t(question - 1)); }
  QPushButton* saveButton() const { return save_; }
  QPushButton* cancelButton() const { return cancel_; }

  void FormShow();
  void KaydetClick();  // posts the row when it is being edited
  void VazgecClick();  // closes; unsaved answers are dropped

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  db::Dataset flat_;
  std::array<ui::DbComboBox*, 7> answers_{};
  QPushButton* save_;
  QPushButton* cancel_;
  bool shown_ = false;
};
