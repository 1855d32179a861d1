/*
 * Sets curl up, turns its result codes into Turkish sentences, and runs blocking work on a second
 * thread while the caller's event loop keeps turning. The clients call ensureCurl before they
 * create a handle and transferError after a failed transfer. runResponsive is independent of curl
 * and carries an exception from the work back across the thread boundary.
 */
#include "platform/comm/comm.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <mutex>

#include "platform/comm/comm_internal.h"

namespace comm {
namespace detail {

void ensureCurl() {
  // Calls may arrive from several worker threads at once; call_once makes the later ones wait
  // until the set-up has finished.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

int boundedSeconds(int seconds) { return seconds > 0 ? seconds : 60; }

QString transferError(CURLcode code, long peerCode) {
  QString text;
  switch (code) {
    case CURLE_OK:
      return {};
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      text = QStringLiteral("Sunucu adresi geçersiz.");
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      text = QStringLiteral("Sunucunun adı çözülemedi; bağlantı kurulamadı.");
      break;
    case CURLE_COULDNT_CONNECT:
      text = QStringLiteral("Sunucuya bağlantı kurulamadı.");
      break;
    case CURLE_OPERATION_TIMEDOUT:
      text = QStringLiteral("Sunucu zamanında cevap vermedi (zaman aşımı).");
      break;
    case CURLE_GOT_NOTHING:
      text = QStringLiteral("Sunucu cevap vermeden bağlantıyı kapattı.");
      break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
      text = QStringLiteral("Sunucuyla bağlantı yarıda kesildi.");
      break;
    case CURLE_USE_SSL_FAILED:
      text = QStringLiteral("Sunucu şifreli bağlantı (STARTTLS) sunmuyor; giriş yapılmadı, ileti gönderilmedi.");
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
      text = QStringLiteral("Sunucunun sertifikası doğrulanamadı; bağlantı kesildi.");
      break;
    case CURLE_SSL_CACERT_BADFILE:
      text = QStringLiteral("Sertifika dosyası okunamadı.");
      break;
    case CURLE_SSL_CONNECT_ERROR:
      text = QStringLiteral("Sunucuyla şifreli bağlantı kurulamadı.");
      break;
    case CURLE_LOGIN_DENIED:
      text = QStringLiteral("Sunucu kullanıcı adını ya da parolayı kabul etmedi.");
      break;
    case CURLE_AUTH_ERROR:
      text = QStringLiteral("Sunucuda kimlik doğrulanamadı.");
      break;
    case CURLE_TOO_MANY_REDIRECTS:
      text = QStringLiteral("Sunucu başka bir adrese yönlendirdi.");
      break;
    default:
      text = QStringLiteral("Bağlantı hatası: %1.").arg(QString::fromLatin1(curl_easy_strerror(code)));
      break;
  }
  // An SMTP reply of 535 adds "(sunucunun cevabı 535)"; post passes 0, so its texts never get this
  // suffix.
  if (peerCode >= 400) text += QStringLiteral(" (sunucunun cevabı %1)").arg(peerCode);
  return text;
}

}  // namespace detail

void runResponsive(const std::function<void()>& work) {
  if (!QCoreApplication::instance()) {
    work();
    return;
  }
  std::exception_ptr failure;
  QEventLoop loop;
  // The references stay valid because this frame waits for the thread below. An exception leaving
  // the thread function would end the program, so it is stored instead.
  QThread* worker = QThread::create([&work, &failure] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  // Queued: the quit is handled by the loop itself, so a worker that ends
  // before the loop has started still ends it.
  QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  // User events are handled here too, so the calling window's slots can run again before the work
  // has returned.
  loop.exec();
  // The finished signal comes slightly before the thread has really ended, and destroying a
  // running QThread aborts the program.
  worker->wait();
  delete worker;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace comm
