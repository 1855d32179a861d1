#include "core/schema_upgrade.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

#include "core/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

using catalogue::quoted;

// An index as a file holds it, enough to create it again.
struct FileIndex {
  QString name;
  QString table;
  QStringList columns;  // in segment order
  bool unique = false;
  bool descending = false;
  bool constraint = false;  // backs a declared constraint: not ours to drop

  QString createSql() const {
    QStringList cols;
    for (const QString& c : columns) cols << quoted(c);
    return QStringLiteral("CREATE %1%2INDEX %3 ON %4 (%5)")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), descending ? QStringLiteral("DESCENDING ") : QString(),
             quoted(name), quoted(table), cols.join(QStringLiteral(", ")));
  }
};

// What a file holds now, read once from the system tables.
struct FileShape {
  struct Column {
    int type = 0;      // RDB$FIELD_TYPE: 8 INTEGER, 10 FLOAT, 27 DOUBLE, 37 VARCHAR, 12 DATE, ...
    int length = 0;    // characters of a text column
    int position = 0;  // RDB$FIELD_POSITION, from 0
  };
  QHash<QString, Column> columns;  // "TABLE.COLUMN"
  QSet<QString> indexes;
  QList<FileIndex> indexDefinitions;
  QSet<QString> tables;
  // "TABLE.COLUMN" of checklist columns that still hold a status box's
  // 'True'/'False'.
  QSet<QString> statusValuesToMove;

  static FileShape read(db::Connection& c, db::Transaction& t);

  bool hasColumn(const QString& table, const QString& column) const {
    return columns.contains(table + u'.' + column);
  }
  const Column* column(const QString& table, const QString& column) const {
    auto it = columns.constFind(table + u'.' + column);
    return it == columns.constEnd() ? nullptr : &*it;
  }
  QList<FileIndex> indexesOn(const QString& table, const QString& column) const {
    QList<FileIndex> out;
    for (const FileIndex& i : indexDefinitions)
      if (i.table == table && i.columns.contains(column)) out << i;
    return out;
  }
};

// The flat register's status boxes and the checklist columns that held
// their values in older files.
struct StatusColumn {
  const char* column;
  const char* checklist;
};
constexpr StatusColumn kStatusColumns[] = {
    {"DAVAEDILDI", "BELGE5"}, {"ICRAYAVERILDI", "BELGE6"}, {"IHTAREDILDI", "BELGE7"}};

FileShape FileShape::read(db::Connection& c, db::Transaction& t) {
  FileShape s;
  db::Query q(c, t,
              "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
              "COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(RF.RDB$FIELD_POSITION, 0) FROM RDB$RELATION_FIELDS RF "
              "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
              "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
              "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0");
  q.execute();
  while (q.next()) {
    s.tables.insert(q.value(0).toString());
    s.columns.insert(q.value(0).toString() + u'.' + q.value(1).toString(),
                     {q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()});
  }
  db::Query x(c, t, "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES");
  x.execute();
  while (x.next()) s.indexes.insert(x.value(0).toString());

  db::Query d(c, t,
              "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), COALESCE(I.RDB$UNIQUE_FLAG, 0), "
              "COALESCE(I.RDB$INDEX_TYPE, 0), TRIM(S.RDB$FIELD_NAME), "
              "(SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME) "
              "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
              "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND I.RDB$EXPRESSION_BLR IS NULL "
              "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION");
  d.execute();
  while (d.next()) {
    const QString name = d.value(0).toString();
    if (s.indexDefinitions.isEmpty() || s.indexDefinitions.last().name != name) {
      FileIndex i;
      i.name = name;
      i.table = d.value(1).toString();
      i.unique = d.value(2).toInt() == 1;
      i.descending = d.value(3).toInt() == 1;
      i.constraint = d.value(5).toInt() > 0;
      s.indexDefinitions << i;
    }
    s.indexDefinitions.last().columns << d.value(4).toString();
  }

  for (const StatusColumn& sc : kStatusColumns) {
    const QString checklist = QLatin1String(sc.checklist);
    if (!s.hasColumn(QStringLiteral("KART"), checklist)) continue;
    const QVariant n = db::Query::scalar(
        c, t, QStringLiteral("SELECT COUNT(*) FROM KART WHERE %1 IN ('True', 'False')").arg(quoted(checklist)));
    if (n.toInt() > 0) s.statusValuesToMove.insert(QStringLiteral("KART.") + checklist);
  }
  return s;
}

