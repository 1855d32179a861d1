#pragma once
// What the site's general income entry (ODEME) and expense entry (BORC)
// share: rows of KARTID 0, numbered among themselves (flat rows of the same
// table carry the same numbers, so a row is changed and deleted by its
// database key), the editors and the grid, the picks of a kind, a firm and a
// bank, the amount rule, the reports menu, the receipts of the current row
// and the side buttons that open the kinds, the firm card, the groups and
// the bank accounts.
//
// An entry booked to a bank keeps exactly one movement in BANKAHAREKET,
// found by KARTID 0, BAG = the entry's SIRA and the side's direction
// ("Giriş" for an income, "Çıkış" for an expense: an income and an expense
// may share a SIRA). Every post of the entry rewrites it (or deletes it when
// the entry names no bank any more) in the same unit of work, and deleting
// the entry deletes it.
//
// A new row holds its defaults only on screen: nothing is stored until the
// user saves it.

#include <QStringList>
#include <functional>

#include "core/registerscreen.h"
#include "platform/report/data.h"
#include "platform/report/definition.h"

class QDialog;
class QFormLayout;
class QMenu;
class QToolButton;

namespace ui {
class DbAmountEdit;
class DbComboBox;
class DbDateEdit;
class DbEdit;
class DbGrid;
}  // namespace ui

namespace siteentry {

enum class Side { Income, Expense };

// TUTAR from the row's price, VAT and discount (whole percentages), and, for
// another currency than "TL", its rate; an empty value counts as 0.
double amountOf(const QVariant& price, const QVariant& vat, const QVariant& discount, const QVariant& rate,
                const QString& currency);

// The receipt of one entry ("Tahsilat Makbuzu (2 li)" prints two copies,
// "(1 li)" one): the site's title and logo, the heading, the date, the
// kind's name, the note, the firm, the amount and "Yönetim Kurulu" over the
// site's manager.
report::ReportDefinition receiptDefinition(Side side, int copies);
// The entry of that SIRA among the KARTID 0 rows, its kind joined, with the
// site row. Throws db::DbError.
report::ReportData receiptData(Side side, qint64 sira);

}  // namespace siteentry

class SiteEntryScreen : public RegisterScreen {
  Q_OBJECT
 public:
  using Side = siteentry::Side;

  Side side() const { return side_; }

  ui::DbGrid* grid() const { return grid_; }
  ui::DbDateEdit* dateEdit() const { return date_; }         // "İşlem Tarihi"
  ui::DbDateEdit* dueDateEdit() const { return dueDate_; }   // "Vade Tarihi"
  ui::DbComboBox* kindBox() const { return kind_; }          // ODEMETURU
  ui::DbEdit* kindNameEdit() const { return kindName_; }     // ODEMEAD, read-only
  ui::DbEdit* invoiceEdit() const { return invoice_; }       // "Fatura No"
  ui::DbComboBox* methodBox() const { return method_; }      // "Ödeme Şekli"
  ui::DbComboBox* stateBox() const { return state_; }        // "Ödeme Durumu"
  ui::DbComboBox* invoiceTypeBox() const { return invoiceType_; }  // "Fatura Tipi" (expense only)
  ui::DbComboBox* groupBox() const { return group_; }        // "Grubu"
  ui::DbEdit* firmEdit() const { return firm_; }             // GRUP, read-only
  ui::DbEdit* bankNoEdit() const { return bankNo_; }         // BANKNO
  ui::DbEdit* bankNameEdit() const { return bankName_; }     // BANKAAD, read-only
  ui::DbAmountEdit* priceEdit() const { return price_; }     // FIYATI
  ui::DbEdit* vatEdit() const { return vat_; }               // KDV
  ui::DbEdit* discountEdit() const { return discount_; }     // ISKONTO
  ui::DbComboBox* currencyBox() const { return currency_; }  // "Birimi"
  ui::DbEdit* rateEdit() const { return rate_; }             // KUR
  ui::DbAmountEdit* amountEdit() const { return amount_; }   // TUTAR, read-only
  ui::DbEdit* noteEdit() const { return note_; }             // "Açıklama"
  QToolButton* firmPickButton() const { return firmPick_; }
  QToolButton* bankPickButton() const { return bankPick_; }
  QToolButton* kindsButton() const { return kindsButton_; }
  QToolButton* firmsButton() const { return firmsButton_; }
  QToolButton* groupsButton() const { return groupsButton_; }
  QToolButton* banksButton() const { return banksButton_; }
  QMenu* reportsMenu() const { return reports_; }
  // A command of the reports menu by its caption; nullptr when there is none.
  QAction* command(const QString& caption) const;

