/*
 * Stages SMS recipient lists in TEMPSMS, lets the user tick and edit them in a grid, and sends the
 * ticked ones. A build first reads the flats into memory, then swaps the owner's old rows for the
 * new ones in one unit of work. The grid writes ticks and edits back to the same table, and a send
 * reads its recipients from the table, not from the grid. So an open edit must be posted before a
 * send, and the dataset reopened after rows are replaced or deleted behind it.
 */
#include "accounting/sms_lists.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "core/dmpas.h"
#include "core/filter_builder.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dataeditor.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/services.h"

namespace smslists {

namespace {

// Widths of the TEMPSMS columns the lists fill (texts are cut to them).
constexpr int kShortWidth = 30, kNoticeWidth = 240;

// The tick is stored as text. The insert, the grid's check column and the query for ticked rows
// must use the same spelling, or stored ticks would no longer be found.
const QString kTicked = QStringLiteral("True");
const QString kUnticked = QStringLiteral("False");

// A text shorter than the width comes back whole. A name of 35 characters cut to 30 loses its last
// five.
QVariant cut(const QString& text, int width) { return text.left(width); }

bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

// Ends directly on the amount, so the text a caller appends has to begin with a space.
QString noticeHead(const QString& firstName, const QString& lastName, const QDate& today, double amount) {
  return QStringLiteral("Sayın ") + firstName + QLatin1Char(' ') + lastName + QLatin1Char(' ') + rtl::dateText(today) +
         QStringLiteral(" tarihi itibariyle ") + rtl::formatFloat(QStringLiteral("#,###.##"), amount);
}

// One TEMPSMS row before it is written. The door goes to UYENO, the home mobile to CEPTEL, the
// work mobile to DEGER4, the block to GRUBU and the notice to ACIKLAMA.
struct StagedRow {
  int sira = 0;
  QString door, firstName, lastName, home, work, block, notice;
};

// Commits nothing: the caller's unit of work covers these inserts together with the delete before
// them. One statement is executed again for each row with new parameters.
void insertRows(Tdm& module, const QString& owner, const std::vector<StagedRow>& rows) {
  db::Query insert(module.database, module.Tr1,
                   QStringLiteral("INSERT INTO TEMPSMS (SIRA, SMS, UYENO, AD, SOYAD, CEPTEL, DEGER4, GRUBU, ACIKLAMA, "
                                  "OTURUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const StagedRow& r : rows) {
    // Bound by position, so the order must follow the column list of the INSERT. An empty notice
    // is stored as NULL. The owner is not cut, because the other statements look for it by
    // equality.
    const QVariantList values = {r.sira,
                                 kTicked,
                                 cut(r.door, kShortWidth),
                                 cut(r.firstName, kShortWidth),
                                 cut(r.lastName, kShortWidth),
                                 cut(r.home, kShortWidth),
                                 cut(r.work, kShortWidth),
                                 cut(r.block, kShortWidth),
                                 r.notice.isEmpty() ? QVariant() : cut(r.notice, kNoticeWidth),
                                 owner};
    for (int i = 0; i < values.size(); ++i) insert.setParam(i, values[i]);
    insert.execute();
  }
}

// Leaves the commit to the caller, so that the delete can share a unit of work with the inserts
// that follow.
void deleteOwnRows(Tdm& module, const QString& owner) {
  db::Query::exec(module.database, module.Tr1, QStringLiteral("DELETE FROM TEMPSMS WHERE OTURUM = ?"), {owner});
}

}  // namespace

QString bulkMark() { return QStringLiteral("TOPLUSMS"); }
QString debtorMark() { return QStringLiteral("BORCLUSMS"); }

QString debtNotice(const QString& firstName, const QString& lastName, const QDate& today, double amount) {
  return noticeHead(firstName, lastName, today, amount) +
         QStringLiteral(" TL site aidat borcunuz bulunmaktadır. Bilginize");
}

QString paymentNotice(const QString& firstName, const QString& lastName, const QDate& today, double amount) {
  return noticeHead(firstName, lastName, today, amount) +
         QStringLiteral(" TL site aidat borcunuz ödenmiştir. Teşekkür Ederiz. Saygılarımızla");
}

QString noAccountMessage() {
  return QStringLiteral("Sms hesabı tanımlı değil; hiçbir mesaj gönderilmedi.\r"
                        "Hesabı \"Sms Hesap Tanım\" ekranında tanımlayınız.");
}
QString nothingTickedMessage() {
  return QStringLiteral("Listede gönderilmek üzere işaretli kayıt yok; hiçbir mesaj gönderilmedi.");
}
QString noNumberMessage() {
  return QStringLiteral("Gönderilecek numara listesi boş; hiçbir mesaj gönderilmedi.");
}

// The title is looked up through IBDatabase1, while the lists use the module's other connection,
// database.
QString siteTitle(Tdm& module) {
  return db::Query::scalar(module.IBDatabase1, module.Tr1,
                           QStringLiteral("SELECT UNVANI FROM KOOPERATIF WHERE BLGLKODU = ?"),
                           {module.SiteCode.toDouble()})
      .toString();
}

// One pass over the query fills two results: the selection handed back to the caller and the rows
// to be staged. The table is touched only after the reading has ended.
std::vector<SelectedFlat> buildBulkList(Tdm& module, const QString& owner, const BulkFilter& filter) {
  FilterBuilder f(QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI, EVCEP, ISCEP, GRUBU FROM KART"));
  f.where(QStringLiteral("ISLEM = ?"), {QStringLiteral("NORMAL")});
  // Drops flats with a NULL home mobile as well, since a comparison with NULL is not true.
  f.where(QStringLiteral("EVCEP <> ''"));
  f.like(QStringLiteral("CARIKODU"), filter.door);
  f.like(QStringLiteral("GRUBU"), filter.block);
  // The emptiness test has to come before the percent signs are added. An empty text would turn
  // into "%%", which still rejects flats whose column is NULL.
  if (!filter.group.isEmpty()) f.like(QStringLiteral("OZEL_KODU3"), QLatin1Char('%') + filter.group + QLatin1Char('%'));
  if (!filter.type.isEmpty()) f.like(QStringLiteral("KAYDEDEN"), QLatin1Char('%') + filter.type + QLatin1Char('%'));
  f.orderBy(QStringLiteral("CARIKODU"));

  std::vector<SelectedFlat> selected;
  std::vector<StagedRow> rows;
  db::Query q(module.database, module.Tr1, f.sql());
  f.bind(q);
  q.execute();
  while (q.next()) {
    // Recorded before the check below, so a flat with a missing name can be found in the selection
    // though it gets no row.
    selected.push_back({q.value(0).toLongLong(), q.text(1), q.text(2), q.text(3)});
    if (!filled(q.text(2)) || !filled(q.text(3)) || !filled(q.text(4))) continue;
    // Numbered by what is already listed, so skipped flats leave no gap: if the second of three
    // flats has no last name, the others get 1 and 2.
    rows.push_back({int(rows.size()) + 1, q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), q.text(6), {}});
  }
  q.close();

  db::UnitOfWork unit(module.Tr1);
  // The delete must precede the inserts. Old and new rows carry the same owner, so the other order
  // would remove the new list too.
  deleteOwnRows(module, owner);
  insertRows(module, owner, rows);
  unit.commit();
  return selected;
}

// Reads every flat and looks up its balance with a second statement, executed once per flat that
// has both names and a home mobile. No status or filter narrows the flats.
DebtorCount buildDebtorList(Tdm& module, const QString& owner, const QDate& today) {
  DebtorCount count;
  std::vector<StagedRow> rows;
  db::Query flats(module.database, module.Tr1,
                  QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI, EVCEP, ISCEP, GRUBU FROM KART ORDER BY CARIKODU"));
  db::Query balance(module.database, module.Tr1,
                    QStringLiteral("SELECT FIRST 1 TOPLAM FROM DURUM WHERE KARTID = ? ORDER BY SIRA"));
  flats.execute();
  while (flats.next()) {
    if (!filled(flats.text(2)) || !filled(flats.text(3)) || !filled(flats.text(4))) continue;
    // Counted before the balance is known, so SIRA can have gaps here: if only the first and third
    // examined flats owe enough, their rows get 1 and 3.
    const int place = ++count.examined;
    balance.setParam(0, flats.value(0).toLongLong());
    balance.execute();
    // A flat with no balance row, or with a NULL total, counts as owing 0 and is passed over
    // below. A total of 5.01 makes 501 cents and is listed.
    const double total = balance.next() && !balance.isNull(0) ? balance.value(0).toDouble() : 0.0;
    // Closed before the flat may be skipped, so that the statement can be executed again for the
    // next one.
    balance.close();
    // Money is compared in cents: 5.004 is 5, not above it.
    if (std::llround(total * 100.0) <= 500) continue;
    rows.push_back({place, flats.text(1), flats.text(2), flats.text(3), flats.text(4), flats.text(5), flats.text(6),
                    debtNotice(flats.text(2), flats.text(3), today, total)});
  }
  flats.close();
  count.listed = int(rows.size());

  db::UnitOfWork unit(module.Tr1);
  deleteOwnRows(module, owner);
  insertRows(module, owner, rows);
  unit.commit();
  return count;
}

// Unlike deleteOwnRows() this is a complete unit of work, for a caller that only wants the list
// gone.
void removeRows(Tdm& module, const QString& owner) {
  db::UnitOfWork unit(module.Tr1);
  deleteOwnRows(module, owner);
  unit.commit();
}

// Sees only what has been posted to TEMPSMS, so an edit still open in the grid is missed unless it
// is stored first.
std::vector<sms::Recipient> tickedRecipients(Tdm& module, const QString& owner, Numbers numbers,
                                             const std::optional<QString>& text) {
  std::vector<sms::Recipient> out;
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT UYENO, CEPTEL, DEGER4, ACIKLAMA FROM TEMPSMS WHERE OTURUM = ? AND SMS = ? "
                             "ORDER BY SIRA"));
  q.setParam(0, owner);
  q.setParam(1, kTicked);
  q.execute();
  while (q.next()) {
    sms::Recipient r;
    r.door = q.text(0).trimmed();
    // Added without a test for blank, as both list builds leave out flats without a home mobile.
    r.numbers << q.text(1).trimmed();
    const QString work = q.text(2).trimmed();
    if (numbers == Numbers::HomeAndWork && !work.isEmpty()) r.numbers << work;
    // What counts is whether a text was given, not whether it has content: a given but empty text
    // still replaces the row's own notice.
    r.text = text ? *text : q.text(3).trimmed();
    out.push_back(std::move(r));
  }
  return out;
}

// Runs in a fixed order: account, batch, sending, report. Each way of not starting shows its own
// box and returns nullopt, so a returned report means that sendAll() was run.
std::optional<sms::SendReport> send(QWidget* parent, Tdm& module,
                                    const std::function<Batch(const sms::Account&)>& prepare,
                                    const sms::Progress& progress) {
  std::optional<sms::Account> account;
  Batch batch;
  try {
    account = sms::readAccount(module);
    if (!account) {
      ui::warning(noAccountMessage(), parent);
      return std::nullopt;
    }
    // Called only once the account is known, because the batch may depend on it, as the choice of
    // numbers in sendTicked() does.
    batch = prepare(*account);
  } catch (const db::DbError& e) {
    ui::error(e.message(), parent);
    return std::nullopt;
  }
  if (batch.recipients.empty()) {
    ui::warning(batch.emptyMessage, parent);
    return std::nullopt;
  }
  const sms::SendReport report =
      sms::sendAll(parent, module.settings(), *account, batch.recipients, batch.foldText, ui::today(), progress);
  sms::showReport(parent, report);
  return report;
}

// ---------------------------------------------------------------------------

ListScreen::ListScreen(const QString& mark, const QString& workCaption, QWidget* parent)
    : QDialog(parent),
      mark_(mark),
      rows_(dm->database, dm->Tr1, this),
      grid_(new ui::EditGrid(rows_, this)),
      sender_(new QLineEdit(this)),
      removeAll_(new QPushButton(QStringLiteral("Tüm Üyeleri Sil"), this)),
      close_(new QPushButton(QStringLiteral("Kapat"), this)) {
  // Only describes the query. No row is shown until reopen() supplies POTURUM and opens the
  // dataset.
  rows_.setTable(QStringLiteral("TEMPSMS"), QStringLiteral("OTURUM = :POTURUM"), QStringLiteral("SIRA"));
  // An edited work mobile or text is durable once its row is left.
  rows_.afterPost = [](db::Dataset&) { dm->Tr1.commitRetaining(); };

  sender_->setReadOnly(true);
  // A click on the box goes to tick(), which posts at once, whereas an edited text waits until its
  // row is left.
  grid_->addCheckColumn(QStringLiteral("SMS"), QString(), kTicked, [this](int row, bool checked) { tick(row, checked); });
  grid_->addColumn(QStringLiteral("UYENO"), QStringLiteral("Daire No"));
  grid_->addColumn(QStringLiteral("AD"), QStringLiteral("Adı"));
  grid_->addColumn(QStringLiteral("SOYAD"), QStringLiteral("Soyadı"));
  grid_->addColumn(QStringLiteral("CEPTEL"), QStringLiteral("Cep Tel"));
  grid_->addTextColumn(QStringLiteral("DEGER4"), workCaption);
  grid_->horizontalHeader()->resizeSection(0, 34);
  // In a dialog, Enter can press an auto-default button, which here would delete the list or close
  // the screen.
  for (QPushButton* b : {removeAll_, close_}) b->setAutoDefault(false);

  // removeAll() is virtual, so the click reaches the override of a derived screen.
  connect(removeAll_, &QPushButton::clicked, this, &ListScreen::removeAll);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

QString ListScreen::owner() const { return dm->settings().stagingOwner(mark_); }

// List builds and removeRows() change the table with their own statements, so the dataset has to
// be closed and queried again to show the result.
void ListScreen::reopen() {
  rows_.close();
  rows_.setParam(QStringLiteral("POTURUM"), owner());
  rows_.open();
  rows_.first();
}

// Works in two steps: the open editors hand their text to the dataset, then the row is posted,
// which also commits it through afterPost. With no list open there is nothing to store and the
// answer is true. A failed post is not cancelled here, so the caller must stop when this returns
// false.
bool ListScreen::storeEdits() {
  if (!rows_.isOpen()) return true;
  if (!ui::commitEditors(rows_)) return false;
  try {
    if (rows_.state() == db::Dataset::State::Edit || rows_.state() == db::Dataset::State::Insert) rows_.post();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return false;
  }
  return true;
}

// Stores any open edit first, since moving to the ticked row would leave the row being edited. The
// row is a position from 0 up to rowCount() - 1; others are ignored.
void ListScreen::tick(int row, bool checked) {
  if (!storeEdits() || row < 0 || row >= rows_.rowCount()) return;
  try {
    rows_.moveTo(row);
    rows_.setValue(QStringLiteral("SMS"), checked ? kTicked : kUnticked);
    rows_.post();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    // Gives up the unsaved tick so that the row does not stay in edit. If moveTo() failed, the
    // dataset may still be browsing, with nothing to cancel.
    if (rows_.state() != db::Dataset::State::Browse) rows_.cancel();
  }
}

// The deletion is committed before the reopen, which then shows an empty grid.
void ListScreen::removeAll() {
  try {
    removeRows(*dm, owner());
    reopen();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void ListScreen::fillSender() {
  try {
    sender_->setText(siteTitle(*dm));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// Edits are stored first because the recipients are read from the table. If that fails, nothing is
// sent.
void ListScreen::sendTicked(Numbers numbers, const std::optional<QString>& text, bool homeOnlyForCmfcell) {
  if (!storeEdits()) return;
  send(
      this, *dm,
      [&](const sms::Account& account) {
        // Decided inside the callback because the gateway follows from the account, which send()
        // has only just read. When it applies, a request for HomeAndWork is lowered to Home.
        const bool homeOnly = homeOnlyForCmfcell && sms::gatewayFor(account.origin) == sms::Gateway::Cmfcell;
        Batch b;
        b.recipients = tickedRecipients(*dm, owner(), homeOnly ? Numbers::Home : numbers, text);
        b.foldText = true;
        b.emptyMessage = nothingTickedMessage();
        return b;
      },
      progress);
}

}  // namespace smslists
