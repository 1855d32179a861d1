#pragma once
// The payment receipts, one family of layouts described by a small style:
// the title (fixed, or the kind's name followed by a suffix), how many
// copies, the site's logo or not, one receipt per payment or one receipt of
// many lines (per flat, or over every row), the closing sentence, the
// language of the captions and who signs.
//
// Every receipt heads with the site's title (side SITE, from the master
// file). Amounts print "#.###,##" (1.234,56). The signer is the variable
// SIGNER that data() sets: the logged-in user's name, else the manager's
// name of the site row.
//
// The rows a receipt prints carry the payment or ledger columns, the flat's
// CARIKODU, UYENO, ADI, SOYADI, GRUBU, OZEL_KODU3 and KARTID, and the kind's
// name as TURADI.

#include <QString>
#include <optional>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

namespace receipts {

// The row set every receipt prints.
inline const QString kRows = QStringLiteral("RECEIPTS");
// The kind's name in the rows.
inline const QString kKindName = QStringLiteral("TURADI");
// The signer's name.
inline const QString kSigner = QStringLiteral("SIGNER");
// The month a receipt names ("Mart Ayı"), at the head of every copy.
inline const QString kMonth = QStringLiteral("MONTH");
// The payment's cheque or bond: one row with CEKSENETNO, YERI (drawing
// place) and KEFILADSOYAD (guarantor).
inline const QString kPaper = QStringLiteral("PAPER");

enum class Language { Turkish, English };

enum class Lines {
  PerPayment,  // one receipt per row, in its copies
  PerFlat,     // one receipt per flat (KARTID), one line per row
  Single,      // one receipt, one line per row
};

enum class Closing {
  None,
  // "Yukarda Yazılı" amount " TL , " kind "  ' na borcuma mahsuben aldım."
  OnAccountTl,
  // "Yukarda Yazılı" sum " , " kind "  ' na borcuma mahsuben aldım."
  OnAccount,
  // "Sayın" name "' dan" date "Tarihinde" ... "ayı" kind "bedelini aldım.",
  // with the block and door, the print date and the amount with its currency.
  ReceivedFrom,
  // "Yukarda Yazılı ...... borcuna mahsuben aldım." followed by the sum.
  DottedOnAccount,
  // "Yukarda Yazılı ...... <kind> borcuna mahsuben aldım." (the kind left to
  // the lines on a receipt of many lines), then the thanks for the payment.
  DottedKindOnAccount,
  // "Yukarda Yazılı " amount " TL tahsil edilmiştir."
  CollectedTl,
  // "Sayın" member "' dan" payment date "Tarihinde" kind "bedeli olarak"
  // amount and currency "alınmıştır."
  ReceivedAsPrice,
};

// Who the member block names.
enum class Member {
  Name,        // ADI SOYADI
  OwnerTitle,  // the owner's title UNVANI, captioned "Mülk Sahibi"
};

// The cheque or bond line under the payment date (side PAPER).
enum class PaperLine {
  None,
  Cheque,  // "Çek No : " and "Kaşide Yeri : "
  Bond,    // "Çek No : " and "Kefil Ad Soyad : "
};

enum class Signer {
  None,
  User,       // "Yönetim Kurulu" over SIGNER
  SiteTitle,  // "Yönetim Kurulu" over the site's title
};

struct Style {
  QString name;                 // the printout's name (default file name of exports)
  QString title;                // the title, or what follows the kind's name
  bool titleAfterKind = false;  // the title is the kind's name followed by `title`
  int copies = 1;
  bool logo = true;
  Lines lines = Lines::PerPayment;
  Closing closing = Closing::None;
  Language language = Language::Turkish;
  Signer signer = Signer::User;
  bool payerAtFoot = false;     // the payer's name at the foot, opposite the signer
  bool detailedLines = false;   // lines also carry their date, note and receipt number
  QString lineDate = QStringLiteral("ISLEMTARIHI");  // the date column of detailed lines
  Member member = Member::Name;
  PaperLine paper = PaperLine::None;
  bool month = false;    // the variable MONTH at the head of every copy
  bool note = false;     // one receipt per payment: its ACIKLAMA under the total
  bool address = false;  // the site's address, e-mail and phones at the foot
};

report::ReportDefinition definition(const Style& style);

// The receipts of the receipt screen's kinds: 1 "ÖDEME MAKBUZU" in three
// copies with the logo, 2 the same in two copies without it, 3 one receipt
// per flat with a line per payment, 4 the kind's name + " MAKBUZU" in two
// copies, worded "Sayın ... bedelini aldım."; none for another kind.
std::optional<Style> paymentReceipt(int reportKind);

// The receipt of a flat's paid and interest ledger lines.
Style accrualReceipt();

// The signer: the logged-in user's name when there is one, else the site
// row's manager name.
QString signerName(const Tdm& module, const report::ReportData& data);

// The rows, the selected site's row from the master file (with its address
// line's columns) and the signer.
// Throws db::DbError.
report::ReportData data(Tdm& module, report::RowSet rows);

}  // namespace receipts
