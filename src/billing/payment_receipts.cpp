/*
 * Turns a drop-down command into a printed receipt. The command selects a layout through style and
 * definition, and data reads the matching payments and adds the month and, for a cheque or bond,
 * the paper row; print hands both to the preview. The layouts are built up from a few base styles
 * that each case then adjusts. Reading is free of side effects except for the collective receipt,
 * which commits and clears the ticks it has just read.
 */
#include "billing/payment_receipts.h"

#include <optional>
#include <utility>

#include "accounting/bank_instruments.h"
#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"

using namespace report;
using receipts::Style;

namespace paymentreceipts {

namespace {

// What a receipt prints of a payment, its flat (no secret column of KART is
// read) and its kind.
QString paymentSql(const QString& where) {
  // The .arg call binds to the first literal only, so the text of where is never searched for
  // place markers. The condition is joined to the next one by AND without parentheses, so one
  // containing OR has to bring its own. Ordering by date and then key gives the collective
  // receipt's lines a fixed order.
  return QStringLiteral(
             "SELECT O.SIRA, O.KARTID, O.MAKBUZNO, O.ODEMETARIHI, O.ISLEMTAR, O.TUTAR, O.PARABIRIMI, O.ODEMETURU, "
             "O.ACIKLAMA, K.CARIKODU, K.UYENO, K.ADI, K.SOYADI, K.UNVANI, K.GRUBU, K.OZEL_KODU3, G.ACIKLAMA AS %1 "
             "FROM ODEME O JOIN KART K ON K.SIRA = O.KARTID")
             .arg(receipts::kKindName) +
         kindJoin(QStringLiteral("G"), QStringLiteral("O.ODEMETURU")) + QStringLiteral(" WHERE ") + where +
         QStringLiteral(" AND O.KARTID <> 0 ORDER BY O.ODEMETARIHI, O.SIRA");
}

// A Turkish receipt of one payment in two copies, with the site's logo and
// address, the payment's note and the month it names.
Style turkishReceipt(const QString& name, const QString& title) {
  Style s;
  s.name = name;
  s.title = title;
  s.copies = 2;
  s.month = true;
  s.note = true;
  s.address = true;
  return s;
}

Style collectionReceipt(const QString& name) {
  // The five collection commands start from here, so a change to this title or closing reaches all
  // of them.
  Style s = turkishReceipt(name, QStringLiteral("TAHSİLAT MAKBUZU"));
  s.closing = receipts::Closing::DottedKindOnAccount;
  return s;
}

Style englishReceipt(const QString& name) {
  // Sets no title, so each English command has to set its own; unlike the Turkish base it leaves
  // the address at the style's default.
  Style s;
  s.name = name;
  s.copies = 2;
  s.month = true;
  s.note = true;
  s.language = receipts::Language::English;
  return s;
}

std::optional<instruments::PaperKind> paperOf(Command command) {
  if (command == Command::SingleCheque) return instruments::PaperKind::Cheque;
  if (command == Command::SingleBond) return instruments::PaperKind::Bond;
  return std::nullopt;
}

// The payment's cheque or bond of that kind: the flat's first row whose BAG
// is the payment's key; none leaves the line's values empty.
RowSet paperRow(Tdm& module, instruments::PaperKind kind, const FocusedPayment& p) {
  // The order by SIRA makes FIRST 1 repeatable: with rows 12 and 15 on the same key, 12 is printed
  // each time.
  return queryRows(module,
                   QStringLiteral("SELECT FIRST 1 CEKSENETNO, YERI, KEFILADSOYAD FROM CEKSENET "
                                  "WHERE KARTID = ? AND ISLEMAD = ? AND BAG = ? ORDER BY SIRA"),
                   {p.flat, instruments::paperOperation(kind), p.key});
}

}  // namespace

const std::vector<Command>& commands() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<Command> all{Command::Collective,   Command::Single,   Command::SingleOwner,
                                        Command::DoubleSpecial2, Command::Triple, Command::Special,
                                        Command::English1,     Command::English2, Command::SingleCheque,
                                        Command::SingleBond};
  return all;
}

QString caption(Command command) {
  switch (command) {
    case Command::Collective: return QStringLiteral("Ödeme Makbuzu Bas");
    case Command::Single: return QStringLiteral("Makbuz Bas (1 li)");
    case Command::SingleOwner: return QStringLiteral("Makbuz Bas (1 li) Ev Sahibi");
    case Command::DoubleSpecial2: return QStringLiteral("Makbuz Bas (2 li) Özel 2");
    case Command::Triple: return QStringLiteral("Makbuz Bas (3 li) ");
    case Command::Special: return QStringLiteral("Makbuz Bas Özel");
    case Command::English1: return QStringLiteral("Makbuz Bas 1 İngilizce");
    case Command::English2: return QStringLiteral("Makbuz Bas 2 İngilizce");
    case Command::SingleCheque: return QStringLiteral("Makbuz Bas (1 li) Çek");
    case Command::SingleBond: return QStringLiteral("Makbuz Bas (1 li) Senet");
  }
  return {};
}

