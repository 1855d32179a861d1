/*
 * Runs the editing screen for CARIGRUP: a grid and a small form bound to one dataset, so both show
 * the same current row. nameProblem decides whether that row's name can be stored; the base
 * class's required-fields hook and the beforePost hook set in the constructor both ask it.
 * deleteRefusal counts the CARI and KART rows that hold the name. The checks read through dm's
 * database and its Tr1 transaction, so dm must be ready before they run.
 */
#include "accounting/untcarigrup.h"

#include <QFormLayout>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"

namespace {

// The base class takes its settings as a constructor argument, before any body code here runs, so
// they are put together in a free function.
RegisterScreen::Choices typeChoices() {
  RegisterScreen::Choices c;
  c.table = QStringLiteral("CARIGRUP");
  c.key = QStringLiteral("BLCGKODU");
  c.orderBy = QStringLiteral("BLCGKODU");
  c.newVariant = RegisterScreen::NewVariant::Simple;
  c.saveVariant = RegisterScreen::SaveVariant::Simple;
  c.deleteVariant = RegisterScreen::DeleteVariant::Confirmed;
  c.showPosition = RegisterScreen::ShowPosition::Last;
  c.shortCaptions = true;
  return c;
}

}  // namespace

QString Tfrmcarigrup::emptyNameMessage() { return QStringLiteral("Tip adı boş geçilemez."); }
QString Tfrmcarigrup::nameInUseMessage() { return QStringLiteral("Bu tip adı zaten tanımlı."); }

Tfrmcarigrup::Tfrmcarigrup(QWidget* parent)
    : RegisterScreen(typeChoices(), parent),
      grid_(new ui::DbGrid(table(), body())),
      key_(new ui::DbEdit(body())),
      name_(new ui::DbEdit(body())),
      note_(new ui::DbEdit(body())) {
  setWindowTitle(QStringLiteral("Tip Tanım"));
  grid_->addColumn(QStringLiteral("BLCGKODU"), QStringLiteral("Sıra"));
  grid_->addColumn(QStringLiteral("GRUP_ADI"), QStringLiteral("Tip Tanım"));
  grid_->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));

  auto* pages = new QTabWidget(body());
  auto* page = new QWidget(pages);
  auto* form = new QFormLayout(page);
  // The key is shown but cannot be typed, and without focus the Tab key passes it by.
  key_->setReadOnly(true);
  key_->setFocusPolicy(Qt::NoFocus);
  form->addRow(QStringLiteral("Sıra"), key_);
  form->addRow(QStringLiteral("Adı"), name_);
  form->addRow(QStringLiteral("Açıklama"), note_);
  pages->addTab(page, QStringLiteral("Tip Tanım"));

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages);
  layout->addWidget(grid_, 1);

  key_->bind(table(), QStringLiteral("BLCGKODU"));
  name_->bind(table(), QStringLiteral("GRUP_ADI"));
  note_->bind(table(), QStringLiteral("ACIKLAMA"));

  // A new row passes the save check on its way in (the family's rule); a
  // renamed row is checked here too, whatever posts it.
  auto familyCheck = std::move(table().beforePost);
  // The hook moved out above is called first, so the base class's own checks still run; assigning
  // a new hook without it would drop them. The exception takes the message to whoever asked for
  // the post.
  table().beforePost = [this, familyCheck](db::Dataset& t) {
    if (familyCheck) familyCheck(t);
    if (t.state() != db::Dataset::State::Edit) return;
    const QString problem = nameProblem();
    if (!problem.isEmpty()) throw db::DbError(problem);
  };
}

QString Tfrmcarigrup::requiredFieldsMessage() { return nameProblem(); }

QString Tfrmcarigrup::nameProblem() {
  db::Dataset& t = table();
  // Without a current row there is no name to judge, and the empty result means no objection.
  if (!t.isOpen() || t.currentRow() < 0) return {};
  const QString name = t.text(QStringLiteral("GRUP_ADI"));
  // Trimming serves this test alone: a name of blanks counts as empty, while the query below gets
  // the name as typed.
  if (name.trimmed().isEmpty()) return emptyNameMessage();
  // The same comparison as the unique key's (the column's collation,
  // trailing blanks ignored), among the other types.
  try {
    // A row without a key yet is compared with 0, because in SQL "<> NULL" is never true and the
    // count would then miss every duplicate. If row 3 holds the name, a new row counts 1 and is
    // refused, while row 3 itself counts 0.
    const QVariant key = t.value(QStringLiteral("BLCGKODU"));
    const int others =
        db::Query::scalar(dm->database, dm->Tr1,
                          QStringLiteral("SELECT COUNT(*) FROM CARIGRUP WHERE GRUP_ADI = ? AND BLCGKODU <> ?"),
                          {name, key.isNull() ? QVariant(0.0) : QVariant(key.toDouble())})
            .toInt();
    return others > 0 ? nameInUseMessage() : QString();
  } catch (const db::DbError& e) {
    // A failed lookup is returned as the problem, so a name that could not be checked is not taken
    // as free.
    return e.message();
  }
}

QString Tfrmcarigrup::deleteRefusal() {
  db::Dataset& t = table();
  // A row still being inserted is not stored yet, so dropping it removes no type.
  if (t.currentRow() < 0 || t.state() == db::Dataset::State::Insert) return {};
  const QString name = t.text(QStringLiteral("GRUP_ADI"));
  // A blank name would count firms and flats whose own type is blank, which do not refer to this
  // row.
  if (name.isEmpty()) return {};
  auto count = [&](const QString& sql) { return db::Query::scalar(dm->database, dm->Tr1, sql, {name}).toLongLong(); };
  const qint64 firms = count(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE GRUBU = ?"));
  const qint64 flats = count(QStringLiteral("SELECT COUNT(*) FROM KART WHERE KAYDEDEN = ?"));
  // Zero counts are left out: 3 firms and 2 flats give "3 firma ve 2 daire", 2 flats alone give "2
  // daire". With no parts the empty result lets the deletion go on.
  QStringList parts;
  if (firms > 0) parts << QStringLiteral("%1 firma").arg(firms);
  if (flats > 0) parts << QStringLiteral("%1 daire").arg(flats);
  if (parts.isEmpty()) return {};
  return QStringLiteral("Bu tipi kullanan %1 kaydı var; tip silinemez.").arg(parts.join(QStringLiteral(" ve ")));
}