constexpr int kFloat = 10, kVarchar = 37, kChar = 14, kBlob = 261;

// One item of a list: the statements the file still needs (none when it is
// up to date), and statements that run after them, given those of the plan
// that succeeded, whose own failures do not count (putting back what an
// item cut short took away on its way).
struct Step {
  std::function<QStringList(const FileShape&)> plan;
  std::function<QStringList(const FileShape&, const QStringList& done)> cleanup = {};
};

Step onlyWhen(const QString& sql, std::function<bool(const FileShape&)> needed) {
  return {[sql, needed](const FileShape& s) { return needed(s) ? QStringList{sql} : QStringList(); }};
}

Step addColumn(const char* table, const char* column, const char* sql) {
  QString t = QLatin1String(table), c = QLatin1String(column);
  return onlyWhen(QLatin1String(sql), [t, c](const FileShape& s) { return s.tables.contains(t) && !s.hasColumn(t, c); });
}

std::vector<Step> cariGroup() {
  return {
      addColumn("CARI", "BANKA", "ALTER TABLE CARI ADD BANKA VARCHAR(120) CHARACTER SET WIN1254 COLLATE PXW_TURK"),
      addColumn("CARI", "HESAPNO", "ALTER TABLE CARI ADD HESAPNO VARCHAR(90) CHARACTER SET WIN1254 COLLATE PXW_TURK"),
      addColumn("CARI", "SUBE", "ALTER TABLE CARI ADD SUBE VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK"),
      addColumn("CARI", "IBANNO", "ALTER TABLE CARI ADD IBANNO VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK"),
  };
}

// One index on BLGLKODU is enough, whatever name an older file gave it.
bool noSiteIndex(const FileShape& s) {
  return s.tables.contains("KOOPERATIF") && !s.indexes.contains("KOOPERATIF_BLGLKODU") && !s.indexes.contains("KOOPERATIF_SIRA") &&
         !s.indexes.contains("KOOPERATIF_KODU");
}

std::vector<Step> kooperatifGroup(bool withIndex) {
  std::vector<Step> g = {
      addColumn("KOOPERATIF", "BANKAAD",
                "ALTER TABLE KOOPERATIF ADD BANKAAD VARCHAR(120) CHARACTER SET WIN1254 COLLATE PXW_TURK"),
      addColumn("KOOPERATIF", "SUBE", "ALTER TABLE KOOPERATIF ADD SUBE VARCHAR(90) CHARACTER SET WIN1254 COLLATE PXW_TURK"),
      addColumn("KOOPERATIF", "HESAPNO",
                "ALTER TABLE KOOPERATIF ADD HESAPNO VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK"),
      addColumn("KOOPERATIF", "IBANNO",
                "ALTER TABLE KOOPERATIF ADD IBANNO VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK"),
  };
  if (withIndex) g.push_back(onlyWhen("CREATE INDEX KOOPERATIF_BLGLKODU ON KOOPERATIF (BLGLKODU)", noSiteIndex));
  return g;
}

// The name a text column is rebuilt under before it takes its own name back.
QString rebuildName(const QString& column) { return column.left(26) + QStringLiteral("$YENI"); }

