#pragma once
// "Sayaç Giriş İşlemi": the meter readings (SAYAC) of the flat in
// CurrentFlatId, opened from the flat register. Each saved reading becomes
// the flat's debt "Sayaç Girişi" (meter_charge.h): "Kaydet" makes the
// reading durable and then writes its debt, unless the flat already has a
// meter debt of that date and kind; later changes of the indexes reach the
// debt only through "Refresh", which rewrites the meter debts of every flat
// of the site in one unit of work (all of them, or on a failure none). "Sil"
// deletes the reading and leaves its debt.
//
// Choosing a meter kind fills the reading's previous index and date from
// the flat's earlier reading of that kind with the highest last index (on a
// tie the latest date). The notices print one reading in Turkish (the
// first meter with the site's surcharge) or in English (both meters at the
// first meter's price, no surcharge): what a notice shows is not the debt.

#include <QDate>
#include <QHash>
#include <QVariant>
#include <functional>
#include <optional>

#include "core/registerscreen.h"
#include "platform/report/data.h"
#include "platform/report/definition.h"

class QToolButton;
class Tdm;

namespace ui {
class DbEdit;
class EditGrid;
}  // namespace ui

class Tfrmsayac : public RegisterScreen {
  Q_OBJECT
 public:
  enum class Language { Turkish, English };

  explicit Tfrmsayac(QWidget* parent = nullptr);

  // "Tüm Dairelerin Sayaç Borçları Silinip Yeniden Yazılacaktır.\r..."
  static QString refreshQuestion();

  // The meter receipt form "Makbuz Listesi" opens (Tfrmraporsayacbas
  // unless replaced).
  static std::function<QDialog*(QWidget*)>& receiptFormFactory();

  // The notice of one reading: its layout, and the reading (by SIRAKOD)
  // joined with its flat and its meter kind (by the kind's code) with the
  // selected site's row from the master file. Throws db::DbError.
  static report::ReportDefinition noticeDefinition(Language language);
  static report::ReportData noticeData(Tdm& module, qint64 readingKey);

  db::Dataset& flat() { return kart_; }
  ui::EditGrid* grid() const { return grid_; }
  // The flat panel's editor of a KART column; nullptr when not shown.
  ui::DbEdit* flatEditor(const QString& column) const;
  QToolButton* refreshButton() const { return refresh_; }
  QToolButton* noticeButton() const { return notice_; }         // "Makbuz Bas"
  QToolButton* receiptListButton() const { return receipts_; }  // "Makbuz Listesi"

  // "Sayaç Türü" picked (by the kind's code): into the reading, then the
  // previous reading filled in and the focus to "Son Endeks".
  void dxturDblClick(const QString& code);
  // The previous reading of the current row's kind into ILKSAYAC and
  // ILKTARIH (both empty when the flat has none of that kind).
  void fillPreviousReading();

  void RzToolButton10Click();                   // "Refresh"
  void printNotice(Language language);          // "Makbuz Bas"
  void openReceiptList(Language language);      // "Makbuz Listesi"

  // The previous reading of a kind among the flat's readings of the site,
  // other than the reading `except`: the highest SONSAYAC, on a tie the
  // latest SONTARIH. None when there is none. Throws db::DbError.
  struct Previous {
    QVariant lastIndex;  // SONSAYAC
    QVariant lastDate;   // SONTARIH
  };
  static std::optional<Previous> previousReading(Tdm& module, qint64 flat, const QString& kind,
                                                 const QVariant& except = {});

 protected:
  void setDefaults(db::Dataset& t) override;
  void showEvent(QShowEvent* event) override;

 private:
  static Choices memberChoices();
  void dispatch(ui::RecordCommand command);
  // "Kaydet": the reading made durable, then its debt.
  void saveReading();
  void writeDebt();
  // The previous reading into the current row (throws db::DbError).
  void putPreviousReading();
  // Pending edits saved (the save check first) before a command works on
  // the stored reading; false when nothing may go on.
  bool readingSaved();
  void retakeKey(db::Dataset& t);
  void openFlat();
  void readKinds();
  QString kindName(const QString& code) const;

  db::Dataset kart_;
  ui::EditGrid* grid_;
  QToolButton* refresh_;
  QToolButton* notice_;
  QToolButton* receipts_;
  QHash<QString, QString> kindNames_;  // TURAD to the name of its lowest SIRA
  QHash<QString, ui::DbEdit*> flatEditors_;
};
