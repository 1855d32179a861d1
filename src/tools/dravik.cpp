/*
 * Supplies the SQL window with its start settings and with a list of columns to add to older
 * databases. openDravik asks for the password, then builds the window from dravikChoices, which
 * also carries runDravikColumns as a callback. That callback walks the static list, looks each
 * column up in the system tables and alters only the tables that lack it, so a repeated run passes
 * over what is already there.
 */
#include "tools/dravik.h"

#include "core/settings.h"
#include "platform/db/query.h"
#include "tools/admin_password.h"
#include "platform/ui/services.h"

namespace {

// The widths are this program's own; the texts stand as the users know them.
DravikColumn kart(const char* column, int width, const char* subject) {
  // The names go into the text because ALTER TABLE takes no parameters for them.
  // kart("ARACPLAKASI", 40, "Plaka 1") gives "ALTER TABLE KART ADD ARACPLAKASI VARCHAR(40) ...".
  // The subject is read as UTF-8 for its Turkish letters.
  return {QStringLiteral("KART"), QString::fromLatin1(column),
          QStringLiteral("ALTER TABLE KART ADD %1 VARCHAR(%2) CHARACTER SET WIN1254 COLLATE PXW_TURK ")
              .arg(QString::fromLatin1(column))
              .arg(width),
          QStringLiteral("Daire Kayıta %1 adlı Yeni Alanı Eklenecektir.").arg(QString::fromUtf8(subject))};
}

// A missing table counts 0 just as a missing column does, so the caller then runs its ALTER TABLE
// and gets the database's error.
bool hasColumn(db::Connection& connection, db::Transaction& transaction, const QString& table,
               const QString& column) {
  // Names are compared without regard to case (the system tables hold them
  // in capitals, blank-padded).
  return db::Query::scalar(connection, transaction,
                           QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS "
                                          "WHERE UPPER(TRIM(RDB$RELATION_NAME)) = UPPER(?) "
                                          "AND UPPER(TRIM(RDB$FIELD_NAME)) = UPPER(?)"),
                           {table, column})
             .toInt() > 0;
}

}  // namespace

const QList<DravikColumn>& dravikColumns() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const QList<DravikColumn> list = {
      {QStringLiteral("DURUM"), QStringLiteral("BIRIM"),
       QStringLiteral("ALTER TABLE DURUM ADD BIRIM VARCHAR(20) CHARACTER SET WIN1254 COLLATE PXW_TURK "),
       QStringLiteral("Birim adlı Yeni Alanı Eklenecektir.")},
      {QStringLiteral("TAHAKKUK"), QStringLiteral("ACIKLAMA"),
       QStringLiteral("ALTER TABLE TAHAKKUK ADD ACIKLAMA VARCHAR(110) CHARACTER SET WIN1254 COLLATE PXW_TURK "),
       QStringLiteral("Açıklama adlı Yeni Alanı Eklenecektir.")},
      kart("KIRACIMESLEK", 30, "Kiracı Meslek"),
      kart("KIRACIPLAKA1", 30, "Kiracı Plaka 1"),
      kart("KIRACIPLAKA2", 30, "Kiracı Plaka 2"),
      kart("ARACPLAKASI", 40, "Plaka 1"),
      kart("ARACPLAKASI2", 40, "Plaka 2"),
      kart("KIRACICEPTEL", 30, "kiracı cep tel"),
      kart("KIRACIISTEL", 40, "kiracı iş tel"),
      kart("KIRACIEVTEL", 40, "kiracı EV tel"),
      kart("KIRACIEMAIL", 40, "kiracı E MAİL"),
      kart("KIRACIADSOYAD", 80, "kiracı AD SOYAD"),
      kart("KIRACITCKIMLIK", 20, "kiracı TCKİMLİK"),
      {QStringLiteral("TEMPALACAK"), QStringLiteral("MAKBUZNO"),
       QStringLiteral(" ALTER TABLE TEMPALACAK ADD MAKBUZNO VARCHAR(40) CHARACTER SET WIN1254 COLLATE PXW_TURK "),
       QStringLiteral("Daire Kayıta MAKBUZNO tel adlı Yeni Alanı Eklenecektir.")},
  };
  return list;
}

void runDravikColumns(db::Connection& connection, db::Transaction& transaction, QWidget* parent) {
  for (const DravikColumn& item : dravikColumns()) {
    // Skips the message along with the statement: a database that has the whole list shows no box.
    if (hasColumn(connection, transaction, item.table, item.column)) continue;
    // A throw here leaves the loop before the message, so a box appears only for a statement that
    // ran.
    db::Query::exec(connection, transaction, item.statement);
    ui::information(item.message, parent);
  }
}

QString dravikStartPath() { return QStringLiteral("C:\\Quendravole\\MENDRIX.GDB"); }

Tfrmsql::Choices dravikChoices(const Settings& settings) {
  Tfrmsql::Choices c;
  c.pathField = true;
  c.path = dravikStartPath();
  // The lambda holds its own copy of the settings, because it is kept in the choices and may be
  // called after the caller's object is gone.
  c.mapPath = [settings](const QString& typed) { return settings.mapStoredPath(typed); };
  c.file.user = settings.adminUser;
  c.file.password = settings.adminPassword;
  c.file.charset = QStringLiteral("WIN1254");
  c.file.dialect = 3;
  c.enterMovesOn = true;
  c.centred = true;
  c.upgradeList = &runDravikColumns;
  return c;
}

std::unique_ptr<Tfrmsql> openDravik(const Settings& settings) {
  // Comes before the window is built, so a refused password creates nothing.
  if (!askAdministratorPassword(settings, QStringLiteral("SQL Ekranı"))) return nullptr;
  auto window = std::make_unique<Tfrmsql>(dravikChoices(settings));
  window->openPathFile();  // a failure is shown; another path can be typed
  return window;
}
