/*
 * Turns the ranges on the receipt screen into a ReceiptFilter and prints the matching payments as
 * receipts. FormShow presets the flat range from dm->ReceiptFlatId, so that value must be set
 * before the screen is shown. On request, makeReport() builds the query from filter(), runs it,
 * and renders the rows in the style that belongs to dm->ReportKind.
 */
#include "accounting/untrapormakbuz.h"

#include <QComboBox>
#include <QLineEdit>

#include "accounting/receipt_layouts.h"
#include "core/dmpas.h"
#include "platform/report/render.h"

// Most criteria are pairs of boxes, a lower and an upper bound; the group is a single choice. In
// the kind list, a code found on rows with SIRA 4 and 9 is offered once, with the ACIKLAMA of row
// 4.
Tfrmrapormakbuz::Tfrmrapormakbuz(QWidget* parent) : ReportScreen(QStringLiteral("Makbuz Basımı"), parent) {
  flat_ = addListRange(QStringLiteral("Daire No"),
                       QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI FROM KART ORDER BY CARIKODU, SIRA"), 0, true);
  // DISTINCT offers a name once however many flats share it, and a row whose ADI is NULL fails the
  // comparison, so it adds no entry.
  firstName_ = addListRange(QStringLiteral("Adı"),
                            QStringLiteral("SELECT DISTINCT ADI FROM KART WHERE ADI <> '' ORDER BY ADI"), 25);
  lastName_ = addListRange(QStringLiteral("Soyadı"),
                           QStringLiteral("SELECT DISTINCT SOYADI FROM KART WHERE SOYADI <> '' ORDER BY SOYADI"), 25);
  date_ = addDateRange(QStringLiteral("Tarihi"));
  // Each kind code once, with the name of its first kind.
  kind_ = addListRange(QStringLiteral("Ödeme Türü"),
                       QStringLiteral("SELECT T.TURAD, T.ACIKLAMA FROM TURTANIM T WHERE T.SIRA = "
                                      "(SELECT MIN(T2.SIRA) FROM TURTANIM T2 WHERE T2.TURAD = T.TURAD) ORDER BY T.TURAD"),
                       20);
  group_ = addList(QStringLiteral("Grup Kodu"), QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"), 15);
  bank_ = addListRange(QStringLiteral("Banka No"), QStringLiteral("SELECT BANKANO, BANKAAD FROM BANKA ORDER BY BANKANO"),
                       10);
  addSort(QStringLiteral("Sıralama"), receiptSortEntries(), -1);
}

// The flat bounds are read with listValue, matching chooseKey in FormShow; the other lists give
// their current text.
ReceiptFilter Tfrmrapormakbuz::filter() const {
  ReceiptFilter f;
  f.flatFrom = listValue(flat_.first);
  f.flatTo = listValue(flat_.second);
  f.firstNameFrom = firstName_.first->currentText();
  f.firstNameTo = firstName_.second->currentText();
  f.lastNameFrom = lastName_.first->currentText();
  f.lastNameTo = lastName_.second->currentText();
  f.dateFrom = dateValue(date_.first);
  f.dateTo = dateValue(date_.second);
  f.kindFrom = kind_.first->currentText();
  f.kindTo = kind_.second->currentText();
  f.group = group_->currentText();
  f.bankFrom = bank_.first->currentText();
  f.bankTo = bank_.second->currentText();
  f.sortEntry = sortEntry();
  return f;
}

void Tfrmrapormakbuz::FormShow() {
  // Opened for one flat: both ends of "Daire No" hold it.
  chooseKey(flat_.first, dm->ReceiptFlatId);
  chooseKey(flat_.second, dm->ReceiptFlatId);
  flat_.first->setFocus();
}

std::optional<report::Document> Tfrmrapormakbuz::makeReport() {
  // The query runs for every kind, so a kind without a receipt still
  // reports a database error.
  report::RowSet rows = runReceiptQuery(*dm, buildReceiptQuery(filter()));
  // No style for the kind means an empty result, not an error. Otherwise the rows are moved into
  // the receipt data and must not be used afterwards.
  const std::optional<receipts::Style> style = receipts::paymentReceipt(dm->ReportKind);
  if (!style) return std::nullopt;
  return report::render(receipts::definition(*style), receipts::data(*dm, std::move(rows)));
}
