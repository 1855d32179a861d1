/*
 * Copies a database by having Firebird's service manager back it up to an intermediate file and
 * restore that file under the target name. copyDatabase() opens one session on the source's server
 * and runs both actions through it, the restore only after the backup's output has been read to
 * its end. File names are sent without the server part, so the machine that runs the service
 * resolves them.
 */
#include "platform/db/services.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/db/fbapi.h"

namespace db {

using namespace Firebird;

namespace {

// Server part of a path ("host:" or "host/port:"), empty for a local file.
QString serverPrefix(const QString& database) {
  if (!isServerPath(database)) return {};
  // The first colon ends the server part: "host/3050:/data/a.fdb" gives "host/3050:".
  int colon = int(database.indexOf(u':'));
  return database.left(colon + 1);
}

QString localPart(const QString& database) {
  QString prefix = serverPrefix(database);
  return database.mid(prefix.size());
}

// Owns one attachment to the service manager, from the constructor to the destructor.
class ServiceSession {
 public:
  explicit ServiceSession(const ConnectParams& p) {
    fb::Status st;
    IXpbBuilder* spb = fb::util()->getXpbBuilder(st.get(), IXpbBuilder::SPB_ATTACH, nullptr, 0);
    st.check();
    QByteArray user = p.user.toUtf8(), pass = p.password.toUtf8();
    spb->insertString(st.get(), isc_spb_user_name, user.constData());
    if (!p.password.isEmpty()) spb->insertString(st.get(), isc_spb_password, pass.constData());
    bool local = !isServerPath(p.database);
    // Restricts a local attachment to the embedded engine, so it does not go through a server.
    if (local) spb->insertString(st.get(), isc_spb_config, "Providers = Engine12");
    st.check();
    QByteArray name = (serverPrefix(p.database) + QStringLiteral("service_mgr")).toLocal8Bit();
    IProvider* provider = fb::master()->getDispatcher();
    service_ = provider->attachServiceManager(st.get(), name.constData(), spb->getBufferLength(st.get()),
                                              spb->getBuffer(st.get()));
    // The builder and provider are given back before check(), so a failed attach does not leak
    // them.
    spb->dispose();
    provider->release();
    st.check();
  }
  ~ServiceSession() {
    if (service_) {
      fb::Status st;
      service_->detach(st.get());
      // A successful detach() has already released the service.
      if (st.failed()) service_->release();
    }
  }

  // Starts one action and reads its output to the end; the engine reports a
  // failed backup or restore as the error of the last query.
  void run(IXpbBuilder* start) {
    fb::Status st;
    service_->start(st.get(), start->getBufferLength(st.get()), start->getBuffer(st.get()));
    st.check();
    const unsigned char items[] = {isc_info_svc_line};
    unsigned char buffer[16384];
    for (;;) {
      // Each query fetches one line of output and waits for it, which keeps run() from returning
      // while the action is still working.
      service_->query(st.get(), 0, nullptr, sizeof items, items, sizeof buffer, buffer);
      st.check();
      const unsigned char* p = buffer;
      if (*p != isc_info_svc_line) break;
      ++p;
      // The length comes low byte first: the bytes 5 and 1 mean 5 + 256 = 261. A length of zero
      // marks the end of the output.
      unsigned len = unsigned(p[0]) | (unsigned(p[1]) << 8);
      if (len == 0) break;
    }
  }

 private:
  IService* service_ = nullptr;
};

}  // namespace

void copyDatabase(const ConnectParams& source, const QString& target) {
  const bool local = !isServerPath(source.database);
  QString targetLocal = localPart(target);
  // File checks are limited to local databases, as a server's files cannot be seen from here.
  if (local && QFileInfo::exists(targetLocal))
    throw DbError(QStringLiteral("Hedef dosya zaten var, üzerine yazılmadı: %1").arg(targetLocal));
  QString backupFile = targetLocal + QStringLiteral(".kopya.fbk");
  if (local) QFile::remove(backupFile);

  fb::Status st;
  ServiceSession session(source);
  QByteArray dbName = localPart(source.database).toLocal8Bit();
  QByteArray bkName = backupFile.toLocal8Bit();
  QByteArray tgName = targetLocal.toLocal8Bit();

  IXpbBuilder* bk = fb::util()->getXpbBuilder(st.get(), IXpbBuilder::SPB_START, nullptr, 0);
  bk->insertTag(st.get(), isc_action_svc_backup);
  bk->insertString(st.get(), isc_spb_dbname, dbName.constData());
  bk->insertString(st.get(), isc_spb_bkp_file, bkName.constData());
  // The verbose lines are the output that run() follows to the end.
  bk->insertTag(st.get(), isc_spb_verbose);
  st.check();
  try {
    session.run(bk);
  } catch (...) {
    bk->dispose();
    // A failed backup may leave a partial file, which is removed before the error goes on to the
    // caller.
    if (local) QFile::remove(backupFile);
    throw;
  }
  bk->dispose();

  IXpbBuilder* rs = fb::util()->getXpbBuilder(st.get(), IXpbBuilder::SPB_START, nullptr, 0);
  rs->insertTag(st.get(), isc_action_svc_restore);
  rs->insertString(st.get(), isc_spb_bkp_file, bkName.constData());
  rs->insertString(st.get(), isc_spb_dbname, tgName.constData());
  // The create option makes the engine refuse an existing target, which also covers server paths,
  // where no check was made above.
  rs->insertInt(st.get(), isc_spb_options, isc_spb_res_create);
  rs->insertTag(st.get(), isc_spb_verbose);
  st.check();
  try {
    session.run(rs);
  } catch (...) {
    rs->dispose();
    if (local) QFile::remove(backupFile);
    throw;
  }
  rs->dispose();
  if (local) QFile::remove(backupFile);
}

}  // namespace db
