/*
 * Holds the steps that screens over staging tables have in common, so that such a screen supplies
 * only its table, owner and commands. A row belongs to its owner through OTURUM and is numbered by
 * SIRA, and the statements run on the data module's database under its transaction Tr1. Functions
 * given a parent widget catch db::DbError and show it there; stageSeries and the fetch inside
 * kindLookup let it pass to whoever runs them.
 */
#include "billing/staging_grid.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/instalment_plan.h"
#include "billing/staged_rows.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/lookupdialog.h"
#include "platform/ui/services.h"

namespace staginggrid {

RegisterScreen::Choices ownRowsChoices(const QString& table, const std::function<QString()>& owner) {
  RegisterScreen::Choices c;
  c.table = table;
  c.key = QStringLiteral("SIRA");
  c.orderBy = QStringLiteral("SIRA");
  c.filterColumn = QStringLiteral("OTURUM");
  // The owner is asked for whenever the filter value is needed, not once here, so whatever the
  // callback captures must live as long as the choices.
  c.filterValue = [owner] { return QVariant(owner()); };
  c.deleteVariant = RegisterScreen::DeleteVariant::Confirmed;
  c.showPosition = RegisterScreen::ShowPosition::First;
  return c;
}

void layOut(QWidget* body, QWidget* grid, std::initializer_list<QPushButton*> commands) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : commands) {
    row->addWidget(b);
    b->setAutoDefault(false);
  }
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(row);
  layout->addWidget(grid, 1);
}

void reload(db::Dataset& rows, QWidget* parent, bool toFirst) {
  try {
    if (rows.isOpen())
      rows.refresh();
    else
      rows.open();
    if (toFirst) rows.first();
  } catch (const db::DbError& e) {
    ui::error(e.message(), parent);
  }
}

void deleteOwnRows(const QString& table, const QString& owner, QWidget* parent) {
  try {
    // An SQL parameter cannot stand for a table name, so the name goes into the text and only the
    // owner is bound.
    db::Query::exec(dm->database, dm->Tr1, QStringLiteral("DELETE FROM %1 WHERE OTURUM = ?").arg(table), {owner});
    // Commits everything pending on Tr1, not just this delete.
    dm->Tr1.commitRetaining();
  } catch (const db::DbError& e) {
    ui::error(e.message(), parent);
  }
}

void stageSeries(Tdm& module, const QString& table, const QStringList& columns, const QVariantList& values) {
  // Read once and counted up below: with 41 as the next key, three instalments take 41, 42 and 43.
  qint64 key = module.NextKey(table, QStringLiteral("SIRA"));
  db::Query insert(module.database, module.Tr1,
                   staging::insertSql(table, QStringList{"SIRA", "ISLEMTAR", "VADETAR"} + columns));
  writeInstalmentSeries(module, module.Tr1, [&](const QDate& date) {
    // The order must match the column list of the insert: key, ISLEMTAR, VADETAR, then one value
    // for each extra column.
    staging::bindAll(insert, QVariantList{key++, date, date} + values);
    insert.execute();
  });
}

bool putInCurrentRow(db::Dataset& rows, const QString& field, const QVariant& value, QWidget* parent) {
  if (!rows.isOpen() || rows.currentRow() < 0) return false;
  try {
    // A row already being edited or inserted keeps its state and its other unsaved values.
    if (rows.state() == db::Dataset::State::Browse) rows.edit();
    rows.setValue(field, value);
  } catch (const db::DbError& e) {
    ui::error(e.message(), parent);
    return false;
  }
  return true;
}

ui::Lookup kindLookup(const QString& codeCaption, const QString& nameCaption, const QString& condition) {
  const QString sql = QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM%1 ORDER BY TURAD, SIRA")
                          .arg(condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
  // The query runs when the pop-up asks for its rows; TURAD serves both as the key handed back and
  // as the first column shown.
  return {QStringLiteral("Ödeme Türü"), {codeCaption, nameCaption}, [sql] {
            QList<ui::LookupRow> rows;
            db::Query q(dm->database, dm->Tr1, sql);
            q.execute();
            while (q.next()) rows.append({q.value(0), {q.text(0), q.text(1)}});
            return rows;
          }};
}

void finishRun(QDialog& screen, db::Dataset& rows, bool done, const QString& error, bool toFirst) {
  if (done) {
    screen.accept();
    return;
  }
  ui::error(error, &screen);
  reload(rows, &screen, toFirst);
}

}  // namespace staginggrid
