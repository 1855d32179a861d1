#pragma once
// "Ev Sahibi Bilgileri": the owner's or landlord's identity data of a flat
// (KIRACI), a record screen over the rows of the flat in OwnerFlatId, built
// like the family record.

#include <QHash>

#include "core/registerscreen.h"

namespace ui {
class DbComboBox;
class DbDateEdit;
class DbEdit;
class DbGrid;
}  // namespace ui

class Tfrmkiraci : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmkiraci(QWidget* parent = nullptr);

  static QStringList issueReasons();   // "Değiştirme", "Doğum", "Kayıp", "Yeniden", "Yenileme"
  static QStringList maritalStates();  // "Evli", "Bekar"

  ui::DbGrid* grid() const { return grid_; }
  // The editor bound to a column of KIRACI; null for a column the screen does not show.
  QWidget* editorOf(const QString& column) const;

 private:
  ui::DbGrid* grid_;
  QHash<QString, QWidget*> editors_;
};