// A column that holds texts but has another type (a number, a date). The
// engine changes no collation with ALTER ... TYPE, so the column is built
// anew in the catalogue's text type with the Turkish collation, the values
// are copied, the old column goes and the new one takes its name and place.
// Indexes over the column are dropped with it and made again. A run cut
// short finishes on the next one: a left-over new column is dropped and
// built again, or takes the name when the old column is already gone.
Step textColumnRepair(const QString& t, const QString& c, const catalogue::Column& col) {
  const QString type = catalogue::columnTypeSql(col);
  const int width = col.width;
  auto wrongType = [t, c](const FileShape& s) {
    const FileShape::Column* it = s.column(t, c);
    return it && it->type != kVarchar && it->type != kChar && it->type != kBlob;
  };
  auto plan = [t, c, type, width, wrongType](const FileShape& s) {
    const QString tmp = rebuildName(c);
    const QString table = quoted(t), old = quoted(c), fresh = quoted(tmp);
    QStringList sql;
    int position = 0;
    if (wrongType(s)) {
      position = s.column(t, c)->position;
      if (s.hasColumn(t, tmp)) sql << QStringLiteral("ALTER TABLE %1 DROP %2").arg(table, fresh);
      sql << QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, fresh, type);
      // Through a wide text first: the engine's text of a number or a date,
      // cut to the column's width.
      sql << QStringLiteral("UPDATE %1 SET %2 = SUBSTRING(CAST(%3 AS VARCHAR(64) CHARACTER SET WIN1254) FROM 1 FOR %4)")
                 .arg(table, fresh, old)
                 .arg(width);
      for (const FileIndex& i : s.indexesOn(t, c))
        if (!i.constraint) sql << QStringLiteral("DROP INDEX %1").arg(quoted(i.name));
      sql << QStringLiteral("ALTER TABLE %1 DROP %2").arg(table, old);
    } else if (!s.hasColumn(t, c) && s.hasColumn(t, tmp)) {
      position = s.column(t, tmp)->position;
    } else {
      return QStringList();
    }
    sql << QStringLiteral("ALTER TABLE %1 ALTER %2 TO %3").arg(table, fresh, old);
    sql << QStringLiteral("ALTER TABLE %1 ALTER %2 POSITION %3").arg(table, old).arg(position + 1);
    return sql;
  };
  auto cleanup = [t, c, wrongType](const FileShape& s, const QStringList& done) {
    QStringList sql;
    if (!wrongType(s)) return sql;
    const QString table = quoted(t);
    // Cut short before the old column went: the new one goes, the old one
    // stays in use as it was.
    const QString added = QStringLiteral("ALTER TABLE %1 ADD %2 ").arg(table, quoted(rebuildName(c)));
    const bool newColumnMade =
        std::any_of(done.begin(), done.end(), [&](const QString& d) { return d.startsWith(added); });
    if (newColumnMade && !done.contains(QStringLiteral("ALTER TABLE %1 DROP %2").arg(table, quoted(c))))
      sql << QStringLiteral("ALTER TABLE %1 DROP %2").arg(table, quoted(rebuildName(c)));
    for (const FileIndex& i : s.indexesOn(t, c))
      if (!i.constraint && done.contains(QStringLiteral("DROP INDEX %1").arg(quoted(i.name)))) sql << i.createSql();
    return sql;
  };
  return {plan, cleanup};
}

// A text column an older file holds narrower than its screens write into
// it, widened in place: the values and the column's collation stay. A
// column the file does not have, or holds in another type, is not touched.
Step widenText(const char* table, const char* column, int width) {
  const QString t = QLatin1String(table), c = QLatin1String(column);
  return onlyWhen(QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE VARCHAR(%3) CHARACTER SET WIN1254")
                      .arg(quoted(t), quoted(c))
                      .arg(width),
                  [t, c, width](const FileShape& s) {
                    const FileShape::Column* it = s.column(t, c);
                    return it && (it->type == kVarchar || it->type == kChar) && it->length < width;
                  });
}

