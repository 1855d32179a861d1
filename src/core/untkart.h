#pragma once
// "Daire Kayıt Ekranı": the flat register (KART), the centre of a site's
// work. One row per flat with its owner, contact data, shares, tenant and
// contract, picture and status; its ledger (TAHAKKUK) with the balance; and
// the commands that open every per-flat screen after writing the flat into
// the data module's working fields.
//
// The side list is filtered by the status choice and one of three search
// boxes (flat_register_filter.h). Deleting a flat is refused while it has
// debts or payments and takes its family, owner, ledger and balance rows
// with it (flat_delete.h).

#include <QMap>

#include "core/registerscreen.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class PictureCommands;

namespace ui {
class DbComboBox;
class DbGrid;
class DbImage;
class DatasetModel;
}  // namespace ui

class Tfrmkart : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmkart(QWidget* parent = nullptr);
  ~Tfrmkart() override;

  static QString caption();          // "Daire Kayıt Ekranı"
  static QString requiredMessage();  // "Lütfen Daire No, Adı ve Soyadı Alanını Boş Geçmeyiniz!"
  static QString savedMessage();     // "Daire Bilgileri Kayıt Edildi"

  db::Dataset& flats() { return table(); }
  db::Dataset& ledger() { return ledger_; }

  QComboBox* statusChoice() const { return status_; }
  QLineEdit* nameSearch() const { return nameSearch_; }
  QLineEdit* doorSearch() const { return doorSearch_; }
  QLineEdit* blockSearch() const { return blockSearch_; }
  // The title bar's label: the current flat's first and last name.
  QLabel* titleLabel() const { return title_; }
  QTabWidget* lowerPages() const { return lowerPages_; }
  // "Daire Sayısı : n", the number of stored flats the list shows.
  QLabel* flatCount() const { return flatCount_; }
  // The editor bound to a KART column (nullptr when there is none).
  QWidget* editorOf(const QString& column) const { return editors_.value(column.toUpper()); }
  // The ledger footer's text under a column ("KALAN": the flat's balance).
  QString ledgerFooter(const QString& field) const;
  // Every command of the bars and menus, by caption (trimmed).
  QAction* command(const QString& caption) const;

  // The side list's filter: the status choice with at most one search box.
  void applyFilter(int box, const QString& text);
  // "Kayıt Arama", "Daire Arama": the flat picker, then the chosen flat.
  void KayitAramaClick();
  // F5 to F8 and the owner, family and documents screens.
  void OdemeClick();
  void BorcClick();
  void SayacClick();
  void TahakkukClick();
  void EvSahibiClick();
  void AileClick();
  void BelgeClick();
  // "Ekle" beside "Blok" and "Grubu" ("Ekle" beside "Tipi" opens the firm
  // types and reads the type list again).
  void BlokEkleClick();
  void GrupEkleClick();
  // The list reports: ReportKind, then the flat lists screen.
  void ListReport(int kind);

 protected:
  void setDefaults(db::Dataset& t) override;
  QString requiredFieldsMessage() override;
  QString deleteRefusal() override;
  void removeCurrent() override;
  void showEvent(QShowEvent* event) override;

 private:
  static Choices memberChoices();
  // Binds the editor to a KART column and keeps it under that name.
  QWidget* bindEditor(const char* column, QWidget* editor);
  QWidget* generalPage();
  QWidget* otherPage();
  QWidget* tenantPage();
  QWidget* morePage();
  QWidget* ledgerPage();
  QWidget* sidePanel();
  void buildCommands(QMenu* records, QMenu* operations, QMenu* reports);
  QAction* addCommand(QMenu* menu, const QString& caption, const QKeySequence& key, void (Tfrmkart::*slot)());
  void currentFlatChanged();
  void showFlatCount();
  void reopenLists();
  void rereadLedger();
  // Writes the current flat into CurrentFlatId (and the names), then runs
  // the screen modally; false when there is no saved flat to work on.
  bool withFlat();
  qint64 currentFlat() const;
  void runScreen(QDialog& screen, bool centred);
  void printout(int which);
  template <typename F>
  void guarded(F&& f);

  db::Dataset ledger_;
  db::Dataset balance_;
  ui::DatasetModel* ledgerModel_ = nullptr;
  QComboBox* status_ = nullptr;
  QLineEdit* nameSearch_ = nullptr;
  QLineEdit* doorSearch_ = nullptr;
  QLineEdit* blockSearch_ = nullptr;
  QLabel* flatCount_ = nullptr;
  ui::DbGrid* flatList_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QTabWidget* lowerPages_ = nullptr;
  ui::DbComboBox* blocks_ = nullptr;
  ui::DbComboBox* groups_ = nullptr;
  ui::DbComboBox* types_ = nullptr;
  ui::DbImage* picture_ = nullptr;
  PictureCommands* pictures_ = nullptr;
  QMap<QString, QWidget*> editors_;
  QList<QAction*> commands_;
  int lastBox_ = 0;
  QString lastText_;
};
