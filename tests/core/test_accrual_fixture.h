#pragma once
// A throw-away site for the accrual tests: the data module on a fresh
// catalogue file (the master file is the working file too), payment kinds
// "1" (Aidat) and "25" (Gecikme Faizi), and helpers that add flats, debts and
// payments and read back what the engine wrote, one line as one text.

#include <QtTest>
#include <cmath>
#include <memory>

#include "core/accrual_engine.h"
#include "core/database_file.h"
#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "testsupport.h"

namespace accrualtest {

inline QDate d(const char* text) { return *rtl::parseDate(QString::fromLatin1(text)); }

// An amount as short text: at most four decimals, no trailing zeros ("20.4",
// "-250"); NULL as "".
inline QString amount(const QVariant& v) {
  if (v.isNull()) return {};
  const double x = std::round(v.toDouble() * 10000) / 10000;
  return QString::number(x == 0 ? 0.0 : x, 'g', 12);
}

struct Site {
  testsupport::TempFolder tmp;
  Settings settings;
  std::unique_ptr<Tdm> module;
  int debtKey = 0, paymentKey = 0;

  Site() {
    settings = Settings::load(tmp.path());
    db::ConnectParams p;
    p.database = settings.masterFile();
    p.password = settings.adminPassword;
    createCatalogueFile(p);
    module = std::make_unique<Tdm>(settings);
    module->SiteCode = QStringLiteral("1");
  }

  void exec(const QString& sql, const QVariantList& params = {}) {
    db::Query::exec(module->database, module->Tr1, sql, params);
  }
  QVariant scalar(const QString& sql, const QVariantList& params = {}) {
    return db::Query::scalar(module->database, module->Tr1, sql, params);
  }