// Older files: amounts in 32-bit FLOAT lose cents; a few numeric or date
// columns hold texts their screens write; staging rows need their owner;
// the flat register's status boxes shared columns with the checklist.
std::vector<Step> repairGroup() {
  std::vector<Step> g;
  for (const auto& table : catalogue::tables()) {
    const QString t = QLatin1String(table.name);
    for (const auto& col : table.columns) {
      const QString c = QLatin1String(col.name);
      if (col.type == catalogue::ColType::Double) {
        g.push_back(onlyWhen(QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3")
                                 .arg(quoted(t), quoted(c), catalogue::columnTypeSql(col)),
                             [t, c](const FileShape& s) {
                               const FileShape::Column* it = s.column(t, c);
                               return it && it->type == kFloat;
                             }));
      } else if (col.type == catalogue::ColType::Varchar && col.width > 0) {
        // Widths of text columns are left as the file has them.
        g.push_back(textColumnRepair(t, c, col));
      }
    }
  }
  // Indexes a flat's ledger run relies on, and the descending ones that
  // serve MAX() over keys and receipt numbers (the next payment key).
  for (const char* tableName : {"BORC", "ODEME", "TAHAKKUK", "BANKAHAREKET", "CEKSENET", "KART"}) {
    const catalogue::Table* table = catalogue::findTable(QLatin1String(tableName));
    for (const auto& index : table->indexes) {
      const QString name = catalogue::effectiveIndexName(*table, index);
      const bool flatKey = name == QLatin1String("KART_SIRA");  // payments and movements joined to their flat
      if (!index.descending && !flatKey && !name.endsWith(QLatin1String("_KARTID")) &&
          !name.endsWith(QLatin1String("_SIRAKOD")))
        continue;
      QStringList cols, plain;
      for (const char* c : index.columns) {
        cols << quoted(QLatin1String(c));
        plain << QLatin1String(c);
      }
      const QString t = QLatin1String(tableName);
      g.push_back(onlyWhen(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                               .arg(index.descending ? QStringLiteral("DESCENDING ") : QString(), quoted(name),
                                    quoted(t), cols.join(QStringLiteral(", "))),
                           [t, name, plain, speedOnly = index.descending](const FileShape& s) {
                             if (!s.tables.contains(t) || s.indexes.contains(name)) return false;
                             // An index that only speeds up MAX() waits for its column;
                             // a ledger index whose column is missing is reported.
                             if (speedOnly)
                               for (const QString& c : plain)
                                 if (!s.hasColumn(t, c)) return false;
                             return true;
                           }));
    }
  }
  for (const char* staging : {"TEMPBORC", "TEMPALACAK", "TEMPSAYAC", "TEMPSMS", "CARIDURUM", "TAHAKKUKAY", "AYLIKBAKIYE"}) {
    QString t = QLatin1String(staging);
    g.push_back(onlyWhen(QStringLiteral("ALTER TABLE %1 ADD OTURUM VARCHAR(40) CHARACTER SET WIN1254 COLLATE PXW_TURK").arg(t),
                         [t](const FileShape& s) { return s.tables.contains(t) && !s.hasColumn(t, "OTURUM"); }));
  }
  // A bank movement names the payment or entry it was written for; a
  // cheque's drawee bank holds the longest bank name the cheque dialog offers.
  g.push_back(addColumn("BANKAHAREKET", "BAG", "ALTER TABLE BANKAHAREKET ADD BAG INTEGER"));
  g.push_back(widenText("CEKSENET", "BANKANO", 80));
  // General incomes and expenses: the bank number and name as the bank
  // register holds them (a cut number puts the movement on no account), the
  // firm's whole name, and the typed invoice number, which the bank
  // reconciliation copies into a movement's receipt number. An invoice
  // number an older file holds as a number is rebuilt as text above.
  for (const char* table : {"BORC", "ODEME"}) {
    g.push_back(widenText(table, "BANKNO", 20));
    g.push_back(widenText(table, "BANKAAD", 80));
  }
  g.push_back(widenText("BORC", "GRUP", 80));
  g.push_back(widenText("BORC", "EVRAKNO", 30));
  // The status boxes' own columns, then the values older files kept in the
  // checklist's columns; the checklist keeps only its own answers.
  for (const StatusColumn& sc : kStatusColumns) {
    const QString column = QLatin1String(sc.column), checklist = QLatin1String(sc.checklist);
    g.push_back(onlyWhen(
        QStringLiteral("ALTER TABLE KART ADD %1 VARCHAR(10) CHARACTER SET WIN1254 COLLATE PXW_TURK").arg(column),
        [column](const FileShape& s) { return s.tables.contains("KART") && !s.hasColumn("KART", column); }));
    g.push_back(onlyWhen(QStringLiteral("UPDATE KART SET %1 = %2, %2 = NULL WHERE %2 IN ('True', 'False')")
                             .arg(column, checklist),
                         [checklist](const FileShape& s) {
                           return s.statusValuesToMove.contains(QStringLiteral("KART.") + checklist);
                         }));
  }
  return g;
}

