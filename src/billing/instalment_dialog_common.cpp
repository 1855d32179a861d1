/*
 * Builds the widgets, lists and pickers the distribution dialogs have in common and turns their
 * typed texts into plan values. The list and picker functions query through the global data module
 * dm and show database errors themselves, so callers need no handler for those. Readers of typed
 * input return nothing after a refusal, and the caller must then leave its plan as it was.
 */
#include "billing/instalment_dialog_common.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QStringList>
#include <QToolButton>
#include <climits>
#include <utility>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/choicedialog.h"
#include "platform/ui/services.h"

namespace instalment {

// The range is set before the value because a new QSpinBox allows only 0 to 99 and would clamp
// anything outside that.
QSpinBox* unboundedSpin(int value, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setRange(INT_MIN, INT_MAX);
  s->setValue(value);
  return s;
}

QWidget* withButton(QLineEdit* edit, QToolButton* button, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(edit, 1);
  row->addWidget(button);
  return w;
}

void fillMethodAndCurrency(QComboBox* method, QComboBox* currency) {
  currency->addItems({QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")});
  method->addItems({QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Senet"), QStringLiteral("Banka"),
                    QStringLiteral("Teminat"), QStringLiteral("Kredi Kartı")});
}

void fillFilterLists(QComboBox* group, QComboBox* block, QComboBox* type, QWidget* parent) {
  const std::pair<QComboBox*, const char*> lists[] = {
      {group, "SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"},
      {block, "SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"},
      {type, "SELECT GRUP_ADI FROM CARIGRUP ORDER BY GRUP_ADI"},
  };
  // One handler covers the three lists, so a failure in the second also leaves the third unfilled.
  try {
    for (const auto& [box, sql] : lists) {
      db::Query q(dm->database, dm->Tr1, QString::fromLatin1(sql));
      q.execute();
      // Added after the query has run, so a list whose query fails does not get its empty entry
      // either.
      box->addItem(QString());
      while (q.next()) box->addItem(q.value(0).toString());
      q.close();
    }
  } catch (const db::DbError& e) {
    ui::error(e.message(), parent);
  }
}

// codes and items are filled in step, so the index chosen in the captions also finds the code. The
// database work ends before the list is shown.
bool pickCode(const QString& sql, const QString& title, QLineEdit* into, QWidget* next, QWidget* parent) {
  QStringList codes, items;
  try {
    db::Query q(dm->database, dm->Tr1, sql);
    q.execute();
    while (q.next()) {
      codes << q.value(0).toString();
      items << q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString();
    }
    q.close();
  } catch (const db::DbError& e) {
    ui::error(e.message(), parent);
    return false;
  }
  // The code already in the field is preselected; indexOf gives -1 when it is not among the rows.
  const auto chosen = ui::chooseFromList(title, title, items, int(codes.indexOf(into->text())), parent);
  if (!chosen || *chosen < 0 || *chosen >= codes.size()) return false;
  into->setText(codes.at(*chosen));
  next->setFocus();
  return true;
}

bool pickPaymentKind(QLineEdit* into, QWidget* next, QWidget* parent) {
  return pickCode(QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY TURAD"), QStringLiteral("Ödeme Türü"),
                  into, next, parent);
}

bool pickBank(QLineEdit* into, QWidget* next, QWidget* parent) {
  return pickCode(QStringLiteral("SELECT BANKANO, BANKAAD FROM BANKA ORDER BY BANKANO"), QStringLiteral("Banka"), into,
                  next, parent);
}

// 1250.5 becomes 12505000. Halves go to the even neighbour: 0.03125 gives 312.5 and so 312, while
// 0.09375 gives 937.5 and so 938.
qint64 planAmount(double amount) { return qint64(rtl::roundHalfEven(amount * 10000.0)); }

// Checks the date first and stops at the first text it cannot read, so with both wrong only the
// date is reported. Empty fields are accepted and keep the defaults of TypedPlan.
std::optional<TypedPlan> readTypedPlan(QLineEdit* startDate, QLineEdit* amount, QWidget* parent) {
  TypedPlan plan;
  const QString dateText = startDate->text().trimmed();
  if (!dateText.isEmpty()) {
    const auto parsed = rtl::parseDate(dateText);
    if (!parsed) {
      ui::warning(rtl::parseDateError(dateText), parent);
      startDate->setFocus();
      return std::nullopt;
    }
    plan.start = *parsed;
  }
  const QString amountText = amount->text().trimmed();
  if (!amountText.isEmpty()) {
    const auto parsed = rtl::parseAmount(amountText);
    if (!parsed) {
      ui::warning(rtl::amountError(amountText), parent);
      amount->setFocus();
      return std::nullopt;
    }
    plan.amount = planAmount(*parsed);
  }
  return plan;
}

}  // namespace instalment
