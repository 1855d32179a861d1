/*
 * Makes up a housing site from a seed and inserts it. generateSite reads the first free keys, lets
 * siteRows build all the rows in memory and then writes them table by table with insertRows in one
 * unit of work. siteRows touches no database, so the same options and keys give the same rows
 * again. The random numbers come from one Draw in a fixed order of calls; adding, dropping or
 * moving a call changes the values drawn after it.
 */
#include "bench/generator.h"

#include <random>
#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"

namespace bench {

namespace {

const QStringList kFirstNames = {"Ayşe",  "Çağrı", "Gülşen", "İbrahim", "Şükrü",  "Öznur", "Ümit",  "Ilgaz",
                                 "Doğan", "Gökçe", "Müge",   "Özgür",   "Şebnem", "Ömer",  "Çiğdem", "Ünal"};
const QStringList kLastNames = {"Öztürk", "Çelik",  "Şahin",   "Yıldız",  "Güneş",   "Aydın",
                                "Doğan",  "Kılıç",  "Çiftçi",  "Özdemir", "Ağaoğlu", "Küçük"};

struct Kind {
  const char* code;  // TURAD
  const char* name;  // ACIKLAMA
  const char* type;  // TIPI
};
// The tables below pick kinds out by position, so a new kind belongs at the end unless those
// indexes are changed with it.
const Kind kKinds[] = {
    {"1", "Aidat", ""},         {"2", "Su", "Sayaç"},           {"25", "Gecikme Faizi", ""},
    {"30", "Kira Geliri", "Gelir"}, {"31", "Reklam Geliri", "Gelir"}, {"40", "Elektrik", "Gider"},
    {"41", "Temizlik", "Gider"},    {"42", "Asansör Bakımı", "Gider"},
};
const Kind& kDues = kKinds[0];
// The lengths of this array and the next are repeated as the bounds 1 and 2 in the draws of
// siteRows.
const Kind* const kIncomeKinds[] = {&kKinds[3], &kKinds[4]};
const Kind* const kExpenseKinds[] = {&kKinds[5], &kKinds[6], &kKinds[7]};

const QString kUser = QStringLiteral("Yönetici");
constexpr double kRate = 5;  // the site's FAIZORANI, copied into ORAN

// Whole numbers from the engine's raw output: the same on every library.
class Draw {
 public:
  explicit Draw(quint32 seed) : engine_(seed) {}
  // lo..hi inclusive
  int between(int lo, int hi) { return lo + int(engine_() % quint32(hi - lo + 1)); }

 private:
  std::mt19937 engine_;
};

// Amounts are counted in cents and handed over as doubles with two decimals.
double money(qint64 cents) { return double(cents) / 100.0; }

// Counts from 0: 0 is "A Blok", 25 is "Z Blok" and 26 becomes "Blok 27". Flats store this text as
// their block, so it must come out the same for both tables.
QString blockName(int i) {
  return i < 26 ? QString(QChar(u'A' + i)) + QStringLiteral(" Blok") : QStringLiteral("Blok %1").arg(i + 1);
}

QString period(const QDate& month) { return rtl::monthName(month.month()) + u' ' + QString::number(month.year()); }

// A row builder: values go into the slot of their column, the rest stay null.
class RowSink {
 public:
  RowSink(TableRows& target, QString table, QStringList columns) : t_(target) {
    t_.table = std::move(table);
    t_.columns = std::move(columns);
  }
  // Appends a row with one null value per column; set then fills the row added last, so begin has
  // to come first.
  RowSink& begin() {
    t_.rows.emplace_back(size_t(t_.columns.size()));
    return *this;
  }
  // Finds the slot by name. A column missing from the list throws at once instead of shifting
  // values into the wrong place.
  RowSink& set(const char* column, const QVariant& value) {
    qsizetype i = t_.columns.indexOf(QLatin1String(column));
    if (i < 0) throw std::logic_error(std::string("generator: no column ") + column);
    t_.rows.back()[size_t(i)] = value;
    return *this;
  }

 private:
  // A reference into the caller's vector, which must not grow or move while the sink is in use.
  TableRows& t_;
};

// One above the highest value in use, so 41 gives 42; an empty table has a null maximum and starts
// at 1.
int nextKey(db::Connection& c, db::Transaction& t, const char* table, const char* column) {
  QVariant max = db::Query::scalar(c, t, QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"").arg(column, table));
  return max.isNull() ? 1 : int(max.toDouble()) + 1;
}

}  // namespace

