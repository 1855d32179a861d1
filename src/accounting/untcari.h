#pragma once
// "Firma Kart Tanımı": the site's firms (CARI), a record screen. Beside the
// card it keeps the firm's debts ("Firma Borçları", CARIKART rows with their
// own bar), lists its payments ("Firma Ödemeleri": the site's expense rows
// paid to it) and shows the three sums, read again whenever another firm
// becomes current and after every command that can change them. It opens
// the firm debt entry, the firm payment entry, the firm picker, the firm
// printouts and the firm query on the current firm.
//
// A firm that debts or expense rows still name by its number is not
// deleted: the refusal says what names it.

#include <QList>
#include <QMap>

#include "core/registerscreen.h"
#include "platform/db/dataset.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class PictureCommands;

namespace ui {
class DbGrid;
class DbImage;
class EditGrid;
class RecordToolbar;
}  // namespace ui

class Tfrmcari : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmcari(QWidget* parent = nullptr);
  ~Tfrmcari() override;

  static QString caption();          // "Firma Kart Tanımı"
  static QString requiredMessage();  // "Lütfen Cari Kodunu ve Ünvanı Alanını Boş Geçmeyiniz!"
  static QString debtSavedMessage(); // "Firma Borç Bilgileri Kayıt Edildi"

  db::Dataset& firms() { return table(); }
  db::Dataset& debts() { return debts_; }        // the current firm's CARIKART rows
  db::Dataset& payments() { return payments_; }  // the current firm's paid expense rows

  QTabWidget* pages() const { return pages_; }
  // The editor bound to a CARI column (nullptr when there is none).
  QWidget* editorOf(const QString& column) const { return editors_.value(column.toUpper()); }
  ui::EditGrid* debtGrid() const { return debtGrid_; }
  ui::RecordToolbar* debtBar() const { return debtBar_; }
  ui::DbGrid* paymentGrid() const { return paymentGrid_; }
  PictureCommands* pictureCommands() const { return pictures_; }
  // " Toplam Borç : 500 TL", " Toplam Ödenen : ...", " Kalan : ...".
  QLabel* debtPanel() const { return debtPanel_; }
  QLabel* paidPanel() const { return paidPanel_; }
  QLabel* remainingPanel() const { return remainingPanel_; }
  // Every command of the bars and menus, by caption (trimmed); the first
  // when two share one.
  QAction* command(const QString& caption) const;
  // The menu of the firm query's four layouts.
  QMenu* queryMenu() const { return queryMenu_; }
  // The current firm's number; 0 when there is none.
  qint64 currentFirm() const;

  // "Firma Arama" and "Arama": the firm picker, then the chosen firm.
  void FirmaAramaClick();
  // "Firma Borç Giriş İşlemi": the debt entry on the current firm.
  void FirmaBorcClick();
  // "Firma Ödeme Giriş İşlemi": the expense entry in firm payment mode on
  // the current firm.
  void FirmaOdemeClick();
  // "Firma Cari Hesap Ekstresi".
  void EkstreClick();
  // "Cari Listesi", "Firma Borç Ödenen Listesi".
  void BalanceListClick();
  // The firm query of that kind (1 to 4).
  void QueryReport(int kind);

  // The "Firma Borçları" bar.
  void DebtNewClick();
  void DebtSaveClick();
  void DebtDeleteClick();

 protected:
  void setDefaults(db::Dataset& t) override;
  QString requiredFieldsMessage() override;
  QString deleteRefusal() override;
  void showEvent(QShowEvent* event) override;

 private:
  static Choices memberChoices();
  QWidget* bindEditor(const char* column, QWidget* editor);
  QWidget* generalPage();
  QWidget* debtPage();
  QWidget* paymentPage();
  void buildCommands();
  QAction* addCommand(QMenu* menu, const QString& caption, void (Tfrmcari::*slot)());
  // Pending changes of the firm pass the save check before another screen
  // works on it; false (nothing to open) when it fails or there is no
  // stored firm.
  bool withFirm();
  // The firm's debts and payments read again, and the panels with them.
  void firmChanged();
  void rereadDebts();
  void rereadSums();
  // A pending debt row is posted when changed, dropped when not.
  void leaveDebt();
  void debtMove(void (db::Dataset::*step)());
  template <typename F>
  void guarded(F&& f);

  db::Dataset debts_;
  db::Dataset payments_;
  QTabWidget* pages_ = nullptr;
  ui::EditGrid* debtGrid_ = nullptr;
  ui::RecordToolbar* debtBar_ = nullptr;
  ui::DbGrid* paymentGrid_ = nullptr;
  ui::DbImage* picture_ = nullptr;
  PictureCommands* pictures_ = nullptr;
  QLabel* debtPanel_ = nullptr;
  QLabel* paidPanel_ = nullptr;
  QLabel* remainingPanel_ = nullptr;
  QMenu* queryMenu_ = nullptr;
  QMap<QString, QWidget*> editors_;
  QList<QAction*> commands_;
  QStringList expenseNames_;
  qint64 shownFirm_ = -1;
};
