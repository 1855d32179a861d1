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
#include <algorithm>
#include <initializer_list>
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

// Pieces of the layouts above that the accrual screen's printouts (the
// statement and warning letter from its own data, its payment plan) share.

constexpr double kFormRow = 5.5;  // mm, one line of a form

// A column of side "FLAT" / side "SITE".
report::Expr flat(const char* column);
report::Expr site(const char* column);
// The parts that print, joined by `separator` (an empty part leaves no
// separator behind).
report::Expr joined(const QString& separator, std::initializer_list<report::Expr> parts);
// ADI SOYADI of the flat.
report::Expr fullName();
// The site's logo at the left (when logo), its title and the printout's
// title centred, on every page.
void heading(report::ReportDefinition& def, const QString& title, bool logo);
// "BANKA HESAP BİLGİLERİ" (the site's bank, branch, account and IBAN) at the
// left of `band` from `y`, and the board (ADI_SOYADI, TEL) under the caption
// `board` at the right.
void bankAndBoard(report::Band& band, double y, double w, bool english, const QString& board);
// Cambria 8.5, no page at all without lines.
void ledgerReport(report::ReportDefinition& def);
// Side "SITE" (the master file's row) and side "FLAT" (the flat's KART row
// without the web password). Throw db::DbError.
void readSite(Tdm& module, report::ReportData& d);
void readFlat(Tdm& module, report::ReportData& d, qint64 flatSira);

// Caption and value pairs on a band, two to a line (a wide pair takes the
// line), each value on a rule so that the blank form is filled in by hand.
class FormRows {
 public:
  FormRows(report::Band& band, double width, bool blank, double y = 0, double label = 34)
      : band_(band), width_(width), label_(label), blank_(blank), y_(y) {}

  void heading(const QString& text) {
    endLine();
    if (y_ > 0) y_ += 2;
    band_.text(0, y_, width_, 6, report::Expr(text)).withBold().size(10);
    band_.hline(y_ + 6, 0, width_, 0.3);
    y_ += 7;
  }
  void pair(const QString& caption, const report::Expr& value, bool wide = false, int lines = 1) {
    if (wide) endLine();
    const double colWidth = wide ? width_ : width_ / 2;
    const double x = column_ * (width_ / 2);
    const double h = kFormRow * lines;
    band_.text(x, y_, label_, kFormRow, report::Expr(caption + QStringLiteral(" :")));
    report::TextItem& v = band_.text(x + label_, y_, colWidth - label_ - 2, h, blank_ ? report::Expr() : value);
    if (lines > 1) v.wrap();
    for (int i = 1; i <= lines; ++i) band_.hline(y_ + kFormRow * i - 0.4, x + label_, x + colWidth - 2, 0.1);
    if (wide || column_ == 1) {
      column_ = 0;
      y_ += h;
    } else {
      column_ = 1;
    }
  }
  void endLine() {
    if (column_ == 1) {
      column_ = 0;
      y_ += kFormRow;
    }
  }
  void skip(double mm) {
    endLine();
    y_ += mm;
  }
  // Wrapped text over the full width.
  void paragraph(const report::Expr& text, double height) {
    endLine();
    band_.text(0, y_, width_, height, text).wrap();
    y_ += height + 2;
  }
  double finish() {
    endLine();
    band_.height = std::max(band_.height, y_);
    return y_;
  }
  double y() const { return y_; }

 private:
  report::Band& band_;
  double width_, label_;
  bool blank_;
  double y_;
  int column_ = 0;
};

}  // namespace flatprintouts