// Has to run before the new rows are written. Receipt numbers are counted apart from the payments'
// own keys.
FirstKeys readFirstKeys(db::Connection& c, db::Transaction& t) {
  FirstKeys k;
  k.grupTanim = nextKey(c, t, "GRUPTANIM", "SIRA");
  k.turTanim = nextKey(c, t, "TURTANIM", "SIRA");
  k.kart = nextKey(c, t, "KART", "SIRA");
  k.borc = nextKey(c, t, "BORC", "SIRA");
  k.odeme = nextKey(c, t, "ODEME", "SIRA");
  k.makbuzNo = nextKey(c, t, "ODEME", "MAKBUZNO");
  return k;
}

std::vector<TableRows> siteRows(const GeneratorOptions& o, const FirstKeys& keys) {
  // No flats or no months is allowed and leaves those tables short or empty. At least one block is
  // needed because flats are dealt out by remainder.
  if (o.flats < 0 || o.months < 0 || o.blocks < 1 || !o.start.isValid())
    throw std::invalid_argument("generator: flats and months must be >= 0, blocks >= 1, start a date");
  // Six tables in the order in which they are inserted later. The size is fixed up front because
  // the row sinks hold references to the elements.
  std::vector<TableRows> out(6);
  Draw draw(o.seed);
  const QString site = rtl::keyText(o.siteCode);
  // Whatever day the start falls on, the months are counted from the first.
  const QDate first(o.start.year(), o.start.month(), 1);

  RowSink koop(out[0], "KOOPERATIF",
               {"BLGLKODU", "UNVANI", "ADI_SOYADI", "ADRESI", "FAIZTIPI", "FAIZORANI", "OPSIYONGUN"});
  koop.begin()
      .set("BLGLKODU", double(o.siteCode))
      .set("UNVANI", QStringLiteral("Güneşli Bağlar Sitesi Yönetimi"))
      .set("ADI_SOYADI", QStringLiteral("Ahmet Çalışkan"))
      .set("ADRESI", QStringLiteral("Çiçek Sokak No: 12 Üsküdar / İstanbul"))
      .set("FAIZTIPI", QStringLiteral("Aylık"))
      .set("FAIZORANI", kRate)
      .set("OPSIYONGUN", 0);

  RowSink blocks(out[1], "GRUPTANIM", {"SIRA", "GRUPAD", "ACIKLAMA"});
  for (int b = 0; b < o.blocks; ++b)
    blocks.begin().set("SIRA", keys.grupTanim + b).set("GRUPAD", blockName(b)).set("ACIKLAMA", QStringLiteral("Site bloğu"));

  RowSink kinds(out[2], "TURTANIM", {"SIRA", "TURAD", "ACIKLAMA", "TIPI"});
  int kindKey = keys.turTanim;
  for (const Kind& k : kKinds)
    kinds.begin()
        .set("SIRA", kindKey++)
        .set("TURAD", QString::fromUtf8(k.code))
        .set("ACIKLAMA", QString::fromUtf8(k.name))
        .set("TIPI", QString::fromUtf8(k.type));

  RowSink flats(out[3], "KART", {"SIRA", "KOOPID", "CARIKODU", "GRUBU", "UNVANI", "ADI", "SOYADI", "ISLEM", "YAPIALANI", "M2"});
  RowSink debts(out[4], "BORC",
                {"SIRA", "KARTID", "KOOPID", "ISLEMTAR", "VADETAR", "TUTAR", "ODEMETURU", "ODEMEAD", "ISLEMTUR",
                 "ODEMETIPI", "TUR", "ORAN", "PARABIRIMI", "OZELKOD", "ACIKLAMA", "KULLANICI", "EVRAKNO", "HIZMETTUR",
                 "ODEME", "ISLEMTIPI"});
  RowSink payments(out[5], "ODEME",
                   {"SIRA", "KARTID", "KOOPID", "ODEMETARIHI", "ISLEMTAR", "VADETAR", "TUTAR", "ODEMETURU", "ODEMEAD",
                    "ISLEMTUR", "DEKONTNO", "MAKBUZNO", "TUR", "ORAN", "PARABIRIMI", "OZELKOD", "ACIKLAMA",
                    "KULLANICI", "ODEME", "ISLEMTIPI"});
  const QString dues = QString::fromUtf8(kDues.name);
  // These go on through the site-wide rows after the flats, so no key is given twice within a
  // call.
  int debtKey = keys.borc, paymentKey = keys.odeme, receipt = keys.makbuzNo;

  for (int f = 0; f < o.flats; ++f) {
    const int flat = keys.kart + f;
    const QString name = kFirstNames[draw.between(0, int(kFirstNames.size()) - 1)];
    const QString surname = kLastNames[draw.between(0, int(kLastNames.size()) - 1)];
    // 75.00 to 180.99 square metres.
    const qint64 m2 = draw.between(7500, 18099);  // hundredths of a square metre
    // Blocks are dealt in turn: with three blocks, flats 0, 1, 2, 3 go to A, B, C, A. The built
    // area is a quarter larger, in whole hundredths rounded down: 10000 gives 12500, stored as
    // 125.00.
    flats.begin()
        .set("SIRA", double(flat))
        .set("KOOPID", site)
        .set("CARIKODU", flat)
        .set("GRUBU", blockName(f % o.blocks))
        .set("UNVANI", name + u' ' + surname)
        .set("ADI", name)
        .set("SOYADI", surname)
        .set("ISLEM", QStringLiteral("NORMAL"))
        .set("YAPIALANI", money(m2 * 5 / 4))
        .set("M2", money(m2));
    for (int m = 0; m < o.months; ++m) {
      const QDate month = first.addMonths(m);
      const QDate due(month.year(), month.month(), 15);
      // Months 0 to 11 cost 450 cents, months 12 to 23 cost 495, and month 59 costs 450 + 45 * 4 =
      // 630.
      const qint64 pricePerM2 = 450 + 45 * (m / 12);     // cents, raised every twelve months
      // Area and price are multiplied as whole numbers and the 50 rounds half a cent up: 7501 *
      // 450 = 3375450, plus 50 and divided by 100 is 33755, or 337.55.
      const qint64 charge = (m2 * pricePerM2 + 50) / 100;  // cents
      debts.begin()
          .set("SIRA", debtKey++)
          .set("KARTID", flat)
          .set("KOOPID", site)
          .set("ISLEMTAR", month)
          .set("VADETAR", due)
          .set("TUTAR", money(charge))
          .set("ODEMETURU", QString::fromUtf8(kDues.code))
          .set("ODEMEAD", dues)
          .set("ISLEMTUR", QStringLiteral("Nakit"))
          .set("TUR", QStringLiteral("Borç"))
          .set("ORAN", kRate)
          .set("PARABIRIMI", QStringLiteral("TL"))
          .set("OZELKOD", period(month))
          .set("ACIKLAMA", period(month) + QStringLiteral(" aidatı"))
          .set("KULLANICI", kUser);
      // At most 27 days after the first, so the date stays in its month even in February. It may
      // fall before or after the due date on the 15th.
      const QDate paid = month.addDays(draw.between(0, 27));
      // Nine flats in ten pay the whole charge; the others between half and all of it.
      const qint64 amount = draw.between(0, 9) == 0 ? charge * draw.between(50, 99) / 100 : charge;
      // One payment answers each debt, with the same flat, due date and period text. A part
      // payment takes one more draw than a full one.
      payments.begin()
          .set("SIRA", paymentKey++)
          .set("KARTID", flat)
          .set("KOOPID", site)
          .set("ODEMETARIHI", paid)
          .set("ISLEMTAR", paid)
          .set("VADETAR", due)
          .set("TUTAR", money(amount))
          .set("ODEMETURU", QString::fromUtf8(kDues.code))
          .set("ODEMEAD", dues)
          .set("ISLEMTUR", QStringLiteral("Nakit"))
          .set("DEKONTNO", QStringLiteral("Nakit"))
          .set("MAKBUZNO", receipt++)
          .set("TUR", QStringLiteral("Alacak"))
          .set("ORAN", kRate)
          .set("PARABIRIMI", QStringLiteral("TL"))
          .set("OZELKOD", period(month))
          .set("KULLANICI", kUser);
    }
  }

  // Invoice numbers start at 1000 on each call, unlike the keys, which continue from those in the
  // database.
  int invoice = 1000;
  // Site-wide money comes after all the flats, so changing the number of incomes or expenses
  // leaves the flats' figures and keys as they were.
  for (int m = 0; m < o.months; ++m) {
    const QDate month = first.addMonths(m);
    for (int i = 0; i < o.incomesPerMonth; ++i) {
      const Kind& k = *kIncomeKinds[draw.between(0, 1)];
      const QDate day = month.addDays(draw.between(0, 27));
      // KARTID 0 marks money that belongs to no flat. Amounts run from 250.00 to 3000.99; columns
      // not named here, such as the receipt number, stay null.
      payments.begin()
          .set("SIRA", paymentKey++)
          .set("KARTID", 0)
          .set("KOOPID", site)
          .set("ODEMETARIHI", day)
          .set("VADETAR", QDate(month.year(), month.month(), 15))
          .set("TUTAR", money(draw.between(25000, 300099)))
          .set("ODEMETURU", QString::fromUtf8(k.code))
          .set("ODEMEAD", QString::fromUtf8(k.name))
          .set("ISLEMTUR", QStringLiteral("Nakit"))
          .set("TUR", QStringLiteral("Alacak"))
          .set("ORAN", kRate)
          .set("PARABIRIMI", QStringLiteral("TL"))
          .set("ODEME", QStringLiteral("Ödendi"))
          .set("ISLEMTIPI", QStringLiteral("Genel Gelir Girişi"));
    }
    for (int i = 0; i < o.expensesPerMonth; ++i) {
      const Kind& k = *kExpenseKinds[draw.between(0, 2)];
      const QDate day = month.addDays(draw.between(0, 27));
      // Amounts from 150.00 to 4000.99. Debt keys go on from the flats' last one.
      debts.begin()
          .set("SIRA", debtKey++)
          .set("KARTID", 0)
          .set("KOOPID", site)
          .set("ISLEMTAR", day)
          .set("VADETAR", day)
          .set("TUTAR", money(draw.between(15000, 400099)))
          .set("ODEMETURU", QString::fromUtf8(k.code))
          .set("ODEMEAD", QString::fromUtf8(k.name))
          .set("ISLEMTUR", QStringLiteral("Nakit"))
          .set("ODEMETIPI", QStringLiteral("Nakit"))
          .set("TUR", QStringLiteral("Borç"))
          .set("PARABIRIMI", QStringLiteral("TL"))
          .set("KULLANICI", kUser)
          .set("EVRAKNO", invoice++)
          .set("HIZMETTUR", QStringLiteral("Fatura"))
          .set("ODEME", QStringLiteral("Ödendi"))
          .set("ISLEMTIPI", QStringLiteral("Genel Gider Masraf Girişi"));
    }
  }
  return out;
}

