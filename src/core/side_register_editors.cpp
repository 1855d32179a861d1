/*
 * Turns a stored time, timestamp or text into what the time field shows, and typed text back into
 * a time.
 */
#include "core/side_register_editors.h"

#include <QDateTime>
#include <QTime>

QString TimeOfDayEdit::format(const QVariant& v) const {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QTime) return v.toTime().toString(QStringLiteral("HH:mm"));
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().time().toString(QStringLiteral("HH:mm"));
  return v.toString();
}

std::optional<QVariant> TimeOfDayEdit::parse(const QString& text, QString* error) const {
  const QString t = text.trimmed();
  // Blank text is accepted and gives a null value.
  if (t.isEmpty()) return QVariant();
  // The first format that fits wins: 9:05, 9:05:30 and 9.05 pass, 25:00 fits none.
  for (const char* f : {"H:mm", "H:mm:ss", "H.mm"}) {
    const QTime time = QTime::fromString(t, QString::fromLatin1(f));
    if (time.isValid()) return QVariant(time);
  }
  *error = QStringLiteral("\"%1\" geçerli bir saat değil").arg(t);
  return std::nullopt;
}