  // Empties every table the engine reads or writes, and sets the site and kinds again.
  void reset(const QString& method = QStringLiteral("Aylık"), double rate = 2, int grace = 0) {
    for (const char* t : {"TAHAKKUK", "DURUM", "BORC", "ODEME", "KART", "TURTANIM"})
      exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // The site row lives in the master file's connection (each connection of
    // Tr1 sees only its own uncommitted rows).
    db::Query::exec(module->IBDatabase1, module->Tr1, "DELETE FROM KOOPERATIF");
    db::Query::exec(module->IBDatabase1, module->Tr1,
                    "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZTIPI, FAIZORANI, OPSIYONGUN) VALUES (1, 'Site', ?, ?, ?)",
                    {method, rate, grace});
    exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, RENGI) VALUES (1, '1', 'Aidat', 'clAqua')");
    exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, RENGI) VALUES (2, '25', 'Gecikme Faizi', 'clRed')");
    debtKey = paymentKey = 0;
  }

  void flat(int id, const QString& mark = {}, int door = 0, const QString& block = QStringLiteral("A")) {
    exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, ISLEM, OZEL_KODU2) VALUES (?, '1', ?, ?, 'NORMAL', ?)",
         {id, door ? door : id, block, mark.isNull() ? QVariant() : QVariant(mark)});
  }

  // rate: a number, or an invalid QVariant for an empty ORAN.
  void debt(int flat, const char* date, double tutar, const QVariant& rate, const QString& kind = QStringLiteral("1"),
            const QString& currency = QStringLiteral("TL")) {
    exec("INSERT INTO BORC (SIRA, KARTID, KOOPID, ISLEMTAR, VADETAR, TUTAR, ORAN, ODEMETURU, ODEMEAD, ISLEMTUR, "
         "ODEMETIPI, TUR, PARABIRIMI, KULLANICI) VALUES (?, ?, '1', ?, ?, ?, ?, ?, 'Aidat', 'Nakit', 'Aidat', 'Borç', "
         "?, 'Veli')",
         {++debtKey, flat, d(date), d(date), tutar, rate, kind, currency});
  }

  void payment(int flat, const char* date, double tutar, const QVariant& rate, const QString& kind = QStringLiteral("1"),
               const char* due = nullptr, const QString& currency = QStringLiteral("TL")) {
    ++paymentKey;
    exec("INSERT INTO ODEME (SIRA, KARTID, KOOPID, ODEMETARIHI, ISLEMTAR, VADETAR, TUTAR, ORAN, ODEMETURU, ODEMEAD, "
         "ISLEMTUR, DEKONTNO, MAKBUZNO, TUR, PARABIRIMI, KULLANICI) VALUES (?, ?, '1', ?, ?, ?, ?, ?, ?, 'Aidat', "
         "'Nakit', 'Banka', ?, 'Alacak', ?, 'Ayşe')",
         {paymentKey, flat, d(date), d(date), d(due ? due : date), tutar, rate, kind, 100 + paymentKey, currency});
  }

  accrual::Target target(const QDate& today = QDate(2030, 1, 1)) { return accrual::siteTarget(*module, today); }

  // The flat's lines in key (writing) order:
  // ISLEMTARIHI|ISLEMTUR|AY|MAY|TUTAR|BORC|ODENEN|FAIZ|KALAN|ODEMETIPI|PARABIRIMI
  QStringList lines(int flat) {
    db::Query q(module->database, module->Tr1,
                "SELECT ISLEMTARIHI, ISLEMTUR, AY, MAY, TUTAR, BORC, ODENEN, FAIZ, KALAN, ODEMETIPI, PARABIRIMI "
                "FROM TAHAKKUK WHERE KARTID = ? ORDER BY SIRAKOD");
    q.setParam(0, flat);
    q.execute();
    QStringList out;
    while (q.next()) {
      QStringList f{q.text(0), q.text(1), q.text(2), q.text(3)};
      for (int i = 4; i <= 8; ++i) f << amount(q.value(i));
      f << q.text(9) << q.text(10);
      out << f.join(u'|');
    }
    return out;
  }

  // Other columns of the flat's lines in key order, joined by '|' per line.
  QStringList columns(int flat, const QString& columnList) {
    db::Query q(module->database, module->Tr1,
                QStringLiteral("SELECT %1 FROM TAHAKKUK WHERE KARTID = ? ORDER BY SIRAKOD").arg(columnList));
    q.setParam(0, flat);
    q.execute();
    QStringList out;
    while (q.next()) {
      QStringList f;
      for (int i = 0; i < q.columnCount(); ++i) f << q.text(i);
      out << f.join(u'|');
    }
    return out;
  }

  // BORC|ALACAK|FAIZ|TOPLAM|BIRIM|TAHAKKUK TARIHI of the flat's balance rows.
  QStringList balance(int flat) {
    db::Query q(module->database, module->Tr1,
                "SELECT BORC, ALACAK, FAIZ, TOPLAM, BIRIM, \"TAHAKKUK TARIHI\" FROM DURUM WHERE KARTID = ? ORDER BY SIRA");
    q.setParam(0, flat);
    q.execute();
    QStringList out;
    while (q.next())
      out << QStringList{amount(q.value(0)), amount(q.value(1)), amount(q.value(2)), amount(q.value(3)), q.text(4),
                         q.text(5)}
                 .join(u'|');
    return out;
  }

  int count(const QString& table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

  // Runs an entry point for flat 7 (the all-flats runs with no current flat).
  void run(accrual::Run which, const QDate& asOf, const QDate& today = QDate(2030, 1, 1)) {
    const accrual::Target t = target(today);
    const QString flat = QStringLiteral("7");
    switch (which) {
      case accrual::Run::Recalc:
        accrual::RecalcFlatAccruals(t, flat, asOf);
        break;
      case accrual::Run::Single:
        accrual::singleFlatRun(t, accrual::Build::Main, flat, asOf);
        break;
      case accrual::Run::AllFlats:
        accrual::allFlatsRun(t, accrual::Build::Main, QStringLiteral("0"), asOf);
        break;
      case accrual::Run::SecondSingle:
        accrual::singleFlatRun(t, accrual::Build::Second, flat, asOf);
        break;
      case accrual::Run::SecondAllFlats:
        accrual::allFlatsRun(t, accrual::Build::Second, QStringLiteral("0"), asOf);
        break;
    }
  }
};

inline const char* runName(accrual::Run r) { return accrual::rules(r).name; }

constexpr accrual::Run kRuns[] = {accrual::Run::Single, accrual::Run::AllFlats, accrual::Run::Recalc,
                                  accrual::Run::SecondSingle, accrual::Run::SecondAllFlats};

}  // namespace accrualtest
