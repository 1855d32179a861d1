// The hand-off of a message to the desktop's mail program (xdg-email and its
// options): the program is started directly, never through a shell, so no
// text of the message is ever read as a command.

#include <QProcess>

#include "platform/comm/comm.h"
#include "platform/comm/comm_internal.h"

namespace comm {

HandOffResult handOff(const QString& command, const HandOffMessage& message, int timeoutSeconds) {
  HandOffResult result;
  QStringList program = QProcess::splitCommand(command.trimmed());
  if (program.isEmpty()) program << QStringLiteral("xdg-email");

  // xdg-email refuses an option with an empty value, so empty texts and
  // addresses are left out rather than passed.
  QStringList arguments = program.mid(1);
  arguments << QStringLiteral("--utf8");
  if (!message.subject.isEmpty()) arguments << QStringLiteral("--subject") << message.subject;
  if (!message.body.isEmpty()) arguments << QStringLiteral("--body") << message.body;
  for (const QString& path : message.attachmentPaths) arguments << QStringLiteral("--attach") << path;
  for (const QString& address : message.to)
    if (!address.trimmed().isEmpty()) arguments << QStringLiteral("--to") << address.trimmed();
  for (const QString& address : message.bcc)
    if (!address.trimmed().isEmpty()) arguments << QStringLiteral("--bcc") << address.trimmed();

  QProcess process;
  process.setProgram(program.first());
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start();
  const int waitMs = detail::boundedSeconds(timeoutSeconds) * 1000;
  if (!process.waitForStarted(waitMs)) {
    result.error = QStringLiteral("Posta programı çalıştırılamadı: %1").arg(program.first());
    return result;
  }
  result.started = true;
  if (!process.waitForFinished(waitMs)) {
    process.kill();
    process.waitForFinished(5000);
    result.error = QStringLiteral("Posta programı %1 saniye içinde bitmedi; durduruldu.").arg(waitMs / 1000);
    return result;
  }
  if (process.exitStatus() != QProcess::NormalExit) {
    result.error = QStringLiteral("Posta programı beklenmedik biçimde sona erdi.");
    return result;
  }
  result.exitCode = process.exitCode();
  if (result.exitCode != 0) {
    const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed().section(QLatin1Char('\n'), 0, 0);
    result.error = said.isEmpty() ? QStringLiteral("Posta programı %1 koduyla sona erdi.").arg(result.exitCode)
                                  : QStringLiteral("Posta programı %1 koduyla sona erdi: %2").arg(result.exitCode).arg(said);
  }
  return result;
}

}  // namespace comm
