#pragma once
// Pieces shared by the HTTP and SMTP clients: one libcurl set-up per process
// and the texts a failed transfer is reported with. The texts are built from
// curl's result codes and the peer's status only, so they never carry what
// was sent (a password included).

#include <QString>

#include <curl/curl.h>

namespace comm::detail {

// Makes sure libcurl's global state is set up (once, whatever thread asks).
void ensureCurl();

// The reason a transfer failed, in Turkish; `peerCode` is the peer's last
// reply code (SMTP), named when it is a refusal (400 and up).
QString transferError(CURLcode code, long peerCode);

// The time-out actually used: a call without one would wait for ever.
int boundedSeconds(int seconds);

}  // namespace comm::detail
