// HTTP posts to the SMS gateways: the body leaves byte for byte as given,
// redirects are not followed (an answer elsewhere is not the gateway's), and
// only a 2xx answer counts as accepted.

#include <QUrl>

#include "platform/comm/comm.h"
#include "platform/comm/comm_internal.h"

namespace comm {
namespace {

// Curl calls this for each piece it receives, so the answer grows by appending. Returning fewer
// bytes than were offered would abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* sink) {
  static_cast<QByteArray*>(sink)->append(data, qsizetype(size * count));
  return size * count;
}

bool hasLineBreak(const QString& text) { return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')); }

}  // namespace

QString gatewayUrl(const QString& hostSetting, const QString& path) {
  QString host = hostSetting.trimmed();
  if (host.isEmpty()) return {};
  if (!host.contains(QStringLiteral("://"))) host.prepend(QStringLiteral("http://"));
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  if (path.isEmpty()) return host;
  return path.startsWith(QLatin1Char('/')) ? host + path : host + QLatin1Char('/') + path;
}

PostResult post(const QString& url, const QByteArray& body, const QString& contentType, int timeoutSeconds) {
  PostResult result;
  const QUrl parsed(url, QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  // The empty URL that gatewayUrl returns for an empty setting is refused here, before curl is
  // touched.
  if (url.trimmed().isEmpty() || !parsed.isValid() || parsed.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    result.error = QStringLiteral("Sunucu adresi geçersiz ya da ayarlanmamış.");
    return result;
  }
  // A line break would end the Content-Type header and turn the rest of the text into further
  // header lines.
  if (hasLineBreak(contentType)) {
    result.error = QStringLiteral("İçerik türü geçersiz.");
    return result;
  }

  detail::ensureCurl();
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = QStringLiteral("Bağlantı hazırlanamadı.");
    return result;
  }
  const int seconds = detail::boundedSeconds(timeoutSeconds);
  const QByteArray target = url.toUtf8();
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, ("Content-Type: " + contentType.toUtf8()).constData());
  headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip

  curl_easy_setopt(curl, CURLOPT_URL, target.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(seconds));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(seconds));
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // With an explicit size a body holding zero bytes is sent whole. Curl does not copy the body, so
  // it must stay unchanged until the transfer returns.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.answer);

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  // Must be read before the cleanup frees the handle; it stays 0 when no status line came.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);

  result.status = status;
  // The curl code is judged first, because a transfer that breaks off midway can already have
  // status 200 and part of a body. A 302 arrives as CURLE_OK and fails on the range test instead.
  if (code != CURLE_OK) {
    result.error = detail::transferError(code, 0);
  } else if (status < 200 || status > 299) {
    result.error = QStringLiteral("Sunucu HTTP %1 döndü.").arg(status);
  } else {
    result.ok = true;
  }
  return result;
}

}  // namespace comm
