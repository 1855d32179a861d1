#pragma once
// "Toplu Alacak": a series of amounts credited to many flats at once. The
// credits are staged as rows of TEMPALACAK, typed in the grid or made by
// "Dağıtım" (one row per instalment of the plan of the distribution dialog,
// appended to the rows already staged); "Gönder" credits every staged row to
// the flats the plan's filters select, with its bank movements
// (bulk_receivable.h), and closes the screen.
//
// The screen shows, sends and deletes only this desktop's rows of this screen
// (OTURUM, bulk_receivable.h), never the quick payment's; closing it deletes
// them. Each save and delete is committed at once. A "Gönder" refused by its
// checks or by the database leaves the staging rows and the screen as they
// were.

#include <QHash>
#include <QString>

#include "core/registerscreen.h"

class QPushButton;

namespace ui {
class EditGrid;
struct Lookup;
}  // namespace ui

class Tfrmtoplualacak : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmtoplualacak(QWidget* parent = nullptr);

  ui::EditGrid* grid() const { return grid_; }
  QPushButton* sendButton() const { return send_; }                  // "Gönder"
  QPushButton* distributionButton() const { return distribution_; }  // "Dağıtım"

  void btsorgulaClick();      // "Gönder"
  void RzToolButton7Click();  // "Dağıtım"
  // A payment kind picked in the pop-up: its code into the current row, the
  // focus on "Tutar".
  void dxturDblClick(const QString& code);
  // "Ödeme Adı" of a row: the name of its payment kind.
  QString dxTEMPDBTableView1Column10GetDataText(int row);

  // Closing deletes this screen's staging rows of this desktop.
  void done(int result) override;

 protected:
  void setDefaults(db::Dataset& t) override;

 private:
  ui::Lookup kindLookup();
  void loadKindNames();

  ui::EditGrid* grid_;
  QPushButton* distribution_;
  QPushButton* send_;
  QHash<QString, QString> kindNames_;
  bool kindsLoaded_ = false;
};
