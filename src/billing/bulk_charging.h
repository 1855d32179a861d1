#pragma once
// Bulk charging: the staging rows of this desktop (TEMPBORC) turned into one
// debt (BORC) per selected flat and staging row: the same amount for every
// flat, or the plan's amount shared out by land share (KART.YAPIALANI) or by
// floor area (KART.M2).
//
// The staging table is shared by the three bulk charging screens (over all
// flats, by block, by type) and by the other desktops on the file: the rows
// of this desktop carry OTURUM = the installation's id and the screens' mark,
// and a run sees, sends and deletes only those.
//
// The mode comes from the two share flags of the plan, land share winning
// over floor area; neither set charges each staging row's own amount to every
// selected flat. Flats are selected by the plan's filters, one condition per
// filled filter, each value passed as a parameter; the equal mode charges flats
// that have left too, the share modes only flats in use ("NORMAL").
//
// Shares are split to the cent: the amount, rounded to the cent, is split in
// whole cents over the flats the share total counts (the flats in use; for
// the floor area, those of the screen's block or type when it has one), each
// taking its exact share rounded down and the cents left over going one each
// to the largest remainders, ties to the lower flat key. A run that charges
// every flat the total counts adds up to the amount exactly; a filtered run
// charges the selected flats their parts of that split, so it adds up to less.
//
// A run is all or nothing: the input is checked first, then every debt is
// written with one prepared insert, keys read once and counted on, and the
// staging rows deleted, in one unit of work with one commit. On any failure
// nothing is written and the staging rows stay. The flats' ledgers are not
// rebuilt: each flat's next rebuild takes the debts in.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>
#include <vector>

class FilterBuilder;
class Tdm;

namespace bulkcharge {

// The three screens: their distribution dialog and their floor-area total.
enum class Variant { AllFlats, ByBlock, ByType };
enum class Mode { Equal, LandShare, AreaShare };

// The screens' mark in OTURUM ("TOPLUBORC").
QString screenMark();
// What this desktop's bulk charging rows hold in OTURUM.
QString owner(const Tdm& module);
// The condition of this desktop's rows, with the parameter :POTURUM = owner().
QString ownRowsCondition();

// The plan fields a run reads from the data module, as the variant sees
// them: the by-block and by-type dialogs have no land-share box and no "M2"
// or "Arsa" filter, so there the land share counts as unticked and those two
// filters as empty, whatever an earlier dialog left in the module.
struct Plan {
  Variant variant = Variant::AllFlats;
  QString group;       // InstalmentGroup: KART.OZEL_KODU3
  QString block;       // InstalmentBlock: KART.GRUBU
  QString type;        // InstalmentType: KART.KAYDEDEN
  QString areaFilter;  // InstalmentAreaFilter: KART.M2, as typed
  QString landFilter;  // InstalmentLandFilter: KART.YAPIALANI, as typed
  bool byLand = false;
  bool byArea = false;
  qint64 amount = 0;   // TransferAmount: the shared amount × 10,000
  QString method;      // InstalmentMethod: ISLEMTUR of equal-mode debts
  QString currency;    // InstalmentCurrency
};
Plan planOf(const Tdm& module, Variant variant);
Mode modeOf(const Plan& plan);

// The flats of KART matching every filled filter (OZEL_KODU3, GRUBU, M2,
// YAPIALANI, KAYDEDEN), each value a parameter; base is the SELECT ... FROM
// KART. area and land are the filters read as numbers (none: no condition).
FilterBuilder flatFilter(const QString& base, const QString& group, const QString& block,
                         std::optional<double> area, std::optional<double> land, const QString& type);

// A typed number filter ("M2", "Arsa"): none when empty; the message when it
// is not a number ("" otherwise).
std::optional<double> numberFilter(const QString& caption, const QString& text, QString& error);

// A staging row as a run reads it.
struct Staged {
  QDate date;                     // ISLEMTAR
  QDate due;                      // VADETAR
  QString kind;                   // ODEMETURU
  QString description;            // ACIKLAMA
  std::optional<double> amount;   // TUTAR; none when empty
};

// A flat the share total counts, with its share (land share or floor area;
// empty as 0).
struct Counted {
  qint64 flat = 0;  // KART.SIRA
  double share = 0;
};

// The whole cents of `cents` split over the flats by their shares: each
// takes its exact share rounded down, the cents left over go one each to the
// largest remainders, ties to the lower flat key. The parts add up to cents
// exactly; they are in the order of `flats`. Needs a positive share total.
std::vector<qint64> splitCents(qint64 cents, const std::vector<Counted>& flats);

// One debt to write.
struct Debt {
  qint64 flat = 0;
  QDate date;
  QDate due;
  QString kind;
  QString description;
  double amount = 0;  // TUTAR and FIYATI
  QString method;     // ISLEMTUR
};

struct Planned {
  Mode mode = Mode::Equal;
  std::vector<Debt> debts;  // staging row by staging row, flats by key
  QString error;            // why nothing can be written; empty when it can
};

// The messages of a share total that is zero or empty.
QString zeroLandTotalMessage();  // "Arsa payı toplamı sıfır olduğu için borçlandırma yapılamaz"
QString zeroAreaTotalMessage();

// Plans the debts of the staging rows: `selected` are the keys of the flats
// the filters select (in key order), `counted` the flats the share total
// counts (unused in equal mode). Checks everything first: a staging row
// without a date (or, in equal mode, without an amount) and a share total of
// zero give the error and no debt.
Planned planDebts(const std::vector<Staged>& staged, const Plan& plan, const std::vector<qint64>& selected,
                  const std::vector<Counted>& counted);

// Reads this desktop's staging rows, the plan of the module and the flats,
// and plans the run without writing anything. A filter that is not a number
// gives the error. Throws db::DbError.
Planned plan(Tdm& module, Variant variant);

struct Outcome {
  bool done = false;
  int debts = 0;   // BORC rows written
  QString error;   // the check's message or the database's; empty when done
};

// "Gönder": plans the run and writes it: every debt ("Borç", the site's
// interest rate rounded halves to even, the plan's currency), then this
// desktop's staging rows are deleted, one commit at the end. Nothing staged:
// done, nothing written. Never throws for a database error: the outcome
// carries the message and nothing is written.
Outcome send(Tdm& module, Variant variant);

}  // namespace bulkcharge
