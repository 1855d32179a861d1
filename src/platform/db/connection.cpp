/*
 * Attaches to a Firebird database, detaches from it, creates new database files and runs single
 * statements in their own transaction. buildDpb turns ConnectParams into the parameter block that
 * both attaching and creating pass to the engine, and isServerPath decides whether that block pins
 * the embedded engine. attachment_ is set only after a successful attach, and isOpen rests on it.
 * close first signals the owners of transactions and statements, then detaches. createDatabase is
 * static and leaves nothing attached, so open must follow before the new file can be used.
 */
#include "platform/db/connection.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/db/fbapi.h"
#include "platform/db/textcodec.h"

namespace db {

using namespace Firebird;

bool isServerPath(const QString& database) {
  if (database.startsWith(QLatin1String("\\\\")) || database.startsWith(QLatin1String("inet"), Qt::CaseInsensitive))
    return true;
  // host:path and host/port:path; a single letter before ':' is a drive.
  static const QRegularExpression re(QStringLiteral("^[^/\\\\:]{2,}(/[^:/\\\\]+)?:"));
  // "srv/3050:C:\x.fdb" matches with "srv" as host, while "C:\x.fdb" fails because the host part
  // needs at least two characters.
  return re.match(database).hasMatch();
}

namespace {

IXpbBuilder* buildDpb(fb::Status& st, const ConnectParams& p, bool create, int pageSize) {
  IXpbBuilder* dpb = fb::util()->getXpbBuilder(st.get(), IXpbBuilder::DPB, nullptr, 0);
  st.check();
  QByteArray user = p.user.toUtf8(), pass = p.password.toUtf8(), cs = p.charset.toUtf8();
  // The inserts share one status and are checked together at the end. The byte arrays above are
  // named locals so their pointers stay valid during these calls.
  dpb->insertString(st.get(), isc_dpb_user_name, user.constData());
  if (!p.password.isEmpty()) dpb->insertString(st.get(), isc_dpb_password, pass.constData());
  dpb->insertString(st.get(), isc_dpb_lc_ctype, cs.constData());
  dpb->insertInt(st.get(), isc_dpb_sql_dialect, p.dialect);
  if (!isServerPath(p.database)) dpb->insertString(st.get(), isc_dpb_config, "Providers = Engine12");
  if (create) {
    dpb->insertString(st.get(), isc_dpb_set_db_charset, "WIN1254");
    dpb->insertInt(st.get(), isc_dpb_page_size, pageSize);
  }
  st.check();
  return dpb;
}

}  // namespace

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection() {
  try {
    close();
  } catch (const DbError&) {
    // Nothing more can be done for a connection that goes away with its owner.
  }
}

void Connection::open(const ConnectParams& params) {
  if (isOpen()) close();
  params_ = params;
  fb::Status st;
  IXpbBuilder* dpb = buildDpb(st, params, false, 0);
  QByteArray path = params.database.toLocal8Bit();
  IProvider* provider = fb::master()->getDispatcher();
  IAttachment* att = provider->attachDatabase(st.get(), path.constData(), dpb->getBufferLength(st.get()), dpb->getBuffer(st.get()));
  // The block and the provider are given back before the status is looked at, so a failed attach
  // frees them too.
  dpb->dispose();
  provider->release();
  if (st.failed()) {
    DbError e = st.error();
    throw e;
  }
  attachment_ = att;
}

void Connection::close() {
  if (!attachment_) return;
  // Transactions end before statements go, and attachment_ is still set during both signals, so
  // slots can still work through handle().
  emit endTransactions();
  emit aboutToClose();
  fb::Status st;
  attachment_->detach(st.get());
  if (st.failed()) {
    // A detach that fails (an open transaction left by someone) still must let
    // go of the handle; the engine rolls back what remains.
    st.clear();
    // A successful detach already gives up the interface, so release is called only after a failed
    // one.
    attachment_->release();
  }
  attachment_ = nullptr;
}

void Connection::createDatabase(const ConnectParams& params, int pageSize) {
  if (!isServerPath(params.database) && QFileInfo::exists(params.database))
    throw DbError(QStringLiteral("Veritabanı dosyası zaten var: %1").arg(params.database));
  fb::Status st;
  IXpbBuilder* dpb = buildDpb(st, params, true, pageSize);
  QByteArray path = params.database.toLocal8Bit();
  IProvider* provider = fb::master()->getDispatcher();
  IAttachment* att = provider->createDatabase(st.get(), path.constData(), dpb->getBufferLength(st.get()), dpb->getBuffer(st.get()));
  dpb->dispose();
  provider->release();
  st.check();
  // Creating also attaches, and that attachment is not wanted here.
  att->detach(st.get());
  st.check();
}

void Connection::executeImmediate(const QString& sql) {
  if (!attachment_) throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil"));
  fb::Status st;
  ITransaction* tra = attachment_->startTransaction(st.get(), 0, nullptr);
  st.check(sql);
  QByteArray text = encodeWin1254(sql);
  attachment_->execute(st.get(), tra, text.size(), text.constData(), unsigned(params_.dialect), nullptr, nullptr, nullptr, nullptr);
  if (st.failed()) {
    // The error is copied out first because the rollback reuses the same status and would
    // overwrite it.
    DbError e = st.error(sql);
    st.clear();
    tra->rollback(st.get());
    throw e;
  }
  tra->commit(st.get());
  st.check(sql);
}

}  // namespace db
