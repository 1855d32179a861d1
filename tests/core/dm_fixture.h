#pragma once
// A throw-away installation for screen tests: an install folder with a new
// master file, the data module on it, scripted desktop services, and a
// second connection that reads only what Tr1 has committed (what another
// desktop would see).

#include <QImage>
#include <memory>

#include "core/database_file.h"
#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_services.h"
#include "testsupport.h"

class DmFixture {
 public:
  DmFixture() {
    Settings s = Settings::load(folder.path());
    createCatalogueFile(paramsOf(s));
    module = std::make_unique<Tdm>(s);
    script = std::make_unique<ui::ScriptedUiServices>();
  }
  ~DmFixture() {
    script.reset();
    module.reset();
  }

  static db::ConnectParams paramsOf(const Settings& s) {
    db::ConnectParams p;
    p.database = s.masterFile();
    p.user = s.adminUser;
    p.password = s.adminPassword;
    return p;
  }

  void exec(const QString& sql, const QVariantList& params = {}) {
    db::Query::exec(module->database, module->Tr1, sql, params);
  }

  // The first column of the first row, as another connection reads it.
  QVariant committed(const QString& sql, const QVariantList& params = {}) {
    db::Connection other;
    other.open(paramsOf(module->settings()));
    db::Transaction t({&other});
    t.start();
    db::Query q(other, t, sql);
    for (int i = 0; i < params.size(); ++i) q.setParam(i, params[i]);
    q.execute();
    QVariant v;
    if (q.next() && !q.isNull(0)) v = q.column(0).type == db::FieldType::BinaryBlob ||
                                           q.column(0).type == db::FieldType::TextBlob
                                       ? QVariant(q.bytes(0))
                                       : q.value(0);
    q.close();
    t.commit();
    return v;
  }
  int committedCount(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
    return committed(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
  }

  testsupport::TempFolder folder;
  std::unique_ptr<Tdm> module;
  std::unique_ptr<ui::ScriptedUiServices> script;
};

inline bool samePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}
