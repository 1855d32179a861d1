#pragma once
// "Dönem Sonu Devir İşlemi": starts a new period of the working site as a
// new site (carry_over.h). "Devir Et" makes the carried copy; closing the
// window puts the last finished copy in place and writes its site row.

#include <QDialog>
#include <memory>

#include "core/carry_over.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tfrmyildevir : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmyildevir(QWidget* parent = nullptr);
  ~Tfrmyildevir() override;

  QLineEdit* cutOffEdit() const { return cutOff_; }         // "Devir Tarihi"
  QComboBox* paymentKindBox() const { return kind_; }       // "Ödeme Türü"
  QLineEdit* descriptionEdit() const { return description_; }  // "Açıklama"
  QLineEdit* codeEdit() const { return code_; }             // "Parola Giriniz"
  QComboBox* fileBox() const { return files_; }             // "Devir Yapılacak Data"
  QLabel* stepLabel() const { return step_; }
  QPushButton* runButton() const { return run_; }
  QPushButton* closeButton() const { return close_; }
  carryover::CarryOver& carryOver() { return *carry_; }
  // The new site's file once closing has put it in place, else empty.
  QString NewSitePath() const { return newSitePath_; }

  void FormShow();
  void RunClick();  // "Devir Et"
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  carryover::Callbacks callbacks();

  std::unique_ptr<carryover::CarryOver> carry_;
  QLineEdit* cutOff_;
  QComboBox* kind_;
  QLineEdit* description_;
  QLineEdit* code_;
  QComboBox* files_;
  QLabel* step_;
  QPushButton* run_;
  QPushButton* close_;
  QString newSitePath_;
  bool closing_ = false;
};
