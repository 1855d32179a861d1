#include "core/schema_upgrade.h"

#include <QHash>
#include <QSet>
#include <functional>

#include "core/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// What a file holds now, read once from the system tables.
struct FileShape {
  struct Column {
    int type = 0;    // RDB$FIELD_TYPE: 8 INTEGER, 10 FLOAT, 27 DOUBLE, 37 VARCHAR, 12 DATE, ...
    int length = 0;  // characters of a text column
  };
  QHash<QString, Column> columns;  // "TABLE.COLUMN"
  QSet<QString> indexes;
  QSet<QString> tables;

  static FileShape read(db::Connection& c, db::Transaction& t) {
    FileShape s;
    db::Query q(c, t,
                "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                "COALESCE(F.RDB$CHARACTER_LENGTH, 0) FROM RDB$RELATION_FIELDS RF "
                "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0");
    q.execute();
    while (q.next()) {
      s.tables.insert(q.value(0).toString());
      s.columns.insert(q.value(0).toString() + u'.' + q.value(1).toString(), {q.value(2).toInt(), q.value(3).toInt()});
    }
    db::Query x(c, t, "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES");
    x.execute();
    while (x.next()) s.indexes.insert(x.value(0).toString());
    return s;
  }
  bool hasColumn(const QString& table, const QString& column) const {
    return columns.contains(table + u'.' + column);
  }
};

constexpr int kFloat = 10, kVarchar = 37;

// One statement and the check that tells whether the file still needs it.
struct Step {
  QString sql;
  std::function<bool(const FileShape&)> needed;
};

Step addColumn(const char* table, const char* column, const char* sql) {
  QString t = QLatin1String(table), c = QLatin1String(column);
  return {QLatin1String(sql), [t, c](const FileShape& s) { return s.tables.contains(t) && !s.hasColumn(t, c); }};
}

std::vector<Step> cariGroup() {
  return {
      addColumn("CARI", "BANKA", "ALTER TABLE CARI ADD BANKA VARCHAR(120) CHARACTER SET WIN1254 COLLATE PXW_TURK"),
      addColumn("CARI", "HESAPNO", "ALTER TABLE CARI ADD HESAPNO VARCHAR(90) CHARACTER SET WIN1254 COLLATE PXW_TURK"),
      addColumn("CARI", "SUBE", "ALTER TABLE CARI ADD SUBE VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK"),
      addColumn("CARI", "IBANNO", "ALTER TABLE CARI ADD IBANNO VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK"),
  };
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
  // One index on BLGLKODU is enough, whatever name an older file gave it.
  auto noSiteIndex = [](const FileShape& s) {
    return !s.indexes.contains("KOOPERATIF_BLGLKODU") && !s.indexes.contains("KOOPERATIF_SIRA") &&
           !s.indexes.contains("KOOPERATIF_KODU");
  };
  if (withIndex) g.push_back({"CREATE INDEX KOOPERATIF_BLGLKODU ON KOOPERATIF (BLGLKODU)", noSiteIndex});
  return g;
}

