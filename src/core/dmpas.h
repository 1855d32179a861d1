#pragma once
// The data module: the one object every screen shares. It holds the working
// connection `database`, the master file's connection `IBDatabase1`, the
// transaction `Tr1` over both, the shared datasets and the working fields
// through which one screen hands values to the next.

#include <QDate>
#include <QObject>
#include <QString>

#include "core/next_key.h"
#include "core/settings.h"
#include "platform/ui/look.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"

class QWidget;

// Default look of every data-entry editor; the UI kit turns it into a style sheet.
using EditorLook = ui::EditorStyle;

class Tdm : public QObject {
  Q_OBJECT
 public:
  // Opens both connections on the master file and starts Tr1. Throws
  // db::DbError with the engine's message when the master file cannot be opened.
  explicit Tdm(const Settings& settings, QObject* parent = nullptr);
  ~Tdm() override;

  const Settings& settings() const { return settings_; }
  db::ConnectParams paramsFor(const QString& databasePath) const;
  // Closes `database` (which commits Tr1) and opens it on another file.
  void repointDatabase(const QString& databasePath);

  // ReplaceAll: every occurrence of search replaced, searching again from the
  // start after each replacement. A replacement that holds the search text is
  // done in one left-to-right pass instead, so the routine always ends.
  static QString ReplaceAll(const QString& text, const QString& search, const QString& replacement);
  // FoldNameForMatch: a name or a bank's text folded so that the same name
  // in small or capital letters, with Turkish letters or without, gives the
  // same text: ASCII letters to capitals, blanks and control characters at
  // both ends removed, each Turkish letter replaced by its ASCII capital.
  static QString FoldNameForMatch(const QString& text);
  // EnterAsTab: on a carriage return, moves the focus of sender's window to
  // the next control in tab order. The key itself is left alone.
  static void EnterAsTab(QWidget* sender, QChar key);
  // Rebuilds the ledger and balance row of the flat in CurrentFlatId as of
  // the date (the debt and payment screens call it with today after every
  // save and delete). Commits Tr1 retaining first, then rebuilds in a
  // transaction of its own that waits for another desktop's locks (the
  // setting lockWaitSeconds) and commits. Throws db::DbError with a Turkish
  // message that says the row is saved when the ledger could not be rebuilt;
  // nothing is half-written.
  void RecalcFlatAccruals(const QDate& asOf);

  // The table's largest key plus one (1 for an empty table), read on
  // `database` in Tr1 just before an insert. where narrows the rows counted.
  qint64 NextKey(const QString& table, const QString& keyColumn, const QString& where = {},
                 const QVariantList& params = {});

  // The file whose PERSONEL the login checked: the master file, or the host
  // machine's master file in client mode. The user screen edits the users
  // there, whichever site's file `database` is on.
  QString loginFile;

  // Connections and the transaction.
  db::Connection database;
  db::Connection IBDatabase1;
  db::Transaction Tr1;

  // Shared datasets; opened by the screens and routines that use them.
  db::Dataset IBPER;  // "select * from PERSONEL"
  db::Dataset IBKOOP; // KOOPERATIF on IBDatabase1, narrowed to SiteCode by the main window
  db::Dataset IBkart;
  db::Dataset IBBORC;
  db::Dataset IBodeme;
  db::Dataset IBDURUM;
  db::Dataset IBTAHAKKUK;

  EditorLook editorLook;

  // Working fields, in their order in the module. Texts start empty, numbers
  // 0, dates null (the zero date), flags false; nothing resets them when
  // another site is chosen.
  QString CurrentFlatId;
  QString InstalmentBlock;
  QString PaymentDateText;
  QString PaymentKindName;
  QString InstalmentType;
  QString InstalmentMethod;
  QString MeterReadingDate;
  QString MeterDueDate;
  QString FlatWorkMobile;
  QString MeterGroup;
  QString MeterBlock;
  QString MeterKind;
  QString InstalmentAreaFilter;
  QString SelectedBankNo;
  QString BookEntryType;
  QString InstalmentCurrency;
  QString InstalmentGroup;
  QString MovementDirection;
  QString InstalmentDescription;
  QString InstalmentPaymentKind;
  QString OwnerFlatId;
  QString LoginUserName;
  QString UserFullName;
  QString SiteCode;
  QString BankReceiptNo;
  QString FlatMobile;
  QString FlatFirstName;
  QString FlatLastName;
  QString InstalmentLandFilter;
  QString FirmCode;
  QString FirmTitle;
  int ReportKind = 0;
  int ChequeBondLink = 0;
  int ReceiptFlatId = 0;
  int InstalmentMonthStep = 0;
  int InstalmentDayStep = 0;
  double SmsDebtAmount = 0;
  double SmsPaidAmount = 0;
  double MeterUnitPrice = 0;
  qint64 TransferAmount = 0;  // amount × 10,000
  bool InstalmentByLandShare = false;
  bool InstalmentByAreaShare = false;
  QDate InstalmentStartDate;
  QDate InstalmentFirstDate;
  QDate InstalmentRunningDate;

 private:
  Settings settings_;
};


// The global instance, set while a Tdm exists.
extern Tdm* dm;
