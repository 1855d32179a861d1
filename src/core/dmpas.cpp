/*
 * Opens the master file on two connections under one transaction, sets up the shared datasets,
 * then publishes the object through the global pointer and the working file. Later,
 * repointDatabase moves `database` alone to another file, while IBDatabase1 is left where it is.
 * The other methods fold text for comparison or hand over to the accrual, key and focus routines.
 */
#include "core/dmpas.h"

#include "core/working_file.h"

#include <QWidget>

#include "billing/accrual_engine.h"
#include "platform/db/query.h"
#include "platform/ui/enterastab.h"

Tdm* dm = nullptr;

Tdm::Tdm(const Settings& settings, QObject* parent)
    : QObject(parent),
      Tr1({&database, &IBDatabase1}),
      IBPER(database, Tr1),
      IBKOOP(IBDatabase1, Tr1),
      IBkart(database, Tr1),
      IBBORC(database, Tr1),
      IBodeme(database, Tr1),
      IBDURUM(database, Tr1),
      IBTAHAKKUK(database, Tr1),
      settings_(settings) {
  const QString master = settings_.masterFile();
  loginFile = master;
  database.open(paramsFor(master));
  IBDatabase1.open(paramsFor(master));
  // Tr1 spans both connections, so it starts only once both are open.
  Tr1.start();

  IBPER.setSql(QStringLiteral("select * from PERSONEL"));
  IBKOOP.setTable(QStringLiteral("KOOPERATIF"));
  IBkart.setTable(QStringLiteral("KART"));
  IBBORC.setTable(QStringLiteral("BORC"), {}, QStringLiteral("ISLEMTAR"));
  IBodeme.setTable(QStringLiteral("ODEME"), {}, QStringLiteral("VADETAR"));
  IBDURUM.setTable(QStringLiteral("DURUM"));
  IBTAHAKKUK.setTable(QStringLiteral("TAHAKKUK"), {}, QStringLiteral("ISLEMTARIHI, ODEMETURU, ODENEN"));
  // Published last: if an open above throws, the global never points at a half-built object.
  dm = this;
  setWorkingFile({&database, &Tr1});
}

Tdm::~Tdm() {
  // A normal exit keeps every row: Tr1 ends with a commit.
  try {
    Tr1.commit();
  } catch (const db::DbError&) {
    // The engine rolls back what it could not commit; nothing to tell anyone now.
  }
  // Clears the globals only if they still belong to this object, so a later instance keeps its
  // own.
  if (dm == this) {
    dm = nullptr;
    setWorkingFile({});
  }
}

db::ConnectParams Tdm::paramsFor(const QString& databasePath) const {
  db::ConnectParams p;
  p.database = databasePath;
  p.user = settings_.adminUser;
  p.password = settings_.adminPassword;
  return p;
}

void Tdm::repointDatabase(const QString& databasePath) {
  database.close();
  database.open(paramsFor(databasePath));
}

QString Tdm::ReplaceAll(const QString& text, const QString& search, const QString& replacement) {
  // An empty search matches at every position, and Qt's replace would then insert the replacement
  // between the characters.
  if (search.isEmpty()) return text;
  if (replacement.contains(search)) {
    QString out = text;
    return out.replace(search, replacement);  // one pass; restarting would never end
  }
  QString out = text;
  qsizetype at = out.indexOf(search);
  while (at >= 0) {
    out.replace(at, search.size(), replacement);
    // Searching from the start also catches matches that a replacement has just formed: "aaaa"
    // with "aa" to "a" goes "aaa", "aa", "a", where a single pass would stop at "aa".
    at = out.indexOf(search);
  }
  return out;
}

QString Tdm::FoldNameForMatch(const QString& text) {
  QString out = text;
  // Only ASCII letters change here, whatever the locale, so "i" becomes "I". The folds below bring
  // "İ" and "ı" to the same letter, and "Ali", "ALİ" and "alı" all end as "ALI".
  for (QChar& c : out)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
  const auto blank = [](QChar c) { return c.unicode() <= u' ' || c.isSpace() || c.category() == QChar::Other_Control; };
  qsizetype first = 0, end = out.size();
  while (first < end && blank(out.at(first))) ++first;
  while (end > first && blank(out.at(end - 1))) --end;
  // For a text of blanks only, first has reached end and the result is empty.
  out = out.mid(first, end - first);
  static const char16_t* const kFolds[][2] = {
      {u"Ş", u"S"}, {u"Ç", u"C"}, {u"Ö", u"O"}, {u"Ü", u"U"}, {u"Ğ", u"G"}, {u"İ", u"I"},
      {u"ü", u"U"}, {u"ç", u"C"}, {u"ö", u"O"}, {u"ğ", u"G"}, {u"ı", u"I"}, {u"ş", u"S"}};
  for (const auto& fold : kFolds) out = ReplaceAll(out, QString::fromUtf16(fold[0]), QString::fromUtf16(fold[1]));
  return out;
}

void Tdm::EnterAsTab(QWidget* sender, QChar key) {
  if (key == QChar(13) && sender) ui::focusNextControl(sender);
}

// The flat comes from CurrentFlatId, so a screen must set that field before calling.
void Tdm::RecalcFlatAccruals(const QDate& asOf) { accrual::RecalcFlatAccruals(*this, CurrentFlatId, asOf); }

qint64 Tdm::NextKey(const QString& table, const QString& keyColumn, const QString& where, const QVariantList& params) {
  return nextKeyOf(database, Tr1, table, keyColumn, where, params);
}

