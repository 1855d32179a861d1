#pragma once
// A flat's accrual ledger computed in memory from its debts and payments: the
// lines of TAHAKKUK and the balance row of DURUM that the accrual engine
// writes. Nothing here touches the database; accrual_engine reads the rows and
// writes the result.

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "billing/accrual_rules.h"

namespace accrual {

// A stored text that may be empty (NULL) as distinct from "".
using Text = std::optional<QString>;

// The site's interest settings (KOOPERATIF of the master file).
struct Site {
  bool found = false;  // a KOOPERATIF row for the site code exists
  QString method;      // FAIZTIPI: "Aylık" or "Günlük"; anything else rebuilds nothing
  double rate = 0;     // FAIZORANI, monthly percent; empty as 0
  int graceDays = 0;   // OPSIYONGUN; empty as 0
};

inline const QString kMonthly = QStringLiteral("Aylık");
inline const QString kDaily = QStringLiteral("Günlük");
inline const QString kExempt = QStringLiteral("Faiz İşlemesin");  // KART.OZEL_KODU2
inline const QString kInterestKind = QStringLiteral("25");        // TURTANIM.TURAD of late-payment interest

// One BORC row of the flat.
struct Debt {
  qint64 key = 0;      // SIRA: the storage order
  QDate date;          // ISLEMTAR; null when empty
  double amount = 0;   // TUTAR, empty as 0
  std::optional<double> rate;  // ORAN
  Text kind;           // ODEMETURU
  Text means;          // ISLEMTUR
  Text type;           // ODEMETIPI
  Text currency;       // PARABIRIMI
  Text user;           // KULLANICI
};

// One ODEME row of the flat.
struct Payment {
  qint64 key = 0;      // SIRA
  QDate date;          // ODEMETARIHI; null when empty
  double amount = 0;   // TUTAR, empty as 0
  std::optional<double> rate;  // ORAN
  Text kind;           // ODEMETURU
  Text voucher;        // DEKONTNO
  Text receipt;        // MAKBUZNO as whole-number text
  Text currency;       // PARABIRIMI
  Text user;           // KULLANICI
};

// A flat as the engine reads it.
struct FlatRows {
  qint64 flat = 0;               // KART.SIRA
  bool exempt = false;           // OZEL_KODU2 is "Faiz İşlemesin"
  std::vector<Debt> debts;       // by ISLEMTAR, then key
  std::vector<Payment> payments; // by VADETAR, then key
};

// The name and colour of a payment kind (TURTANIM.ACIKLAMA, RENGI), by TURAD.
struct Kind {
  Text name;
  Text colour;
};
using Kinds = QHash<QString, Kind>;

enum class LineKind { Debt, Interest, Payment };

// "Borç", "Gecikme Faizi", "Ödenen".
QString lineKindText(LineKind kind);

// One TAHAKKUK line; empty optionals are written as NULL.
struct LedgerLine {
  LineKind kind = LineKind::Debt;
  qint64 flat = 0;            // KARTID
  QDate accrualDate;          // TAHAKKUKTARIH
  QDate date;                 // ISLEMTARIHI
  int month = 0;              // AY (month name) of this month
  bool monthNumber = false;   // MAY = month is written (monthly method)
  Text code;                  // ODEMETURU
  Text name;                  // ODEMEAD
  Text colour;                // RENGI
  Text type;                  // ODEMETIPI
  Text voucher;               // ISLEMADI
  Text receipt;               // MAKBUZNO
  Text currency;              // PARABIRIMI
  Text user;                  // KULLANICI
  double amount = 0;          // TUTAR
  std::optional<double> debt;      // BORC
  std::optional<double> paid;      // ODENEN
  std::optional<double> interest;  // FAIZ
  double balance = 0;         // KALAN
};

// The DURUM row.
struct BalanceRow {
  qint64 flat = 0;
  QDate asOf;          // "TAHAKKUK TARIHI"
  double debts = 0;    // BORC
  double credits = 0;  // ALACAK
  double interest = 0; // FAIZ
  double total = 0;    // TOPLAM
  Text unit;           // BIRIM
};

struct FlatLedger {
  std::vector<LedgerLine> lines;  // in writing (key) order
  BalanceRow balance;
  double interest = 0;            // T at the end: the FAIZ of all lines
};

struct Inputs {
  const RuleSet* rules = nullptr;
  Site site;                // method "Aylık" or "Günlük"
  QDate asOf;               // the accrual date
  QDate today;              // the machine's date (daily late days without a later payment)
  const Kinds* kinds = nullptr;
  double interestSoFar = 0; // FAIZ of lines the flat already has in this run
};

// The ledger of one flat by the site's method. The site's method must be
// "Aylık" or "Günlük".
FlatLedger computeLedger(const Inputs& in, const FlatRows& flat);

}  // namespace accrual