// Prepares one statement for the table and runs it once per row. It does not commit; that is left
// to the caller.
void insertRows(db::Connection& c, db::Transaction& t, const TableRows& rows) {
  if (rows.rows.empty()) return;
  QStringList cols, marks;
  for (const QString& col : rows.columns) {
    cols << u'"' + col + u'"';
    marks << QStringLiteral("?");
  }
  db::Query q(c, t,
              QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(rows.table, cols.join(u','), marks.join(u',')));
  for (const auto& row : rows.rows) {
    // Null slots are bound as well, so a value from the row before cannot carry over.
    for (size_t i = 0; i < row.size(); ++i) q.setParam(int(i), row[i]);
    q.execute();
  }
}

void generateSite(db::Connection& c, db::Transaction& t, const GeneratorOptions& options) {
  const FirstKeys keys = readFirstKeys(c, t);
  // The site row, its blocks and its kinds come with a new site only; a
  // second run on the same site adds flats and money rows.
  const bool siteExists =
      db::Query::scalar(c, t, QStringLiteral("SELECT COUNT(*) FROM KOOPERATIF WHERE BLGLKODU = ?"), {options.siteCode})
          .toInt() > 0;
  // Built before the unit of work opens, so options that are refused throw before anything is
  // written.
  const std::vector<TableRows> site = siteRows(options, keys);
  db::UnitOfWork work(t);
  for (const TableRows& rows : site) {
    // The rows of these three tables were built all the same and are dropped here. The new flats
    // and money rows name their block and kind by text, so they match the rows of the earlier run
    // if the options name the same blocks.
    if (siteExists && (rows.table == QLatin1String("KOOPERATIF") || rows.table == QLatin1String("GRUPTANIM") ||
                       rows.table == QLatin1String("TURTANIM"))) continue;
    insertRows(c, t, rows);
  }
  // Reached only when all the inserts have succeeded; an exception on the way leaves before the
  // commit.
  work.commit();
}

// Returns a reference into the given vector, so the vector must outlive its use. An unknown name
// throws rather than giving an empty table.
const TableRows& tableOf(const std::vector<TableRows>& site, const QString& table) {
  for (const TableRows& rows : site)
    if (rows.table == table) return rows;
  throw std::out_of_range("generator: no table " + table.toStdString());
}

}  // namespace bench
