#pragma once
// The meter debt "Sayaç Girişi": what a meter reading charges its flat and
// the BORC row that carries it. The reading screen's save and its
// regeneration of every meter debt, and the quick entry's distribution, all
// write their debts here; how they differ is a DebtRule.
//
// The charge of a reading is
//   u = (SONSAYAC − ILKSAYAC) × FIYAT + (SSONSAYAC − SILKSAYAC) × FIYAT2,
// each empty value counting as 0; with the site's INDIRIM above 0 the debt is
// (INDIRIM + 100) × u / 100, else u. Nothing is rounded. The quick entry
// rounds every index to a whole number (halves to even) first, adds no
// surcharge, and charges nothing when the first meter's part is not above 0
// (compared in cents) or its unit price is empty.
//
// A meter debt is found by flat, date and meter kind together (ODEMETURU =
// the reading's SUTURU), so water and electricity read on one day are two
// debts.

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class Tdm;

namespace db {
class Query;
}

namespace metercharge {

// BORC.ACIKLAMA of every meter debt.
QString debtNote();  // "Sayaç Girişi"

// A stored number as the charge reads it: none for NULL (or a value that is
// not a number).
std::optional<double> numberOf(const QVariant& value);

// The indexes and unit prices of a reading's two meters; none is empty.
struct Indexes {
  std::optional<double> first, last, price;                    // ILKSAYAC, SONSAYAC, FIYAT
  std::optional<double> secondFirst, secondLast, secondPrice;  // SILKSAYAC, SSONSAYAC, FIYAT2
};

// How one writer charges and when it writes.
struct DebtRule {
  bool surcharge = true;        // the site's INDIRIM above 0 adds its percentage
  bool basePrice = true;        // FIYATI holds u; false: FIYATI stays empty
  bool roundedIndexes = false;  // the quick entry's rule (indexes halves to even, no charge: no debt)
  bool unlessExisting = true;   // no debt when the flat has a meter debt of that date and kind

  // The reading screen's "Kaydet": surcharge, FIYATI u, one debt per flat, date and kind.
  static DebtRule saved();
  // The reading screen's "Refresh": as saved, but every reading gets its debt.
  static DebtRule regenerated();
  // The quick entry's distribution: rounded indexes, no surcharge, FIYATI empty.
  static DebtRule distributed();
};

struct Charge {
  std::optional<double> basePrice;  // FIYATI: u, or empty when the rule leaves it so
  double amount = 0;                // TUTAR
};

// u, unrounded, the indexes taken as they stand.
double baseCharge(const Indexes& indexes);

// The charge of a reading under the rule; surchargePercent is the site's
// INDIRIM (empty or not above 0: none). None only under the quick entry's
// rule, when the reading charges nothing and is neither read in nor charged.
std::optional<Charge> chargeOf(const Indexes& indexes, const DebtRule& rule,
                               std::optional<double> surchargePercent = std::nullopt);

// The quick entry's charge (DebtRule::distributed()): d × FIYAT + d2 × FIYAT2
// with d and d2 the differences of the rounded indexes; none when FIYAT is
// empty or d × FIYAT is not above 0 in cents.
std::optional<double> quickEntryCharge(const Indexes& indexes);

// The reading a debt is written for.
struct MeterReading {
  qint64 flat = 0;  // KARTID: the flat's SIRA
  QDate date;       // TARIH: the debt's ISLEMTAR and VADETAR
  QString kind;     // SUTURU: the debt's ODEMETURU
  Indexes indexes;
};

// The site's values a meter debt copies, read from the master file's row of
// SiteCode (the site file's own KOOPERATIF rows may be another site's).
struct SiteTerms {
  double rate = 0;                           // ORAN: FAIZORANI halves to even; empty: 0
  std::optional<double> surchargePercent;    // INDIRIM
};
SiteTerms siteTerms(Tdm& module);

// Writes meter debts on the module's site file in Tr1. It never commits: the
// caller's unit of work does. Every database failure is thrown as
// db::DbError, with nothing of the failing debt written.
class DebtWriter {
 public:
  enum class Keys {
    ReadEach,  // SIRA is the largest SIRA of BORC plus 1, read just before each insert
    CountOn,   // read so before the first insert, then counted on (a bulk run)
  };

  // Reads the site's terms once. With Keys::CountOn the existing meter debts
  // of a date are read once too, the first time a reading of that date is
  // tested, and the debts this writer writes are added to them.
  DebtWriter(Tdm& module, const DebtRule& rule, Keys keys = Keys::ReadEach);
  ~DebtWriter();
  DebtWriter(const DebtWriter&) = delete;
  DebtWriter& operator=(const DebtWriter&) = delete;

  const SiteTerms& terms() const { return terms_; }

  // Writes the reading's debt and returns its SIRA; none when the rule wrote
  // none (the flat has a meter debt of that date and kind, or the quick entry
  // charges nothing).
  std::optional<qint64> write(const MeterReading& reading);

  // Whether the flat has a meter debt of that date and kind.
  bool exists(qint64 flat, const QDate& date, const QString& kind);

 private:
  qint64 takeKey();

  Tdm& module_;
  DebtRule rule_;
  Keys keys_;
  SiteTerms terms_;
  std::optional<qint64> nextKey_;
  std::unique_ptr<db::Query> insert_;
  std::unique_ptr<db::Query> find_;
  // Keys::CountOn: per date, the flats and kinds that have a meter debt.
  QHash<QDate, QSet<QPair<qint64, QString>>> known_;
};

}  // namespace metercharge
