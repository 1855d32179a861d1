/*
 * Turns columns pasted into separate text boxes into payment rows of ODEME or flat rows of KART,
 * all lines or none. The boxes are cut into lines and matched up by row number, each line is
 * checked, and what is wrong is gathered in one problem list that later steps keep adding to.
 * Writing starts only when that list is empty, inside one unit of work on module.Tr1. The two
 * payment imports share one sequence and differ in the callback that finds a line's flat; the flat
 * import checks in a first pass and inserts in a second.
 */
#include "core/paste_import.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <optional>

#include "billing/accrual_engine.h"
#include "billing/staged_rows.h"
#include "core/catalogue.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"

namespace paste {

namespace {

// The kind every imported payment is booked under.
const QString kPaymentKind = QStringLiteral("01");

// The two Unicode separators count as well, so text that carries them in place of \n is still
// split.
bool isLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A block name as the engine compares it: trailing blanks do not count.
QString blockKey(const QString& block) {
  // Leading blanks stay, so " A" and "A" are two different blocks. Names from the database and
  // from the paste both have to pass through here before they are compared.
  qsizetype end = block.size();
  while (end > 0 && block.at(end - 1).isSpace()) --end;
  return block.left(end);
}

// For messages: block A and door 12 give "A/12", without a block just "12". Lookups use doorKey
// instead.
QString flatLabel(const QString& block, const QString& door) {
  return block.isEmpty() ? door : block + u'/' + door;
}

// A whole number that fits an INTEGER column; blanks around it allowed.
std::optional<int> wholeNumber(const QString& text) {
  // The pattern refuses decimals and grouping signs, and toInt then catches overflow: "2147483648"
  // matches the pattern but still gives no number.
  static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
  const QString t = text.trimmed();
  if (!digits.match(t).hasMatch()) return std::nullopt;
  bool ok = false;
  const int n = t.toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

// Amounts are compared as whole cents, because doubles that print alike can differ in their last
// bits: 0.1 + 0.2 and 0.3 both become 30.
qint64 cents(double amount) { return std::llround(amount * 100.0); }

// Gives 0 when the catalogue does not know the table or the column.
int widthOf(const char* table, const char* column) {
  const catalogue::Table* t = catalogue::findTable(QString::fromLatin1(table));
  const catalogue::Column* c = t ? catalogue::findColumn(*t, QString::fromLatin1(column)) : nullptr;
  return c ? c->width : 0;
}

// The width comes from the named column, so a caller must name the same column that it binds the
// value to.
QVariant text(const QString& value, const char* table, const char* column) {
  return staging::textOrNull(value, widthOf(table, column));
}

// The site's code as KOOPID holds it: a whole number ("3", never "3.0").
QString siteCodeText(const Tdm& module) {
  const QString code = module.SiteCode.trimmed();
  bool ok = false;
  const double n = code.toDouble(&ok);
  // A code that is not a number is kept as it is, trimmed.
  return ok ? rtl::keyText(n) : code;
}

// Collects the problems of one line.
class LineCheck {
 public:
  // Keeps a reference to the caller's list, which must outlive this object. Lines count from 1, so
  // callers pass their row index plus one.
  LineCheck(std::vector<Problem>& problems, int line) : problems_(problems), line_(line) {}

  // An empty box name marks a problem of the whole line; Problem::text then leaves the box out.
  void add(const QString& box, const QString& reason) { problems_.push_back({line_, box, reason}); }

  // An empty result has already been recorded as a problem, with one reason for a blank and
  // another for unreadable text. The caller just drops the line and adds nothing.
  std::optional<QDate> date(const QString& box, const QString& value) {
    if (value.trimmed().isEmpty()) {
      add(box, QStringLiteral("tarih boş"));
      return std::nullopt;
    }
    const std::optional<QDate> d = rtl::parseDate(value);
    if (!d) add(box, rtl::parseDateError(value));
    return d;
  }
  std::optional<double> amount(const QString& box, const QString& value) {
    if (value.trimmed().isEmpty()) {
      add(box, QStringLiteral("tutar boş"));
      return std::nullopt;
    }
    const std::optional<double> a = rtl::parseAmount(value);
    if (!a) add(box, rtl::amountError(value));
    return a;
  }
  // A whole number; an empty value is no number and no problem when optional.
  std::optional<int> number(const QString& box, const QString& value, bool& ok) {
    // An empty result has two meanings that ok tells apart: true for a blank value, false for text
    // that is no whole number and has been recorded.
    ok = true;
    if (value.trimmed().isEmpty()) return std::nullopt;
    const std::optional<int> n = wholeNumber(value);
    if (!n) {
      ok = false;
      add(box, u'"' + value.trimmed() + QStringLiteral("\" bir tam sayı değil"));
    }
    return n;
  }

 private:
  std::vector<Problem>& problems_;
  int line_;
};

// The flats of the site, read once a run.
struct Flat {
  qint64 key = 0;
  QString block;  // GRUBU as compared
  // Empty when CARIKODU is null. Such a flat cannot be found by door number, but the import by
  // name can still match it.
  std::optional<int> door;
  QString foldedName;  // FoldNameForMatch(ADI + " " + SOYADI)
};

// The separator keeps different pairs apart: without it block "A1" with door 2 and block "A" with
// door 12 would both read "A12".
QString doorKey(const QString& block, int door) { return blockKey(block) + u'\x1f' + QString::number(door); }

std::vector<Flat> readFlats(Tdm& module) {
  std::vector<Flat> flats;
  // The order matters to flatsByDoor, which keeps the first flat it meets and so the one with the
  // smallest SIRA.
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT SIRA, GRUBU, CARIKODU, ADI, SOYADI FROM KART ORDER BY SIRA"));
  q.execute();
  while (q.next()) {
    Flat f;
    f.key = std::llround(q.value(0).toDouble());
    f.block = blockKey(q.text(1));
    if (!q.isNull(2)) f.door = q.value(2).toInt();
    f.foldedName = Tdm::FoldNameForMatch(q.text(3) + u' ' + q.text(4));
    flats.push_back(std::move(f));
  }
  return flats;
}

// The first flat (in key order) of each door and block.
QHash<QString, qint64> flatsByDoor(const std::vector<Flat>& flats) {
  // When two flats share block and door, the later one is passed over, so payments for that door
  // go to the lower key.
  QHash<QString, qint64> byDoor;
  for (const Flat& f : flats)
    if (f.door && !byDoor.contains(doorKey(f.block, *f.door))) byDoor.insert(doorKey(f.block, *f.door), f.key);
  return byDoor;
}

// One payment a line makes.
struct Payment {
  int line = 0;
  qint64 flat = 0;
  QString label;  // the flat as the messages name it
  QDate date;
  double amount = 0;
  std::optional<int> receipt;
  QString note;
};

// Two payments are the same when flat, day, cents and receipt number agree. The note is left out,
// so rewording it does not make a new payment. A missing receipt leaves the last part empty and
// therefore differs from any number.
QString sameness(const Payment& p) {
  return QString::number(p.flat) + u'\x1f' + QString::number(p.date.toJulianDay()) + u'\x1f' +
         QString::number(cents(p.amount)) + u'\x1f' + (p.receipt ? QString::number(*p.receipt) : QString());
}

QString paymentText(const Payment& p) {
  return QStringLiteral("%1, %2, %3%4")
      .arg(p.label, rtl::dateText(p.date), rtl::gridAmount(p.amount),
           p.receipt ? QStringLiteral(", Makbuz No %1").arg(*p.receipt) : QString());
}

// A payment already stored, or made by an earlier line, is a problem.
void findDuplicates(Tdm& module, const std::vector<Payment>& payments, std::vector<Problem>& problems) {
  // front() below needs at least one payment.
  if (payments.empty()) return;
  QDate first = payments.front().date, last = first;
  QSet<qint64> flats;
  // The date span limits what the query reads, and the set of flats then drops rows that could not
  // match: payments dated the 3rd and the 20th read the stored rows from the 3rd to the 20th.
  for (const Payment& p : payments) {
    first = std::min(first, p.date);
    last = std::max(last, p.date);
    flats.insert(p.flat);
  }
  QSet<QString> stored;
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT KARTID, ODEMETARIHI, TUTAR, MAKBUZNO FROM ODEME "
                             "WHERE ODEMETARIHI BETWEEN ? AND ? AND KARTID IS NOT NULL"));
  q.setParam(0, first);
  q.setParam(1, last);
  q.execute();
  while (q.next()) {
    Payment p;
    p.flat = q.value(0).toLongLong();
    if (!flats.contains(p.flat)) continue;
    p.date = q.value(1).toDate();
    // A stored null amount is compared as zero.
    p.amount = q.isNull(2) ? 0.0 : q.value(2).toDouble();
    if (!q.isNull(3)) p.receipt = q.value(3).toInt();
    stored.insert(sameness(p));
  }
  q.close();

