#pragma once
// "Sorgu": the firm query. The opener stores a report kind in ReportKind:
// 1 one card per firm, 2 the firm list, 3 the firms by group, 4 the firms by
// province. "Sorgula" (the report button) reads the firms the filters allow,
// shows the layout of the current kind in the preview and closes; a database
// error keeps the screen open. "Vazgeç" closes it.

#include <utility>

#include "accounting/firm_query.h"
#include "core/report_screen.h"

class Tfrmcarirapor : public ReportScreen {
  Q_OBJECT
 public:
  explicit Tfrmcarirapor(QWidget* parent = nullptr);

  QLineEdit* codeFromEdit() const { return code_.first; }  // "Bilg. Kodu"
  QLineEdit* codeToEdit() const { return code_.second; }
  QLineEdit* cariFromEdit() const { return cari_.first; }  // "Cari No"
  QLineEdit* cariToEdit() const { return cari_.second; }
  QComboBox* titleBox() const { return title_; }           // "Ünvanı"
  QLineEdit* firstFromEdit() const { return first_.first; }  // "Adı"
  QLineEdit* firstToEdit() const { return first_.second; }
  QLineEdit* lastFromEdit() const { return last_.first; }  // "Soyadı"
  QLineEdit* lastToEdit() const { return last_.second; }
  QLineEdit* provinceFromEdit() const { return province_.first; }  // "İli"
  QLineEdit* provinceToEdit() const { return province_.second; }
  QLineEdit* districtFromEdit() const { return district_.first; }  // "İlçesi"
  QLineEdit* districtToEdit() const { return district_.second; }
  QComboBox* groupBox() const { return group_; }  // "Cari Grubu"

  // The filter as the fields hold it now.
  FirmFilter filter() const;

 protected:
  void FormShow() override;
  std::optional<report::Document> makeReport() override;

 private:
  std::pair<QLineEdit*, QLineEdit*> code_;
  std::pair<QLineEdit*, QLineEdit*> cari_;
  QComboBox* title_;
  std::pair<QLineEdit*, QLineEdit*> first_;
  std::pair<QLineEdit*, QLineEdit*> last_;
  std::pair<QLineEdit*, QLineEdit*> province_;
  std::pair<QLineEdit*, QLineEdit*> district_;
  QComboBox* group_;
};
