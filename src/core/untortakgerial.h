#pragma once
// "Daireye Geri Alma": takes a flat whose resident had left back into use
// (KART.ISLEM "NORMAL"). The leaving date and decision number stay stored.
// The flat is chosen with the flat picker, as in the leaving dialog.

#include <QDialog>

class FlatStatusPage;
class QPushButton;

class Tfrmortakgerial : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmortakgerial(QWidget* parent = nullptr);

  FlatStatusPage& flat() const { return *flat_; }
  QPushButton* okButton() const;
  QPushButton* exitButton() const;

  // "Tamam": takes the chosen flat back and closes; without a chosen flat it
  // does nothing, a database error keeps it open.
  void TamamClick();

 private:
  FlatStatusPage* flat_;
};
