/*
 * Turns what is typed and chosen on the two overview screens into SELECT statements, and supplies
 * the parts both screens share. A screen asks lineFilterProblem or balanceFilterProblem for a
 * message first, then builds its statement with lineQuery or balanceQuery. These still answer an
 * unusable date or amount with a condition that matches nothing. For the balance rows, ruleOf is
 * the one table saying which fields a command reads, and both the check and the query consult it.
 * The flat picker runs its own queries on the shared data module dm and writes the result into the
 * edits.
 */
#include "billing/overview_filters.h"

#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "billing/instalment_dialog_common.h"
#include "core/dmpas.h"
#include "core/search_form.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/services.h"

namespace overviews {

namespace {

// Inner join, so a line whose KARTID matches no flat is left out. The line report refers to these
// columns by name through field(), so a column renamed here must be renamed there as well.
const QString kLineBase = QStringLiteral(
    "SELECT T.SIRAKOD, T.KARTID, T.AY, T.ISLEMTARIHI, T.ISLEMTUR, T.ODEMEAD, T.ISLEMADI, T.BORC, T.ODENEN, "
    "T.FAIZ, T.PARABIRIMI, T.KULLANICI, K.CARIKODU, K.UYENO, K.UNVANI, K.ADI, K.SOYADI, K.GRUBU, "
    "K.OZEL_KODU3, K.ISLEM FROM TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID");

// KART and DURUM both have a SIRA, and the alias DURUMSIRA keeps the two keys apart in the result.
const QString kBalanceBase = QStringLiteral(
    "SELECT K.SIRA, K.CARIKODU, K.UYENO, K.UNVANI, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, K.ISLEM, "
    "D.SIRA AS DURUMSIRA, D.BORC, D.ALACAK, D.FAIZ, D.TOPLAM, D.BIRIM FROM KART K JOIN DURUM D ON D.KARTID = K.SIRA");

// The balance in whole cents, an empty one as 0.
const QString kBalanceCents = QStringLiteral("CAST(ROUND(COALESCE(D.TOPLAM, 0) * 100, 0) AS BIGINT)");

// Takes the list by value, so the prepend works on its own copy. The empty entry becomes index 0
// and moves the others up by one, which puts month m at index m in monthEntries.
QStringList withEmpty(QStringList entries) {
  entries.prepend(QString());
  return entries;
}

// The caption is UTF-8, since it holds Turkish letters, and is read with fromUtf8. The order is
// plain ASCII SQL that goes into the statement as it stands.
struct LineSort {
  const char* caption;
  const char* order;
};
// The line key last, so that lines equal in the chosen order keep one order.
const LineSort kLineSorts[] = {
    {"Daire Numarasına Göre Sırala", "K.CARIKODU, K.GRUBU, T.ISLEMTARIHI, T.SIRAKOD"},
    {"İşlem Tarihine Göre Sırala", "T.ISLEMTARIHI, K.CARIKODU, T.ISLEMTUR, T.SIRAKOD"},
    {"Kullanıcı Adına Göre Sırala", "T.KULLANICI, T.ISLEMTARIHI, K.CARIKODU, T.SIRAKOD"},
    {"Bloğuna Göre Sırala", "K.GRUBU, K.CARIKODU, T.SIRAKOD"},
};

// A field holding nothing but blanks counts as empty.
bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

// What each command of the balance overview reads of the fields.
struct BalanceRule {
  // Door, owner, both names, block, group and status, switched on or off together.
  bool flatFields;
  // The condition on D.BIRIM. Among the commands only Filter has it.
  bool currency;
  // The comparison of the balance with the typed amount. balanceFilterProblem reads this flag too,
  // so a command that ignores the amount does not complain about it.
  bool price;
  // The debtor test's bound in cents; negative: the command has none.
  int debtorAboveCents;
  // The flat's marker column that must hold 'True'; none when empty.
  const char* marker;
  // The order of the first sort entry.
  const char* byDoor;
};

// A command without a case of its own would reach the last return, which sets no condition at all
// and so lists every balance row.
BalanceRule ruleOf(BalanceCommand c) {
  switch (c) {
    case BalanceCommand::Opening:
    case BalanceCommand::All:
      return {false, false, false, -1, "", "K.CARIKODU"};
    case BalanceCommand::Filter:
      return {true, true, true, 100, "", "K.CARIKODU"};
    case BalanceCommand::StatusList:
      return {true, false, true, 0, "", "K.CARIKODU, K.GRUBU"};
    case BalanceCommand::EnglishStatusList:
      return {true, false, false, 0, "", "K.CARIKODU, K.GRUBU"};
    case BalanceCommand::DebtorsList:
      return {true, false, false, 100, "", "K.CARIKODU, K.GRUBU"};
    case BalanceCommand::EnforcementList:
      return {true, false, true, -1, "K.ICRAYAVERILDI", "K.CARIKODU, K.GRUBU"};
    case BalanceCommand::LawsuitList:
      return {true, false, true, -1, "K.DAVAEDILDI", "K.CARIKODU, K.GRUBU"};
    case BalanceCommand::WarningList:
      return {true, false, true, -1, "K.IHTAREDILDI", "K.CARIKODU"};
  }
  return {false, false, false, -1, "", "K.CARIKODU"};
}

// Opening and All ignore the chosen entry and sort by door. For the others the entry's position
// picks the order: "Soyadına Göre Sırala" is at 2, takes others[1] and gives "K.SOYADI, K.SIRA".
// The flat's key at the end gives flats that are equal in the chosen order a fixed sequence.
QString balanceOrder(BalanceCommand command, const QString& sortEntry) {
  const BalanceRule rule = ruleOf(command);
  if (command == BalanceCommand::Opening || command == BalanceCommand::All)
    return QString::fromLatin1(rule.byDoor) + QStringLiteral(", K.SIRA");
  const QStringList entries = balanceSortEntries();
  // Runs parallel to balanceSortEntries() from its second entry on. Inserting or moving an entry
  // there without doing the same here would silently sort by the wrong column.
  const QString others[] = {QStringLiteral("K.ADI"), QStringLiteral("K.SOYADI"), QStringLiteral("K.UNVANI"),
                            QStringLiteral("K.GRUBU, K.CARIKODU")};
  // An empty or unknown entry gives -1, which leaves the order empty below.
  const int at = int(entries.indexOf(sortEntry));
  QString order;
  if (at == 0) order = QString::fromLatin1(rule.byDoor);
  else if (at > 0 && at <= int(std::size(others))) order = others[at - 1];
  // Leaves before the key is appended, as the clause would otherwise begin with a comma.
  if (order.isEmpty()) return {};
  return order + QStringLiteral(", K.SIRA");
}

// The typed relation is only compared, and the SQL comes from these literals. Null stands for no
// condition, both for the empty entry and for an unknown text. The leading blank separates the
// operator from the expression it is appended to.
const char* relationSql(const QString& relation) {
  if (relation == QStringLiteral("<")) return " < ?";
  if (relation == QStringLiteral(">")) return " > ?";
  if (relation == QStringLiteral("=")) return " = ?";
  return nullptr;
}

}  // namespace

QStringList monthEntries() {
  QStringList months;
  for (int m = 1; m <= 12; ++m) months << rtl::monthName(m);
  return withEmpty(months);
}
// These texts are compared with T.ISLEMADI as they stand, so a changed spelling would no longer
// find the stored lines. The same holds for the currency, status, line kind and owner group lists
// and their columns.
QStringList meansEntries() {
  return withEmpty({QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Senet"), QStringLiteral("Banka"),
                    QStringLiteral("Teminat")});
}
QStringList currencyEntries() {
  return withEmpty({QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")});
}
QStringList statusEntries() { return withEmpty({QStringLiteral("NORMAL"), QStringLiteral("AYRILDI")}); }
QStringList lineKindEntries() {
  return withEmpty({QStringLiteral("Borç"), QStringLiteral("Ödenen"), QStringLiteral("Gecikme Faizi")});
}
QStringList ownerGroupEntries() {
  return withEmpty({QStringLiteral("Ev Sahibi"), QStringLiteral("Kiracı"), QStringLiteral("Oturan")});
}
QStringList relationEntries() { return withEmpty({QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">")}); }

// ---------------------------------------------------------------------------

QStringList lineSortEntries() {
  QStringList out;
  for (const LineSort& s : kLineSorts) out << QString::fromUtf8(s.caption);
  // The empty entry comes last here, unlike in the lists made by withEmpty, so index 0 is a real
  // order.
  return out << QString();
}

QString lineOrder(const QString& sortEntry) {
  for (const LineSort& s : kLineSorts)
    if (!sortEntry.isEmpty() && QString::fromUtf8(s.caption) == sortEntry) return QString::fromLatin1(s.order);
  return {};
}

// Looks at each date by itself, so a wrong one is reported even when the other is empty and
// lineQuery would not use either. With two wrong dates the message is about dateFrom.
QString lineFilterProblem(const LineFilter& f) {
  for (const QString* text : {&f.dateFrom, &f.dateTo})
    if (filled(*text) && !rtl::parseDate(*text)) return rtl::parseDateError(*text);
  return {};
}

FilterBuilder lineOpeningQuery() {
  FilterBuilder q(kLineBase);
  q.orderBy(QStringLiteral("K.CARIKODU, K.GRUBU, T.ISLEMTARIHI, T.ISLEMTUR, T.SIRAKOD"));
  return q;
}

// Without filtered the conditions are skipped, but the chosen order still applies.
FilterBuilder lineQuery(const LineFilter& f, bool filtered) {
  FilterBuilder q(kLineBase);
  if (filtered) {
    // One date alone narrows nothing, as the range needs both ends.
    if (filled(f.dateFrom) && filled(f.dateTo)) {
      const auto from = rtl::parseDate(f.dateFrom);
      const auto to = rtl::parseDate(f.dateTo);
      if (from && to)
        q.between(QStringLiteral("T.ISLEMTARIHI"), *from, *to);
      else
        q.where(QStringLiteral("1 = 0"));  // checked before; a date that is none finds nothing
    }
    // The fields are handed over without a check for empty ones. Skipping those is the business of
    // the builder's methods.
    q.equalsWholeNumber(QStringLiteral("K.CARIKODU"), f.door);
    q.equals(QStringLiteral("K.UNVANI"), f.owner);
    q.equals(QStringLiteral("K.ADI"), f.firstName);
    q.equals(QStringLiteral("K.SOYADI"), f.lastName);
    q.equals(QStringLiteral("T.AY"), f.month);
    q.equals(QStringLiteral("K.GRUBU"), f.block);
    q.equals(QStringLiteral("T.ISLEMADI"), f.means);
    q.equals(QStringLiteral("K.OZEL_KODU3"), f.group);
    // The typed text is the pattern, so a name without % or _ has to match as a whole.
    q.like(QStringLiteral("T.KULLANICI"), f.user);
    q.equals(QStringLiteral("T.PARABIRIMI"), f.currency);
    q.equals(QStringLiteral("K.ISLEM"), f.status);
    q.equals(QStringLiteral("T.ISLEMTUR"), f.kind);
    q.equals(QStringLiteral("T.ODEMEAD"), f.paymentKind);
  }
  q.orderBy(lineOrder(f.sortEntry));
  return q;
}

// ---------------------------------------------------------------------------

QStringList balanceSortEntries() {
  // balanceOrder goes by the position of these entries, not by their wording, so their sequence
  // must stay in step with its array.
  return {QStringLiteral("Daire Numarasına Göre Sırala"), QStringLiteral("Adına Göre Sırala"),
          QStringLiteral("Soyadına Göre Sırala"), QStringLiteral("Ünvanına Göre Sırala"),
          QStringLiteral("Bloğuna Göre Listele")};
}

// Works on a copy and leaves the caller's filter alone. In balanceQuery only debtors affects the
// conditions, while the enforcement, lawsuit and warning lists get theirs from the rule's marker
// column.
BalanceFilter withCommandBox(BalanceCommand command, BalanceFilter f) {
  switch (command) {
    case BalanceCommand::DebtorsList:
      f.debtors = true;
      break;
    case BalanceCommand::EnforcementList:
      f.enforced = true;
      break;
    case BalanceCommand::LawsuitList:
      f.sued = true;
      break;
    case BalanceCommand::WarningList:
      f.warned = true;
      break;
    default:
      break;
  }
  return f;
}

// An unreadable amount passes without a message as long as no relation is chosen, because
// balanceQuery does not look at the amount then either.
QString balanceFilterProblem(BalanceCommand command, const BalanceFilter& f) {
  if (!ruleOf(command).price || !relationSql(f.relation)) return {};
  if (!rtl::parseAmount(f.amount)) return rtl::amountError(f.amount);
  return {};
}

FilterBuilder balanceQuery(BalanceCommand command, const BalanceFilter& given) {
  // Must come before the conditions: it makes the debtors list apply its debtor test even when the
  // box was not ticked in the given filter.
  const BalanceFilter f = withCommandBox(command, given);
  const BalanceRule rule = ruleOf(command);
  FilterBuilder q(kBalanceBase);
  if (rule.flatFields) {
    q.equalsWholeNumber(QStringLiteral("K.CARIKODU"), f.door);
    q.equals(QStringLiteral("K.UNVANI"), f.owner);
    q.equals(QStringLiteral("K.ADI"), f.firstName);
    q.equals(QStringLiteral("K.SOYADI"), f.lastName);
    q.equals(QStringLiteral("K.GRUBU"), f.block);
    q.equals(QStringLiteral("K.OZEL_KODU3"), f.group);
    q.equals(QStringLiteral("K.ISLEM"), f.status);
  }
  if (rule.currency) q.equals(QStringLiteral("D.BIRIM"), f.currency);
  if (rule.price) {
    // Both sides are whole cents. A typed amount of 1060.40 becomes 106040 and is compared with
    // the rounded balance as an integer, so no double takes part in the comparison.
    if (const char* op = relationSql(f.relation)) {
      if (const auto amount = rtl::parseAmount(f.amount))
        q.where(kBalanceCents + QString::fromLatin1(op), {QVariant::fromValue(qint64(std::llround(*amount * 100.0)))});
      else
        q.where(QStringLiteral("1 = 0"));  // checked before; an amount that is none finds nothing
    }
  }
  // With a bound of 100 a balance of 1.00 stays out and 1.01 is listed. With a bound of 0 one cent
  // is enough, while 0.004 rounds to 0 and stays out. For Filter this can apply together with the
  // price condition.
  if (rule.debtorAboveCents >= 0 && f.debtors)
    q.where(kBalanceCents + QStringLiteral(" > ?"), {QVariant::fromValue(qint64(rule.debtorAboveCents))});
  // Tests the first character, so the marker must be an empty text and not null for commands
  // without one.
  if (*rule.marker) q.where(QString::fromLatin1(rule.marker) + QStringLiteral(" = 'True'"));
  q.orderBy(balanceOrder(command, f.sortEntry));
  return q;
}

// ---------------------------------------------------------------------------

ui::Lookup flatLookup(bool wide) {
  // The captions must keep the sequence in which the texts of each row are added below.
  QStringList captions{QStringLiteral("Daire No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                       QStringLiteral("Blok")};
  if (wide) captions << QStringLiteral("Mülk Sahibi") << QStringLiteral("Grubu");
  // The function captures wide by value because it runs after flatLookup has returned. It reads
  // the table at each call, so it shows the flats as they are then.
  return {QStringLiteral("Daire No"), captions, [wide] {
            QList<ui::LookupRow> rows;
            db::Query q(dm->database, dm->Tr1,
                        QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI, GRUBU, UNVANI, OZEL_KODU3 FROM KART "
                                       "ORDER BY CARIKODU, SIRA"));
            q.execute();
            while (q.next()) {
              QStringList texts{q.text(1), q.text(2), q.text(3), q.text(4)};
              if (wide) texts << q.text(5) << q.text(6);
              // Column 0, the flat's SIRA, is the key that pickedFlat later searches by.
              rows.append({q.value(0), texts});
            }
            q.close();
            return rows;
          }};
}

// The four columns fill PickedFlat by position, in the sequence door, first name, owner, last
// name. All are strings, so a swapped column would compile and show up in the wrong edit. A key
// without a flat gives four empty texts.
PickedFlat pickedFlat(const QVariant& key) {
  db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT CARIKODU, ADI, UNVANI, SOYADI FROM KART WHERE SIRA = ?"));
  q.setParam(0, key);
  q.execute();
  PickedFlat flat;
  if (q.next()) flat = {q.text(0), q.text(1), q.text(2), q.text(3)};
  q.close();
  return flat;
}

void pickFlat(bool wide, const FlatEdits& edits, QWidget* next, QWidget* screen) {
  // Without a pick there is no key, and both the edits and the focus stay as they are.
  const std::optional<QVariant> key = ui::pickFromLookup(flatLookup(wide), {}, {}, edits.door);
  if (key) showFlat(*key, edits, next, screen);
}

void showFlat(const QVariant& key, const FlatEdits& edits, QWidget* next, QWidget* screen) {
  try {
    // The read is complete before the first edit is touched, which is why a failing query leaves
    // all four unchanged.
    const PickedFlat flat = pickedFlat(key);
    edits.door->setText(flat.door);
    edits.firstName->setText(flat.firstName);
    edits.owner->setText(flat.owner);
    edits.lastName->setText(flat.lastName);
  } catch (const db::DbError& e) {
    ui::error(e.message(), screen);
    // Skips the focus change, so the user stays where the pick was started.
    return;
  }
  next->setFocus();
}

QWidget* doorRow(QLineEdit* door, QToolButton* button, QWidget* parent) {
  button->setArrowType(Qt::DownArrow);
  // Besides Tab, this keeps a click on the arrow from taking the focus out of the edit.
  button->setFocusPolicy(Qt::NoFocus);
  return instalment::withButton(door, button, parent);
}

// To be called once per dialog, before it has a layout, as a widget can have only one. The layouts
// give the widgets added to them to the dialog as parent, and the returned grid belongs to the
// page inside the tab.
QGridLayout* searchPage(QDialog* screen, std::initializer_list<QPushButton*> buttons, QWidget* list) {
  auto* pages = new QTabWidget(screen);
  auto* page = new QWidget(pages);
  auto* fields = new QGridLayout(page);
  pages->addTab(page, QStringLiteral("İşlem Arama Ekranı"));
  auto* layout = new QVBoxLayout(screen);
  layout->addLayout(searchform::buttonRow(buttons));
  layout->addWidget(pages);
  // Only the list has a stretch factor, so extra height goes to it and not to the filters.
  layout->addWidget(list, 1);
  return fields;
}

}  // namespace overviews