enum class OnFailure {
  EndGroup,  // the rest of the group waits for the next run
  Throw,     // the list stops with the engine's message
  Continue,  // the next item goes on
};

struct Group {
  std::vector<Step> steps;
  OnFailure onFailure;
};

// Each repair stands alone: one that fails does not hold back the others.
void addRepairs(std::vector<Group>& groups, OnFailure onFailure) {
  groups.push_back({repairGroup(), onFailure});
}

std::vector<Group> listGroups(UpgradeList list) {
  switch (list) {
    case UpgradeList::Login: {
      std::vector<Group> g = {{cariGroup(), OnFailure::EndGroup}, {kooperatifGroup(true), OnFailure::EndGroup}};
      addRepairs(g, OnFailure::Continue);
      return g;
    }
    case UpgradeList::SiteSelection: {
      auto cari = cariGroup();
      cari.insert(cari.begin(), onlyWhen("CREATE INDEX KOOPERATIF_SIRA ON KOOPERATIF (BLGLKODU)", noSiteIndex));
      std::vector<Group> g = {{cari, OnFailure::EndGroup}, {kooperatifGroup(false), OnFailure::Throw}};
      addRepairs(g, OnFailure::Continue);
      return g;
    }
    case UpgradeList::SqlScreen: {
      std::vector<Group> g = {{cariGroup(), OnFailure::Throw}, {kooperatifGroup(true), OnFailure::Throw}};
      addRepairs(g, OnFailure::Throw);
      return g;
    }
  }
  return {};
}

}  // namespace

QStringList pendingUpgrades(db::Connection& connection, db::Transaction& transaction, UpgradeList list) {
  const FileShape shape = FileShape::read(connection, transaction);
  QStringList out;
  for (const Group& g : listGroups(list))
    for (const Step& s : g.steps) out += s.plan(shape);
  return out;
}

QList<UpgradeFailure> runUpgradeList(db::Connection& connection, db::Transaction& transaction, UpgradeList list) {
  transaction.ensureActive();
  const FileShape shape = FileShape::read(connection, transaction);
  QList<UpgradeFailure> failures;
  auto run = [&](const QString& sql) {
    db::Query::exec(connection, transaction, sql);
    transaction.commitRetaining();
  };
  for (const Group& g : listGroups(list)) {
    for (const Step& s : g.steps) {
      const QStringList statements = s.plan(shape);
      if (statements.isEmpty()) continue;
      std::optional<db::DbError> failed;
      QStringList done;
      for (const QString& sql : statements) {
        try {
          run(sql);
          done << sql;
        } catch (const db::DbError& e) {
          failed = e;
          failures << UpgradeFailure{sql, e.message()};
          break;
        }
      }
      if (s.cleanup) {
        for (const QString& sql : s.cleanup(shape, done)) {
          try {
            run(sql);
          } catch (const db::DbError&) {
            // What could not be put back is already there, or waits for the
            // next run of the item.
          }
        }
      }
      if (!failed) continue;
      if (g.onFailure == OnFailure::Throw) throw *failed;
      if (g.onFailure == OnFailure::EndGroup) break;
    }
  }
  return failures;
}

QString upgradeFailuresText(const QList<UpgradeFailure>& failures) {
  QStringList lines;
  lines << QStringLiteral("Veritabanı güncellemesinin şu adımları yapılamadı; dosya bu haliyle açıldı:");
  for (const UpgradeFailure& f : failures) lines << f.statement + QStringLiteral(": ") + f.message;
  return lines.join(u'\n');
}