// Older files: amounts in 32-bit FLOAT lose cents; a few numeric or date
// columns hold texts their screens write; staging rows need their owner.
std::vector<Step> repairGroup() {
  std::vector<Step> g;
  for (const auto& table : catalogue::tables()) {
    const QString t = QLatin1String(table.name);
    for (const auto& col : table.columns) {
      const QString c = QLatin1String(col.name);
      // ALTER ... TYPE takes no collation; a changed text column keeps the file's default one.
      const QString type = col.type == catalogue::ColType::Varchar
                               ? QStringLiteral("VARCHAR(%1) CHARACTER SET WIN1254").arg(col.width)
                               : catalogue::columnTypeSql(col);
      const QString target =
          QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(catalogue::quoted(t), catalogue::quoted(c), type);
      if (col.type == catalogue::ColType::Double) {
        g.push_back({target, [t, c](const FileShape& s) {
                       auto it = s.columns.find(t + u'.' + c);
                       return it != s.columns.end() && it->type == kFloat;
                     }});
      } else if (col.type == catalogue::ColType::Varchar) {
        const int width = col.width;
        g.push_back({target, [t, c, width](const FileShape& s) {
                       auto it = s.columns.find(t + u'.' + c);
                       // A text column of another type; widths are left as the file has them.
                       return it != s.columns.end() && it->type != kVarchar && it->type != 14 /* CHAR */ &&
                              it->type != 261 /* BLOB */ && width > 0;
                     }});
      }
    }
  }
  // Indexes a flat's ledger run relies on.
  for (const char* tableName : {"BORC", "ODEME", "TAHAKKUK"}) {
    const catalogue::Table* table = catalogue::findTable(QLatin1String(tableName));
    for (const auto& index : table->indexes) {
      const QString name = catalogue::effectiveIndexName(*table, index);
      if (!name.endsWith(QLatin1String("_KARTID")) && !name.endsWith(QLatin1String("_SIRAKOD"))) continue;
      QStringList cols;
      for (const char* c : index.columns) cols << catalogue::quoted(QLatin1String(c));
      const QString t = QLatin1String(tableName);
      g.push_back({QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                       .arg(index.descending ? QStringLiteral("DESCENDING ") : QString(), catalogue::quoted(name),
                            catalogue::quoted(t), cols.join(QStringLiteral(", "))),
                   [t, name](const FileShape& s) { return s.tables.contains(t) && !s.indexes.contains(name); }});
    }
  }
  for (const char* staging : {"TEMPBORC", "TEMPALACAK", "TEMPSAYAC", "TEMPSMS"}) {
    QString t = QLatin1String(staging);
    g.push_back({QStringLiteral("ALTER TABLE %1 ADD OTURUM VARCHAR(40) CHARACTER SET WIN1254 COLLATE PXW_TURK").arg(t),
                 [t](const FileShape& s) { return s.tables.contains(t) && !s.hasColumn(t, "OTURUM"); }});
  }
  return g;
}

struct Group {
  std::vector<Step> steps;
  bool reportFailure;
};

// Each repair stands alone: one that fails does not hold back the others.
void addRepairs(std::vector<Group>& groups, bool reportFailure) {
  for (Step& s : repairGroup()) groups.push_back({{std::move(s)}, reportFailure});
}

std::vector<Group> listGroups(UpgradeList list) {
  switch (list) {
    case UpgradeList::Login:
    {
      std::vector<Group> g = {{cariGroup(), false}, {kooperatifGroup(true), false}};
      addRepairs(g, false);
      return g;
    }
    case UpgradeList::SiteSelection: {
      auto cari = cariGroup();
      cari.insert(cari.begin(), {"CREATE INDEX KOOPERATIF_SIRA ON KOOPERATIF (BLGLKODU)", [](const FileShape& s) {
                                   return !s.indexes.contains("KOOPERATIF_SIRA") &&
                                          !s.indexes.contains("KOOPERATIF_BLGLKODU") &&
                                          !s.indexes.contains("KOOPERATIF_KODU");
                                 }});
      std::vector<Group> g = {{cari, false}, {kooperatifGroup(false), true}};
      addRepairs(g, true);
      return g;
    }
    case UpgradeList::SqlScreen:
    {
      std::vector<Group> g = {{cariGroup(), true}, {kooperatifGroup(true), true}};
      addRepairs(g, true);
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
    for (const Step& s : g.steps)
      if (s.needed(shape)) out << s.sql;
  return out;
}

void runUpgradeList(db::Connection& connection, db::Transaction& transaction, UpgradeList list) {
  transaction.ensureActive();
  const FileShape shape = FileShape::read(connection, transaction);
  for (const Group& g : listGroups(list)) {
    for (const Step& s : g.steps) {
      if (!s.needed(shape)) continue;
      try {
        db::Query::exec(connection, transaction, s.sql);
        transaction.commitRetaining();
      } catch (const db::DbError&) {
        if (g.reportFailure) throw;
        break;  // the rest of the group waits for the next run
      }
    }
  }
}
