#include "platform/db/error.h"

#include <ibase.h>
#include <iberror.h>

#include <vector>

#include "platform/db/fbapi.h"
#include "platform/db/textcodec.h"

namespace db {

DbError::DbError(const QString& message, int sqlCode, long engineCode, const QString& statement)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlCode_(sqlCode),
      engineCode_(engineCode),
      statement_(statement) {}

bool DbError::isLockConflict() const {
  // A row that a waiting statement found deleted by the transaction it
  // waited for comes back with a code of its own only as text.
  return engineCode_ == isc_lock_conflict || engineCode_ == isc_update_conflict ||
         engineCode_ == isc_deadlock || engineCode_ == isc_no_dup || engineCode_ == isc_lock_timeout ||
         (engineCode_ == isc_random && message_.contains(QLatin1String("cannot update erased record")));
}

namespace fb {

Firebird::IMaster* master() {
  static Firebird::IMaster* m = Firebird::fb_get_master_interface();
  return m;
}

Firebird::IUtil* util() { return master()->getUtilInterface(); }

Status::Status() : status_(master()->getStatus()), wrapper_(status_) {}

Status::~Status() { status_->dispose(); }

bool Status::failed() const {
  return (const_cast<Firebird::CheckStatusWrapper&>(wrapper_).getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

bool Status::has(ISC_STATUS code) const {
  const ISC_STATUS* v = const_cast<Firebird::CheckStatusWrapper&>(wrapper_).getErrors();
  while (v && v[0] != isc_arg_end) {
    if (v[0] == isc_arg_gds && v[1] == code) return true;
    v += 2;
  }
  return false;
}

DbError Status::error(const QString& statement) const {
  auto& w = const_cast<Firebird::CheckStatusWrapper&>(wrapper_);
  char buffer[2048] = {};
  util()->formatStatus(buffer, sizeof buffer - 1, &w);
  const ISC_STATUS* v = w.getErrors();
  long engineCode = 0;
  // The first engine code names the failure; a lock conflict comes second
  // under "deadlock" or "update conflict", so look through the vector.
  for (const ISC_STATUS* p = v; p && p[0] != isc_arg_end; p += (p[0] == isc_arg_cstring ? 3 : 2)) {
    if (p[0] == isc_arg_gds) {
      if (engineCode == 0) engineCode = long(p[1]);
      if (p[1] == isc_lock_conflict || p[1] == isc_update_conflict || p[1] == isc_lock_timeout) {
        engineCode = long(p[1]);
        break;
      }
    }
  }
  int sqlCode = int(isc_sqlcode(v));
  QString message = decodeWin1254(buffer, int(strlen(buffer))).trimmed();
  return DbError(message, sqlCode, engineCode, statement);
}

void Status::check(const QString& statement) {
  if (failed()) {
    DbError e = error(statement);
    clear();
    throw e;
  }
}

}  // namespace fb
}  // namespace db