  QHash<QString, int> pasted;
  for (const Payment& p : payments) {
    const QString key = sameness(p);
    if (stored.contains(key))
      problems.push_back({p.line, {}, QStringLiteral("bu ödeme zaten kayıtlı (%1)").arg(paymentText(p))});
    else if (const auto earlier = pasted.constFind(key); earlier != pasted.constEnd())
      problems.push_back(
          {p.line, {}, QStringLiteral("%1. satırla aynı ödeme (%2)").arg(*earlier).arg(paymentText(p))});
    else
      pasted.insert(key, p.line);
  }
}

// The site must have the kind the payments are booked under: without it they
// would be in no book.
QString kindMissing(Tdm& module) {
  // An empty return means the kind exists; otherwise the text becomes the error of the whole
  // import.
  const int kinds =
      db::Query::scalar(module.database, module.Tr1, QStringLiteral("SELECT COUNT(*) FROM TURTANIM WHERE TURAD = ?"),
                        {kPaymentKind})
          .toInt();
  if (kinds > 0) return {};
  return QStringLiteral("\"%1\" kodlu ödeme türü tanımlı değil: aktarılan ödemeler hiçbir deftere girmez. "
                        "Önce Ödeme Türü Tanımı'nda \"%1\" türünü tanımlayın; hiçbir ödeme yazılmadı.")
      .arg(kPaymentKind);
}

void writePayments(Tdm& module, const std::vector<Payment>& payments) {
  // Read once, so the payments of one run are stored with the same rate.
  const double rate = accrual::siteRate(module);
  static const QStringList columns = {"SIRA",     "KARTID",     "ISLEMTAR",  "ODEMETARIHI", "VADETAR",
                                      "FIYATI",   "TUTAR",      "MAKBUZNO",  "ACIKLAMA",    "DEKONTNO",
                                      "ISLEMTUR", "ODEMETURU",  "PARABIRIMI", "TUR",        "ORAN"};
  // An exception from an insert leaves before commit is reached, so the payments are committed
  // together or not at all.
  db::UnitOfWork unit(module.Tr1);
  // Asked for once and then counted up here: if it returns 101, three payments get 101, 102 and
  // 103.
  qint64 key = module.NextKey(QStringLiteral("ODEME"), QStringLiteral("SIRA"));
  db::Query insert(module.database, module.Tr1, staging::insertSql(QStringLiteral("ODEME"), columns));
  for (const Payment& p : payments) {
    // Values are bound by position and must follow the order of columns above. The one pasted date
    // fills ISLEMTAR, ODEMETARIHI and VADETAR, and the amount fills both FIYATI and TUTAR.
    staging::bindAll(insert, {key++, p.flat, p.date, p.date, p.date, p.amount, p.amount,
                              p.receipt ? QVariant(*p.receipt) : QVariant(), text(p.note, "ODEME", "ACIKLAMA"),
                              QStringLiteral("Banka"), QStringLiteral("Banka"), kPaymentKind, QStringLiteral("TL"),
                              QStringLiteral("Alacak"), rate});
    insert.execute();
  }
  unit.commit();
}

// The problems in line order (a line's own before those found across lines).
Outcome refused(std::vector<Problem> problems) {
  // The sort has to be stable: problems of the same line keep the order in which the checks found
  // them.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
  Outcome out;
  out.problems = std::move(problems);
  return out;
}

Outcome nothingToImport(const Pasted& p) {
  Outcome out;
  out.error = QStringLiteral("\"%1\" kutusunda aktarılacak satır yok.").arg(p.captions.value(0));
  return out;
}

// A payment import: the paste read, the site's kind checked, the lines
// turned into payments by paymentsOf (which lists its problems), duplicates
// looked for, and the payments written only when no problem was found.
Outcome importPayments(
    Tdm& module, const QStringList& boxes, const QStringList& texts,
    const std::function<std::vector<Payment>(const Pasted&, std::vector<Problem>&)>& paymentsOf) {
  return staging::orDatabaseError<Outcome>([&] {
    const Pasted pasted = read(boxes, texts);
    // No rows but some problems means the first box is empty while another has lines; that goes on
    // to be reported line by line.
    if (pasted.rows == 0 && pasted.problems.empty()) return nothingToImport(pasted);
    Outcome out;
    // Checked before the lines, so a missing kind is reported alone, without line problems.
    out.error = kindMissing(module);
    if (!out.error.isEmpty()) return out;

    // Starts from the problems found while reading; paymentsOf and findDuplicates append to the
    // same list.
    std::vector<Problem> problems = pasted.problems;
    const std::vector<Payment> payments = paymentsOf(pasted, problems);
    // Runs even when problems are already known, so that one attempt shows the user duplicates
    // along with the rest. Lines that failed their own checks made no payment and are not
    // compared.
    findDuplicates(module, payments, problems);
    if (!problems.empty()) return refused(std::move(problems));

    writePayments(module, payments);
    out.done = true;
    out.rows = int(payments.size());
    return out;
  });
}

}  // namespace

