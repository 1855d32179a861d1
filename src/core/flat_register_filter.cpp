#include "core/flat_register_filter.h"

#include <QStringList>

namespace {

class Conditions {
 public:
  QString param(const QVariant& v) {
    values_ << v;
    return QStringLiteral(":P%1").arg(values_.size() - 1);
  }
  void add(const QString& c) { parts_ << c; }
  FlatRegisterFilter result() const { return {parts_.join(QStringLiteral(" AND ")), values_}; }

 private:
  QStringList parts_;
  QVariantList values_;
};

// A plain, case-sensitive substring test of a text expression; the engine
// takes the parameter's type from the expression (a longer typed text is
// widened by the database layer and simply occurs nowhere).
QString containsExactCase(Conditions& c, const QString& expression, const QString& text) {
  return QStringLiteral("POSITION(%1 IN %2) > 0").arg(c.param(text), expression);
}

}  // namespace

FlatRegisterFilter flatRegisterFilter(const QString& status, FlatSearchBox box, const QString& text) {
  const bool byStatus = status == QStringLiteral("NORMAL") || status == QStringLiteral("AYRILDI");
  Conditions c;
  if (byStatus) c.add(QStringLiteral("ISLEM = ") + c.param(status));
  if (text.isEmpty()) return c.result();
  switch (box) {
    case FlatSearchBox::None:
      break;
    case FlatSearchBox::Name:
      // CONTAINING is a case-blind substring test with no wildcards.
      if (byStatus) {
        const QString p1 = c.param(text), p2 = c.param(text);
        c.add(QStringLiteral("(ADI CONTAINING %1 OR SOYADI CONTAINING %2)").arg(p1, p2));
      } else {
        const QString p1 = c.param(text), p2 = c.param(text), p3 = c.param(text);
        c.add(QStringLiteral("(TCKIMLIKNO CONTAINING %1 OR ADI CONTAINING %2 OR SOYADI CONTAINING %3)")
                  .arg(p1, p2, p3));
      }
      break;
    case FlatSearchBox::DoorNumber:
      // The door number is a whole number; it is searched as its text.
      c.add(containsExactCase(c, QStringLiteral("CAST(CARIKODU AS VARCHAR(20))"), text));
      break;
    case FlatSearchBox::Block:
      c.add(containsExactCase(c, QStringLiteral("GRUBU"), text));
      break;
  }
  return c.result();
}
