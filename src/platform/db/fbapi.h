#pragma once
// Private to the database layer: access to the Firebird OO API and the status
// check that turns an engine failure into a DbError. Nothing above platform/db
// includes this file.

#include <firebird/Interface.h>

#include <QString>

#include "platform/db/error.h"

namespace db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// A status object that a call fills; check() throws DbError when it failed.
class Status {
 public:
  Status();
  ~Status();
  Status(const Status&) = delete;
  Status& operator=(const Status&) = delete;

  Firebird::CheckStatusWrapper* operator&() { return &wrapper_; }
  Firebird::CheckStatusWrapper* get() { return &wrapper_; }
  bool failed() const;
  // Engine error codes of the status vector.
  bool has(ISC_STATUS code) const;
  void check(const QString& statement = {});
  DbError error(const QString& statement = {}) const;
  void clear() { wrapper_.init(); }

 private:
  Firebird::IStatus* status_;
  Firebird::CheckStatusWrapper wrapper_;
};

// Engine's character set id of WIN1254 and of raw bytes.
constexpr unsigned kCharsetWin1254 = 55;
constexpr unsigned kCharsetOctets = 1;

}  // namespace db::fb
