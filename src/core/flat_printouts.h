#pragma once
// The flat register's own printouts, each under the site's title (KOOPERATIF
// of the master file): the flat forms and card, the family declaration, the
// owner contract, the statement of account and the warning letter (Turkish
// and English) and three letters. The layouts hold no window; the register
// shows them through the report preview.
//
// What a printout reads (data() fills these sets):
//  - side "SITE": UNVANI, ADI_SOYADI, TEL, LOGO, BANKAAD, SUBE, HESAPNO, IBANNO;
//  - side "FLAT": the flat's KART row (the columns the printouts print; the web
//    password is never read);
//  - rows "FAMILY" (filled form): the flat's AILE rows by SIRA;
//  - rows "LEDGER" (statement, warning letter): the flat's TAHAKKUK lines with
//    KALAN as the running balance BORC − ODENEN + FAIZ (empty as 0) in the
//    printed order;
//  - side "TOTALS" (statement): BORC, ODENEN, FAIZ;
//  - side "BALANCE" (warning letter): the flat's DURUM row (BORC, ALACAK,
//    FAIZ, TOPLAM).
// The statement and warning-letter layouts take nothing else, so another
// screen (the accrual screen) prints them from sets of its own.

#include <QString>
#include <vector>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class QWidget;
class Tdm;

enum class FlatPrintout {
  FilledForm,            // "Daire Bilgi Formu {Dolu}"
  BlankForm,             // "Daire Bilgi Formu {Boş}"
  EnglishCard,           // "Daire Bilgi Kartı İngilizce"
  FamilyDeclaration,     // "Aile Beyan Formu"
  OwnerContract,         // "Kat Maliki Sözleşmesi"
  Statement,             // "Kat Maliki Hesap Ekstresi"
  EnglishStatement,      // "Kat Maliki Hesap Ekstresi İngilizce"
  WarningLetter,         // "İhtar İkaz Yazısı"
  EnglishWarningLetter,  // "İhtar İkaz Yazısı İngilizce"
  LeaveRequest,          // "Meskenden Çıkma Talebi"
  LeaveLetter,           // "Meskenden Çıkma Yazısı"
  TransferRequest,       // "Mesken Devir Talebi"
};

namespace flatprintouts {

// Every printout, in the order above.
const std::vector<FlatPrintout>& allFlatPrintouts();

// The command's caption, e.g. "Daire Bilgi Formu {Dolu}".
QString caption(FlatPrintout printout);

report::ReportDefinition definition(FlatPrintout printout);

// What the printout prints for the flat whose KART.SIRA is flatSira. Throws
// db::DbError.
report::ReportData data(Tdm& module, FlatPrintout printout, qint64 flatSira);

// The statement of account ("CARİ HESAP EKSTRESİ" / "STATEMENT OF ACCOUNT"):
// the flat block, one line per ledger line, the totals of "TOTALS", the
// site's bank account and board. Prints nothing without ledger lines.
report::ReportDefinition statementDefinition(bool english);

// The warning letter ("İHTAR İKAZ YAZISI" / "WARNING LETTER"): the addressee,
// the amounts owed from "BALANCE", the ledger lines and the site's bank
// account. Prints nothing without ledger lines.
report::ReportDefinition warningLetterDefinition(bool english);

// The command of the flat register: writes CurrentFlatId where the command
// does (the filled form, the English card, the statements and the warning
// letters), reads the data and shows the preview; a database error reaches
// the user in a box.
void showFlatPrintout(QWidget* parent, Tdm& module, FlatPrintout printout, qint64 flatSira);

}  // namespace flatprintouts