  // Picks: the kind (its code), a firm (CARI.BLRSKODU) and a bank (BANKANO)
  // go into the current row, as a double click in their lists does.
  void kindPicked(const QString& code);
  void firmPicked(qint64 firmKey);
  void bankPicked(const QString& bankNo);
  // The pop-ups of the firms and of the bank accounts.
  void pickFirm();
  void pickBank();
  // The side buttons: the other register modally, then the lists it feeds
  // read again (nothing after the kinds).
  void openKinds();
  void openFirms();
  void openGroups();
  void openBanks();
  // The receipt of the current row in `copies` copies; the row passes the
  // save check and is saved first.
  void printReceipt(int copies);
  // A report screen with ReportKind set first.
  void openReport(int kind);

  // The other screens these open (the side's own unless replaced).
  static std::function<QDialog*(Side, QWidget*)>& groupScreenFactory();
  static std::function<QDialog*(Side, QWidget*)>& reportScreenFactory();

 protected:
  struct Texts {
    QString caption;
    QString dateColumn;      // ODEMETARIHI or ISLEMTAR
    QString requiredMessage; // the kind left empty
    QString kindsSql;        // the kinds offered
    QString groupsSql;       // the group names offered
    QStringList methods;     // "Ödeme Şekli"
    QString kindCaption;     // "Gelir Adı" or "Masraf Adı"
  };
  SiteEntryScreen(Side side, const Choices& choices, const Texts& texts, QWidget* parent);

  // Every entry: KARTID 0 rows keyed among themselves, the toolbar as both
  // screens run it.
  static Choices commonChoices(const QString& table, const QString& orderBy, const QString& savedMessage);

  QString requiredFieldsMessage() override;
  bool checkRequired() override;
  void removeCurrent() override;
  void showEvent(QShowEvent* event) override;
  // A further line of the form, under the others.
  void addFormRow(const QString& caption, QWidget* editor);
  // The lists of the drop-downs read again; a database error is shown.
  void readKinds();
  void readGroups();

 private:
  void buildReportsMenu();
  void recomputeAmount();
  // Writes, rewrites or deletes the entry's bank movement (not committed).
  void followMovement(db::Dataset& t);
  void deleteMovement(qint64 sira);

  Side side_;
  Texts texts_;
  QFormLayout* form_ = nullptr;
  ui::DbGrid* grid_;
  ui::DbDateEdit* date_;
  ui::DbDateEdit* dueDate_;
  ui::DbComboBox* kind_;
  ui::DbEdit* kindName_;
  ui::DbEdit* invoice_;
  ui::DbComboBox* method_;
  ui::DbComboBox* state_;
  ui::DbComboBox* invoiceType_ = nullptr;
  ui::DbComboBox* group_;
  ui::DbEdit* firm_;
  ui::DbEdit* bankNo_;
  ui::DbEdit* bankName_;
  ui::DbAmountEdit* price_;
  ui::DbEdit* vat_;
  ui::DbEdit* discount_;
  ui::DbComboBox* currency_;
  ui::DbEdit* rate_;
  ui::DbAmountEdit* amount_;
  ui::DbEdit* note_;
  QToolButton* firmPick_;
  QToolButton* bankPick_;
  QToolButton* kindsButton_;
  QToolButton* firmsButton_;
  QToolButton* groupsButton_;
  QToolButton* banksButton_;
  QMenu* reports_ = nullptr;
  QList<QAction*> commands_;
  bool computing_ = false;
  bool listsRead_ = false;
};