QString Problem::text() const {
  if (box.isEmpty()) return QStringLiteral("Satır %1: %2").arg(line).arg(reason);
  return QStringLiteral("Satır %1, \"%2\": %3").arg(line).arg(box, reason);
}

// A row past the end of a shorter box reads as empty text, which is how a column may be left blank
// or stop early.
QString Pasted::value(int row, int box) const {
  if (box < 0 || box >= int(lines.size())) return {};
  return lines[size_t(box)].value(row);
}

// Empty lines in the middle are kept, since a line's position ties it to the other boxes; a final
// line break adds no line. "a\r\nb\n" gives "a" and "b", "a\n\nb" gives three lines.
QStringList splitLines(const QString& text) {
  QStringList out;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!isLineBreak(text.at(i))) continue;
    out << text.mid(start, i - start);
    // Steps over the \n of a \r\n pair; otherwise each such break would add an empty line and push
    // the following rows out of step.
    if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) out << text.mid(start);
  return out;
}

// The first box sets the number of rows, after blank lines at its end are dropped. Other boxes may
// be shorter, but not longer.
Pasted read(const QStringList& captions, const QStringList& texts) {
  Pasted p;
  p.captions = captions;
  for (int b = 0; b < captions.size(); ++b) {
    QStringList lines = splitLines(texts.value(b));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    p.lines.push_back(lines);
  }
  p.rows = p.lines.empty() ? 0 : int(p.lines.front().size());
  for (int b = 0; b < captions.size(); ++b) {
    const QStringList& lines = p.lines[size_t(b)];
    // A tab suggests that several columns were pasted into one box. Lines beyond the row count are
    // not searched, as the check below reports them.
    for (int n = 0; n < std::min<int>(p.rows, int(lines.size())); ++n)
      if (lines[n].contains(u'\t'))
        p.problems.push_back({n + 1, captions[b],
                              QStringLiteral("satırda sekme var: her sütun kendi kutusuna yapıştırılmalı")});
    if (lines.size() > p.rows)
      p.problems.push_back({p.rows + 1, captions[b],
                            QStringLiteral("bu kutuda \"%1\" kutusundan fazla satır var (%2 satır, %3 olmalı)")
                                .arg(captions[0])
                                .arg(lines.size())
                                .arg(p.rows)});
  }
  // The loop above goes box by box, so the problems still have to be put in line order.
  std::stable_sort(p.problems.begin(), p.problems.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
  return p;
}

// importByDoor reads the boxes by their position here (0 date, 1 receipt, 2 door, 3 amount, 4
// note, 5 block), so a change of order must be made there too.
const QStringList& doorBoxes() {
  static const QStringList boxes = {QStringLiteral("İşlem Tarihi"), QStringLiteral("Makbuz No"),
                                    QStringLiteral("Daire No"),     QStringLiteral("Tutar"),
                                    QStringLiteral("Açıklama"),     QStringLiteral("Blok No")};
  return boxes;
}

// importByName relies on these positions in the same way, with the description at 3.
const QStringList& nameBoxes() {
  static const QStringList boxes = {QStringLiteral("İşlem Tarihi"), QStringLiteral("Makbuz No"),
                                    QStringLiteral("Tutar"), QStringLiteral("Açıklama (Ad ve Soyadına Göre)")};
  return boxes;
}

// "Cep Telefon" appears twice, so a caption does not identify a box; the position does. Box 6 goes
// to EVCEP and box 7 to ISCEP.
const QStringList& flatBoxes() {
  static const QStringList boxes = {
      QStringLiteral("Daire No"),     QStringLiteral("Blok"),         QStringLiteral("Tc Kimlik No"),
      QStringLiteral("Adı"),          QStringLiteral("Soyadı"),       QStringLiteral("Adres"),
      QStringLiteral("Cep Telefon"),  QStringLiteral("Cep Telefon"),  QStringLiteral("Araç Plaka 1"),
      QStringLiteral("Araç Plaka 2"), QStringLiteral("Kiracı / Ev Sahibi"), QStringLiteral("E-Mail"),
      QStringLiteral("Mülk Sahibi")};
  return boxes;
}

// Empty after success. An error that concerns the whole import goes before the line problems,
// which are otherwise counted and listed one per line.
QString Outcome::message() const {
  if (done) return {};
  if (!error.isEmpty()) return error;
  QStringList lines{QStringLiteral("Aktarılacak bilgilerde %1 sorun var; hiçbir kayıt yazılmadı. "
                                   "Satırları düzeltip yeniden aktarın:")
                        .arg(problems.size())};
  for (const Problem& p : problems) lines << p.text();
  return lines.join(u'\n');
}

QString completedMessage() { return QStringLiteral("Data Aktarımı Tamamlandı."); }

Outcome importByDoor(Tdm& module, const QStringList& texts) {
  const QStringList& boxes = doorBoxes();
  return importPayments(module, boxes, texts, [&](const Pasted& pasted, std::vector<Problem>& problems) {
    const QHash<QString, qint64> byDoor = flatsByDoor(readFlats(module));
    std::vector<Payment> payments;
    for (int n = 0; n < pasted.rows; ++n) {
      LineCheck check(problems, n + 1);
      const QString door = pasted.value(n, 2).trimmed();
      const QString amountText = pasted.value(n, 3);
      const QString block = blockKey(pasted.value(n, 5));
      // Date and receipt are checked before the required boxes, so their problems are listed even
      // when the line is given up just below.
      const std::optional<QDate> date = check.date(boxes[0], pasted.value(n, 0));
      bool receiptOk = true;
      const std::optional<int> receipt = check.number(boxes[1], pasted.value(n, 1), receiptOk);
      if (door.isEmpty() || amountText.trimmed().isEmpty() || block.trimmed().isEmpty()) {
        check.add({}, QStringLiteral("Daire No : ") + door +
                          QStringLiteral(" Daire Numarası Alanı, Blok No ve Tutar Alanı Boş Bırakılamaz."));
        continue;
      }
      bool doorOk = true;
      const std::optional<int> doorNo = check.number(boxes[2], door, doorOk);
      const std::optional<double> amount = check.amount(boxes[3], amountText);
      std::optional<qint64> flat;
      // The door text is not blank here, so a missing number has already been reported by
      // check.number.
      if (doorNo) {
        const auto found = byDoor.constFind(doorKey(block, *doorNo));
        if (found == byDoor.constEnd())
          check.add({}, QStringLiteral("%1 numaralı daire bu sitede yok").arg(flatLabel(block, door)));
        else
          flat = *found;
      }
      // Whatever is missing here already has its problem. The test is on receiptOk and not on
      // receipt, because a blank receipt number is allowed.
      if (!date || !amount || !receiptOk || !flat) continue;
      payments.push_back({n + 1, *flat, flatLabel(block, door), *date, *amount, receipt, pasted.value(n, 4)});
    }
    return payments;
  });
}

// A line pays the flats whose folded owner name occurs inside its folded description. When two
// flats match, two payments are made, each with the line's full amount.
Outcome importByName(Tdm& module, const QStringList& texts) {
  const QStringList& boxes = nameBoxes();
  return importPayments(module, boxes, texts, [&](const Pasted& pasted, std::vector<Problem>& problems) {
    const std::vector<Flat> flats = readFlats(module);
    std::vector<Payment> payments;
    for (int n = 0; n < pasted.rows; ++n) {
      LineCheck check(problems, n + 1);
      const std::optional<QDate> date = check.date(boxes[0], pasted.value(n, 0));
      bool receiptOk = true;
      const std::optional<int> receipt = check.number(boxes[1], pasted.value(n, 1), receiptOk);
      const std::optional<double> amount = check.amount(boxes[2], pasted.value(n, 2));
      const QString note = pasted.value(n, 3);
      const QString folded = Tdm::FoldNameForMatch(note);
      if (folded.isEmpty()) {
        check.add(boxes[3], QStringLiteral("açıklama boş"));
        continue;
      }
      int named = 0;
      for (const Flat& f : flats) {
        // An empty name is contained in any text, so without this test a nameless flat would match
        // each line.
        if (f.foldedName.isEmpty() || !folded.contains(f.foldedName)) continue;
        // Counted before the other values are looked at, so a line with a bad date is not also
        // reported as naming nobody.
        ++named;
        if (date && amount && receiptOk)
          payments.push_back({n + 1, f.key, f.foldedName, *date, *amount, receipt, note});
      }
      if (named == 0) check.add(boxes[3], QStringLiteral("açıklamada hiçbir daire sahibinin adı yok"));
    }
    return payments;
  });
}

Outcome importFlats(Tdm& module, const QStringList& texts, const std::function<void(int)>& progress) {
  return staging::orDatabaseError<Outcome>([&] {
    const QStringList& boxes = flatBoxes();
    const Pasted pasted = read(boxes, texts);
    if (pasted.rows == 0 && pasted.problems.empty()) return nothingToImport(pasted);
    std::vector<Problem> problems = pasted.problems;

    // Flats without a door number cannot clash with a pasted one and are left out.
    QSet<QString> stored;
    for (const Flat& f : readFlats(module))
      if (f.door) stored.insert(doorKey(f.block, *f.door));
    QHash<QString, int> pastedDoors;
    // Filled by the checking pass and used by the writing pass. A line that fails keeps 0, but
    // then the import is refused before that value is used.
    std::vector<int> doors(size_t(pasted.rows), 0);  // CARIKODU of each line
    for (int n = 0; n < pasted.rows; ++n) {
      LineCheck check(problems, n + 1);
      const QString door = pasted.value(n, 0).trimmed();
      const QString block = blockKey(pasted.value(n, 1));
      if (door.isEmpty()) {
        check.add(boxes[0], QStringLiteral("daire numarası boş"));
        continue;
      }
      bool ok = true;
      const std::optional<int> doorNo = check.number(boxes[0], door, ok);
      if (!doorNo) continue;
      doors[size_t(n)] = *doorNo;
      const QString key = doorKey(block, *doorNo);
      // Built from the parsed number, so a door pasted as "007" is named 7 in the messages.
      const QString label = flatLabel(block.trimmed(), QString::number(*doorNo));
      if (stored.contains(key))
        check.add({}, QStringLiteral("%1 numaralı daire zaten kayıtlı").arg(label));
      else if (const auto earlier = pastedDoors.constFind(key); earlier != pastedDoors.constEnd())
        check.add({}, QStringLiteral("%1 numaralı daire %2. satırda da var").arg(label).arg(*earlier));
      else
        pastedDoors.insert(key, n + 1);
    }
    // Nothing has been written up to here; the inserts below can rely on each line having a door
    // that is new and unique.
    if (!problems.empty()) return refused(std::move(problems));

    // The block names already defined, in the form blockKey gives, so that the lookup below
    // compares like with like.
    QSet<QString> blocks;
    {
      db::Query q(module.database, module.Tr1, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM"));
      q.execute();
      while (q.next()) blocks.insert(blockKey(q.text(0)));
    }
    static const QStringList columns = {"SIRA",     "ISLEM",      "YAPIALANI",  "KOOPID",       "GRUBU",
                                        "CARIKODU", "UYENO",      "UNVANI",     "ADI",          "SOYADI",
                                        "TCKIMLIKNO", "EVADRESI", "EVCEP",      "ISCEP",        "ARACPLAKASI",
                                        "ARACPLAKASI2", "OZEL_KODU3", "E_MAIL"};
    const QString site = siteCodeText(module);
    Outcome out;
    db::UnitOfWork unit(module.Tr1);
    qint64 flatKey = module.NextKey(QStringLiteral("KART"), QStringLiteral("SIRA"));
    qint64 blockKeyNext = module.NextKey(QStringLiteral("GRUPTANIM"), QStringLiteral("SIRA"));
    db::Query insertFlat(module.database, module.Tr1, staging::insertSql(QStringLiteral("KART"), columns));
    db::Query insertBlock(module.database, module.Tr1,
                          QStringLiteral("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (?, ?)"));
    for (int n = 0; n < pasted.rows; ++n) {
      const QString block = blockKey(pasted.value(n, 1));
      // A block seen for the first time gets its own GRUPTANIM row and joins the set, so twenty
      // lines of a new block "C" add one row.
      if (!block.trimmed().isEmpty() && !blocks.contains(block)) {
        staging::bindAll(insertBlock, {blockKeyNext++, text(block, "GRUPTANIM", "GRUPAD")});
        insertBlock.execute();
        blocks.insert(block);
        ++out.blocks;
      }
      auto v = [&](int box, const char* column) { return text(pasted.value(n, box), "KART", column); };
      // Bound by position in the order of columns. The door is stored twice: "007" goes into
      // CARIKODU as 7 and into UYENO as pasted. A blank block is stored as null.
      staging::bindAll(insertFlat,
                       {double(flatKey++), QStringLiteral("NORMAL"), 100.0, text(site, "KART", "KOOPID"),
                        block.trimmed().isEmpty() ? QVariant() : text(block, "KART", "GRUBU"), doors[size_t(n)],
                        text(pasted.value(n, 0).trimmed(), "KART", "UYENO"), v(12, "UNVANI"), v(3, "ADI"),
                        v(4, "SOYADI"), v(2, "TCKIMLIKNO"), v(5, "EVADRESI"), v(6, "EVCEP"), v(7, "ISCEP"),
                        v(8, "ARACPLAKASI"), v(9, "ARACPLAKASI2"), v(10, "OZEL_KODU3"), v(11, "E_MAIL")});
      insertFlat.execute();
      ++out.rows;
      // The callback is optional and gets whole percents: with three rows 33, 66 and 100. The 100
      // arrives before the commit, so it does not yet mean success.
      if (progress) progress((n + 1) * 100 / pasted.rows);
    }
    unit.commit();
    out.done = true;
    return out;
  });
}

}  // namespace paste
