#include "platform/comm/comm.h"

// Placeholder while the client is written: every call fails cleanly.
namespace comm {
PostResult post(const QString&, const QByteArray&, const QString&, int) { return {false, 0, {}, QStringLiteral("Bağlantı kurulamadı")}; }
QString gatewayUrl(const QString& hostSetting, const QString& path) { return QStringLiteral("http://") + hostSetting + path; }
bool Attachment::fromFile(const QString&, Attachment&, QString*) { return false; }
MailResult sendMail(const SmtpAccount&, const MailMessage&) { return {false, QStringLiteral("Bağlantı kurulamadı")}; }
HandOffResult handOff(const QString&, const HandOffMessage&, int) { return {}; }
void runResponsive(const std::function<void()>& work) { work(); }
}  // namespace comm