Style style(Command command) {
  switch (command) {
    case Command::Collective: {
      Style s = collectionReceipt(QStringLiteral("Toplu Tahsilat Makbuzu"));
      s.lines = receipts::Lines::Single;
      s.detailedLines = true;
      // Names a column that paymentSql selects; renaming it there means renaming it here.
      s.lineDate = QStringLiteral("ODEMETARIHI");
      return s;
    }
    case Command::Single: return collectionReceipt(QStringLiteral("Tahsilat Makbuzu"));
    case Command::SingleOwner: {
      Style s = collectionReceipt(QStringLiteral("Tahsilat Makbuzu Ev Sahibi"));
      s.member = receipts::Member::OwnerTitle;
      return s;
    }
    case Command::SingleCheque: {
      Style s = collectionReceipt(QStringLiteral("Tahsilat Makbuzu Çek"));
      s.paper = receipts::PaperLine::Cheque;
      return s;
    }
    case Command::SingleBond: {
      Style s = collectionReceipt(QStringLiteral("Tahsilat Makbuzu Senet"));
      s.paper = receipts::PaperLine::Bond;
      return s;
    }
    case Command::DoubleSpecial2: {
      // The title's leading space goes together with titleAfterKind, here and in English2; the
      // titles that stand alone have neither.
      Style s = turkishReceipt(QStringLiteral("Makbuz (2 li) Özel 2"), QStringLiteral(" MAKBUZU"));
      s.titleAfterKind = true;
      s.closing = receipts::Closing::ReceivedAsPrice;
      return s;
    }
    case Command::Triple: {
      Style s = turkishReceipt(QStringLiteral("Ödeme Makbuzu (3 lü)"), QStringLiteral("ÖDEME MAKBUZU"));
      s.copies = 3;
      return s;
    }
    case Command::Special: {
      Style s = turkishReceipt(QStringLiteral("Ödeme Makbuzu Özel"), QStringLiteral("ÖDEME MAKBUZU"));
      s.closing = receipts::Closing::CollectedTl;
      return s;
    }
    case Command::English1: {
      Style s = englishReceipt(QStringLiteral("Payment Receipt"));
      s.title = QStringLiteral("PAYMENT RECİPT");
      return s;
    }
    case Command::English2: {
      Style s = englishReceipt(QStringLiteral("Payment Received"));
      s.title = QStringLiteral(" RECEIVED");
      s.titleAfterKind = true;
      s.signer = receipts::Signer::None;
      return s;
    }
  }
  // Every command returns inside the switch, so this is reached only by a value outside the enum.
  // Without a default label the compiler can warn about a command that was added but not handled.
  return {};
}

ReportDefinition definition(Command command) {
  ReportDefinition def = receipts::definition(style(command));
  // No payment found, or none ticked: nothing to give a receipt for.
  def.printWhenEmpty = false;
  return def;
}

QString monthText(const QDate& date) {
  // An invalid date has month 0, which names no month.
  if (!date.isValid()) return {};
  return rtl::monthName(date.month()) + QStringLiteral(" Ayı");
}

ReportData data(Tdm& module, Command command, const FocusedPayment& p) {
  RowSet rows;
  if (command == Command::Collective) {
    // The ticks the screen has posted count; the rows are read before the
    // ticks are cleared.
    module.Tr1.commitRetaining();
    rows = queryRows(module, paymentSql(QStringLiteral("O.KARTID = ? AND O.GRUP = 'True'")), {p.flat});
    // Clears by flat and tick, not by the keys just read, so the condition has to match the one
    // used for reading. Three ticked payments give three lines here; asking again without new
    // ticks gives an empty row set.
    db::Query::exec(module.database, module.Tr1,
                    QStringLiteral("UPDATE ODEME SET GRUP = '' WHERE KARTID = ? AND GRUP = 'True' AND KARTID <> 0"),
                    {p.flat});
    module.Tr1.commitRetaining();
  } else {
    rows = queryRows(module, paymentSql(QStringLiteral("O.SIRA = ? AND O.KARTID = ?")), {p.key, p.flat});
  }
  ReportData d = receipts::data(module, std::move(rows));
  // Taken from the focused payment for the collective receipt too, whatever dates its ticked
  // payments carry.
  d.setVariable(receipts::kMonth, monthText(p.date));
  // Commands without a paper get no such side and cost no extra query.
  if (const auto kind = paperOf(command)) d.setSide(receipts::kPaper, paperRow(module, *kind, p));
  return d;
}

void print(QWidget* parent, Tdm& module, Command command, const FocusedPayment& payment) {
  // data is passed as a callable, so its queries, and for the collective receipt the clearing of
  // ticks, run when previewPrintout calls it. The lambda holds references to this function's
  // arguments and must not be kept after print returns.
  previewPrintout(parent, definition(command), [&] { return data(module, command, payment); });
}

}  // namespace paymentreceipts
