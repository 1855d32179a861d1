/*
 * Shows one flat's accrual ledger, runs accruals over it and sends the results to print, SMS or
 * e-mail. Three datasets (the flat, its ledger rows and its balance row) share the connection and
 * transaction dm->Tr1 and are filtered by dm->CurrentFlatId, which is read again at each
 * reopening. Showing the window rewrites the running balance, opens the datasets and then starts a
 * single-flat accrual, so merely opening the screen can change the ledger. Button handlers do
 * their database work inside guarded(), which turns known failures into a message, and reopen the
 * datasets after writing. The grid's footer prefers the balance row and falls back to sums over
 * the grid.
 */
#include "billing/Unttahakkuk.h"

#include <QAction>
#include <QColor>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "accounting/untteksms.h"
#include "billing/accrual_printouts.h"
#include "billing/statement_mail.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

namespace {

// An amount column of the ledger: its field, the balance row's field its
// footer shows, the field summed otherwise (see tahakkukFooter), and its tint.
struct AmountColumn {
  const char* field;
  const char* balanceField;
  const char* fallbackSum;
  QRgb tint;
};
// The balance row names two amounts differently from the ledger: the footer under ODENEN reads
// ALACAK and the one under KALAN reads TOPLAM.
constexpr AmountColumn kAmounts[] = {
    {"BORC", "BORC", "BORC", 0xE1F0F0},
    {"ODENEN", "ALACAK", "ODENEN", 0xFFFFE1},
    {"FAIZ", "FAIZ", "FAIZ", 0xFFF1EA},
    // The grid's own summary under "Kalan" (shown only for a flat without a
    // balance row) is the sum of FAIZ, not of KALAN.
    {"KALAN", "TOPLAM", "FAIZ", 0xF4F4F4},
};

// Ignores case and returns a pointer into the constant table, so the result stays valid; nullptr
// means the field is not an amount column.
const AmountColumn* amountColumn(const QString& field) {
  for (const AmountColumn& a : kAmounts)
    if (field.compare(QLatin1String(a.field), Qt::CaseInsensitive) == 0) return &a;
  return nullptr;
}

// The ledger's model: the dataset's cells, amount cells tinted, and a footer
// of "Toplam" and the four amounts (see footerFor).
class LedgerModel : public ui::DatasetModel {
 public:
  LedgerModel(db::Dataset& ledger, db::Dataset& balance, QObject* parent)
      : ui::DatasetModel(ledger, parent), balance_(balance) {
    // The base model is given just the ledger, so a reopened balance row has to announce the
    // footer change itself. The guard avoids building invalid indexes while there is no footer row
    // or no column yet.
    connect(&balance_, &db::Dataset::rowsReset, this, [this] {
      if (footerRow() >= 0 && columnCount() > 0)
        emit dataChanged(index(footerRow(), 0), index(footerRow(), columnCount() - 1));
    });
  }

  // Columns must be added through here: data() looks up the field by column number in fields_, so
  // a column added straight through addColumn would leave the two lists out of step.
  void addLedgerColumn(const char* field, const char* caption, ui::ColumnFormat format = ui::ColumnFormat::Auto) {
    fields_ << QString::fromLatin1(field);
    addColumn(fields_.back(), QString::fromUtf8(caption), format);
  }

  QString footerFor(const QString& field) const {
    const AmountColumn* a = amountColumn(field);
    if (!a) return tahakkukFooter(field, std::nullopt, 0);
    // An absent balance row stays nullopt rather than becoming 0, because tahakkukFooter shows a
    // KALAN balance of 0 but replaces a missing one with the grid sum.
    std::optional<double> balance;
    if (balance_.isOpen() && !balance_.isEmpty()) balance = balance_.number(QString::fromLatin1(a->balanceField));
    return tahakkukFooter(field, balance, sum(QString::fromLatin1(a->fallbackSum)));
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const QString& field = fields_.at(index.column());
    const bool footer = index.row() == footerRow();
    // The footer text is computed on each request and not cached, so it follows both datasets.
    // Other roles of the footer row go on to the base model, and the tint below is for ordinary
    // rows.
    if (footer && role == Qt::DisplayRole) return footerFor(field);
    if (!footer && role == Qt::BackgroundRole)
      if (const AmountColumn* a = amountColumn(field)) return QColor::fromRgb(a->tint);
    return ui::DatasetModel::data(index, role);
  }

 private:
  db::Dataset& balance_;
  QStringList fields_;
};

// Ends an all-flats run the user cancelled; the run rolls back to where it began.
struct RunCancelled {};

}  // namespace

// Picks the text under one column: the label under ODEMETIPI, nothing under other non-amount
// columns, otherwise the balance or the grid sum. With a balance of -50, KALAN shows -50 while
// BORC shows the grid sum, as the other amounts accept just a positive balance. The KALAN and
// ODEMETIPI tests are case-sensitive, unlike amountColumn, so callers pass upper-case names.
QString tahakkukFooter(const QString& field, std::optional<double> balance, double gridSum) {
  if (field == QLatin1String("ODEMETIPI")) return QStringLiteral("Toplam");
  if (!amountColumn(field)) return {};
  const QString shown = QStringLiteral(",#.00");
  // The balance is the flat's balance, credit or none alike; never its interest.
  if (field == QLatin1String("KALAN") && balance) return rtl::formatFloat(shown, *balance);
  // Compares in whole hundredths, so a floating-point remainder does not count as a balance: 0.004
  // gives round(0.4) = 0 and falls through to the grid sum, while 0.006 gives 1 and is shown.
  if (balance && std::round(*balance * 100) > 0) return rtl::formatFloat(shown, *balance);
  return rtl::gridAmount(gridSum);
}

QString Tfrmtahakkuk::caption() { return QStringLiteral("Borç Ödenen Faiz Tahakkuk İşlemi"); }

// Builds the widgets and prepares the three queries but opens none of them; the data arrives in
// FormShow, when the flat is looked up.
Tfrmtahakkuk::Tfrmtahakkuk(QWidget* parent)
    : QDialog(parent),
      ust_(dm->database, dm->Tr1),
      ledger_(dm->database, dm->Tr1),
      balance_(dm->database, dm->Tr1) {
  setWindowTitle(caption());
  setAutoFillBackground(true);
  QPalette yellow = palette();
  yellow.setColor(QPalette::Window, Qt::yellow);
  setPalette(yellow);

  ust_.setTable(QStringLiteral("KART"), QStringLiteral("SIRA = :SIRA"));
  // The sort by date and then kind goes with LedgerOrder::DateKind, which the running-balance
  // rewrites below pass. Change both together, or the running balances will no longer follow the
  // order of the rows on screen.
  ledger_.setTable(QStringLiteral("TAHAKKUK"), QStringLiteral("KARTID = :KARTID"),
                   QStringLiteral("ISLEMTARIHI, ISLEMTUR"));
  balance_.setTable(QStringLiteral("DURUM"), QStringLiteral("KARTID = :KARTID"));

  // Tool bar.
  auto* bar = new QToolBar(this);
  // Collects each action so that command() can find it by its caption, and hands it back so the
  // call can sit inside connect().
  auto addCommand = [this](QAction* a) {
    commands_ << a;
    return a;
  };
  connect(addCommand(bar->addAction(QStringLiteral("Çıkış"))), &QAction::triggered, this,
          &Tfrmtahakkuk::RzButton2Click);
  bar->addSeparator();
  auto* runMenu = new QMenu(this);
  connect(addCommand(runMenu->addAction(QStringLiteral("Tek Tahakkuk Yap"))), &QAction::triggered, this,
          &Tfrmtahakkuk::dxBarButton6Click);
  connect(addCommand(runMenu->addAction(QStringLiteral("Toplu Tahakkuk Yap"))), &QAction::triggered, this,
          &Tfrmtahakkuk::RzButton1Click);
  auto* runButton = new QToolButton(bar);
  runButton->setText(QStringLiteral("Tahakkuk Yap"));
  runButton->setMenu(runMenu);
  // The button has no action of its own, so a click anywhere on it opens the menu.
  runButton->setPopupMode(QToolButton::InstantPopup);
  bar->addWidget(runButton);
  bar->addSeparator();
  connect(addCommand(bar->addAction(QStringLiteral("Temizle"))), &QAction::triggered, this,
          &Tfrmtahakkuk::RzButton3Click);
  bar->addSeparator();
  connect(addCommand(bar->addAction(QStringLiteral("Cari Hesap Ekstresi"))), &QAction::triggered, this,
          &Tfrmtahakkuk::RzButton4Click);
  bar->addSeparator();
  connect(addCommand(bar->addAction(QStringLiteral("Ödeme Planı Ekstresi"))), &QAction::triggered, this,
          &Tfrmtahakkuk::dxBarLargeButton5Click);
  bar->addSeparator();
  connect(addCommand(bar->addAction(QStringLiteral("İhtar İkaz Yazısı"))), &QAction::triggered, this,
          &Tfrmtahakkuk::TBItem8Click);
  bar->addSeparator();
  connect(addCommand(bar->addAction(QStringLiteral("Sms Gönder"))), &QAction::triggered, this,
          &Tfrmtahakkuk::TBItem5Click);
  bar->addSeparator();
  auto* mailMenu = new QMenu(this);
  connect(addCommand(mailMenu->addAction(QStringLiteral("Cari Hesap Ekstresi E Mail Gönder"))), &QAction::triggered,
          this, &Tfrmtahakkuk::asaSs);
  connect(addCommand(mailMenu->addAction(QStringLiteral("İhtar İkaz Yazısı E-Mail Gönder"))), &QAction::triggered,
          this, &Tfrmtahakkuk::IHTARClick);
  connect(addCommand(mailMenu->addAction(QStringLiteral("Ödeme Planı E-Mail Gönder"))), &QAction::triggered, this,
          &Tfrmtahakkuk::dxBarButton5Click);
  auto* mailButton = new QToolButton(bar);
  mailButton->setText(QStringLiteral("E-Mail Gönder"));
  mailButton->setMenu(mailMenu);
  mailButton->setPopupMode(QToolButton::InstantPopup);
  bar->addWidget(mailButton);

  auto* banner = new QLabel(caption(), this);
  QFont big = banner->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.4);
  banner->setFont(big);
  banner->setAlignment(Qt::AlignCenter);

  // Page "Daire Bilgileri": the flat panel (read-only) and the accrual date.
  auto* page = new QWidget(this);
  auto* pageTitle = new QLabel(QStringLiteral("Daire Bilgileri"), page);
  QFont bold = pageTitle->font();
  bold.setBold(true);
  pageTitle->setFont(bold);
  auto* panel = new QGridLayout;
  struct PanelField {
    const char* caption;
    const char* field;
  };
  const PanelField fields[] = {{"Adı", "ADI"},         {"Soyadı", "SOYADI"},  {"Mülk Sahibi", "UNVANI"},
                               {"Blok No", "GRUBU"},   {"Grubu", "OZEL_KODU3"}, {"Ev Tel", "EVTEL"},
                               {"Cep Tel", "EVCEP"},   {"E-Mail", "E_MAIL"}};
  int at = 0;
  for (const PanelField& f : fields) {
    auto* edit = new ui::DbEdit(page);
    edit->setReadOnly(true);
    edit->bind(ust_, QString::fromLatin1(f.field));
    // Two fields share a grid row, each taking a label column and an editor column: field 5 ("Ev
    // Tel") lands in row 2, with its label in column 2 and its editor in column 3.
    panel->addWidget(new QLabel(QString::fromUtf8(f.caption), page), at / 2, (at % 2) * 2);
    panel->addWidget(edit, at / 2, (at % 2) * 2 + 1);
    ++at;
  }
  auto* door = new ui::DbEdit(page);  // the door number, without a label
  door->setReadOnly(true);
  door->bind(ust_, QStringLiteral("CARIKODU"));
  // After the eight fields at is 8, so the door number goes to row 5, leaving row 4 empty as a
  // gap.
  panel->addWidget(door, at / 2 + 1, 1);

  date_ = new ui::DbDateEdit(page);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(new QLabel(QStringLiteral("Tahakkuk Tarihi"), page));
  dateRow->addWidget(date_);
  progress_ = new QLabel(page);
  dateRow->addWidget(progress_, 1);
  auto* note = new QLabel(
      QStringLiteral("Not: Gecikme Cezasını Hesaplamak için Tahakkuk Tarihini girerek ''TAHAKKUK YAP'' butonuna "
                     "tıklayınız."),
      page);
  note->setWordWrap(true);
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->addWidget(pageTitle);
  pageLayout->addLayout(panel);
  pageLayout->addLayout(dateRow);
  pageLayout->addWidget(note);
  emailButton_ = new QPushButton(QStringLiteral("EMAIL"), page);
  ihtarButton_ = new QPushButton(QStringLiteral("IHTAR"), page);
  // Push buttons in a QDialog are auto-default, so without this Enter in the date field could
  // press "EMAIL" and send a mail.
  for (QPushButton* b : {emailButton_, ihtarButton_}) b->setAutoDefault(false);
  connect(emailButton_, &QPushButton::clicked, this, &Tfrmtahakkuk::asaSs);
  connect(ihtarButton_, &QPushButton::clicked, this, &Tfrmtahakkuk::IHTARClick);
  auto* mailRow = new QHBoxLayout;
  mailRow->addStretch(1);
  mailRow->addWidget(emailButton_);
  mailRow->addWidget(ihtarButton_);
  pageLayout->addLayout(mailRow);

  // The ledger grid.
  auto* model = new LedgerModel(ledger_, balance_, this);
  // Kept under the base type; footerText() casts it back, so model_ must go on holding a
  // LedgerModel.
  model_ = model;
  using ui::ColumnFormat;
  model->addLedgerColumn("SIRAKOD", "Sıra");
  model->addLedgerColumn("KARTID", "Kart No");
  model->addLedgerColumn("ISLEMTARIHI", "İşlem Tarihi", ColumnFormat::Date);
  model->addLedgerColumn("ISLEMTUR", "İşlem Türü");
  model->addLedgerColumn("ODEMETURU", "Ödeme Türü");
  model->addLedgerColumn("ODEMEAD", "Ödeme Adı");
  model->addLedgerColumn("ODEMETIPI", "Ödeme Tipi");
  model->addLedgerColumn("BORC", "Borç", ColumnFormat::Amount);
  model->addLedgerColumn("ODENEN", "Ödenen", ColumnFormat::Amount);
  model->addLedgerColumn("FAIZ", "Faiz", ColumnFormat::Amount);
  model->addLedgerColumn("KALAN", "Kalan", ColumnFormat::Amount);
  model->addLedgerColumn("PARABIRIMI", "Birimi");
  for (const AmountColumn& a : kAmounts) model->setFooterSum(QString::fromLatin1(a.field));
  grid_ = new QTableView(this);
  grid_->setModel(model);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->verticalHeader()->hide();
  // These column numbers follow the order of the addLedgerColumn calls: 0 is SIRAKOD, 1 is KARTID
  // and 5 below is ODEMEAD. Inserting a column before them means adjusting the numbers.
  grid_->setColumnHidden(0, true);
  grid_->setColumnHidden(1, true);
  grid_->setColumnWidth(5, 220);  // "Ödeme Adı" is the wide one

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(bar);
  layout->addWidget(banner);
  layout->addWidget(page);
  layout->addWidget(grid_, 1);
  resize(1180, 640);  // every ledger column, "Kalan" and "Birimi" too, without scrolling
}

Tfrmtahakkuk::~Tfrmtahakkuk() = default;

QLineEdit* Tfrmtahakkuk::dateField() const { return date_->lineEdit(); }

QString Tfrmtahakkuk::progressText() const { return progress_->text(); }

// Upper-cases the name because tahakkukFooter compares some fields by case. QString::toUpper
// ignores the locale, so "faiz" becomes "FAIZ" even on a Turkish system, where a locale-aware
// conversion would give a dotted capital.
QString Tfrmtahakkuk::footerText(const QString& field) const {
  return static_cast<const LedgerModel*>(model_)->footerFor(field.toUpper());
}

// Finds an action by its exact caption, those inside the two menus included. The menu buttons
// "Tahakkuk Yap" and "E-Mail Gönder" are not actions, so their captions give nullptr, as an
// unknown one does.
QAction* Tfrmtahakkuk::command(const QString& caption) const {
  for (QAction* a : commands_)
    if (a->text() == caption) return a;
  return nullptr;
}

// Runs f and reports the three expected kinds of failure in a message box. The throw abandons the
// rest of f, so later steps such as a commit or a reopening are skipped, and false tells the
// caller not to continue. Exceptions of other types pass through.
template <typename F>
bool Tfrmtahakkuk::guarded(F&& f) {
  try {
    f();
    return true;
  } catch (const accrual::InputError& e) {
    ui::error(e.message(), this);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  } catch (const report::ReportError& e) {
    ui::error(e.message(), this);
  }
  return false;
}

// The flat's key for the filters; a CurrentFlatId that is no number matches no row.
QVariant Tfrmtahakkuk::flatParam() const {
  const std::optional<qint64> flat = accrual::flatKey(dm->CurrentFlatId);
  return flat ? QVariant(*flat) : QVariant(qint64(-1));
}

// Closes first so that the query runs again with the new key; the rows then belong to the flat
// that is current now, not to the one at the last opening.
void Tfrmtahakkuk::openOnFlat(db::Dataset& ds, const QString& param) {
  ds.close();
  ds.setParam(param, flatParam());
  ds.open();
}

// Reopens the rows and the balance together, as the footer mixes both: a stale balance row would
// show old totals under new rows.
void Tfrmtahakkuk::reopenLedger() {
  openOnFlat(ledger_, QStringLiteral("KARTID"));
  openOnFlat(balance_, QStringLiteral("KARTID"));
}

void Tfrmtahakkuk::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres on the first showing only, so a window the user has moved stays there when it is shown
  // again. It waits for the base handler, since the frame size is taken from the window being
  // shown.
  if (!centred_) {
    centred_ = true;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect r = frameGeometry();
      r.moveCenter(screen->availableGeometry().center());
      move(r.topLeft());
    }
  }
  // Spontaneous events come from the window system, for example on restoring a minimised window.
  // Skipping them keeps such a restore from resetting the date and running the accrual again.
  if (!event->spontaneous()) FormShow();
}

// The order matters: today's date goes in first because the accrual at the end reads it from the
// field, and the running balance is rewritten before the ledger opens so that the grid loads the
// new values.
void Tfrmtahakkuk::FormShow() {
  date_->lineEdit()->setText(rtl::dateText(ui::today()));
  const bool opened = guarded([this] {
    if (const std::optional<qint64> flat = accrual::flatKey(dm->CurrentFlatId))
      accrual::rewriteRunningBalance(dm->database, dm->Tr1, *flat, accrual::LedgerOrder::DateKind);
    openOnFlat(ledger_, QStringLiteral("KARTID"));
    openOnFlat(ust_, QStringLiteral("SIRA"));
    openOnFlat(balance_, QStringLiteral("KARTID"));
  });
  // Starts the single-flat accrual only if everything opened; after a failure the user has already
  // seen one message, and a run would work on a screen without data.
  if (opened) dxBarButton6Click();
}

// Passes the date as typed text, so the run has to interpret it; an InputError reaches the user
// through guarded(). In that case the ledger is not reopened and the grid keeps the rows it had.
void Tfrmtahakkuk::dxBarButton6Click() {
  guarded([this] {
    accrual::singleFlatRun(accrual::siteTarget(*dm, ui::today()), build_, dm->CurrentFlatId, date_->lineEdit()->text());
    reopenLedger();
  });
}

void Tfrmtahakkuk::RzButton1Click() {
  guarded([this] {
    std::unique_ptr<ui::Progress> bar;
    progress_->clear();
    // Called by the run with its progress. The bar is created at the first call, so a run that
    // fails before reaching a flat never opens one.
    const auto step = [this, &bar](int done, int total) {
      progress_->setText(QStringLiteral("Daire %1 / %2").arg(done).arg(total));
      if (!bar) bar = ui::services().progress(this, QStringLiteral("Toplu Tahakkuk Yapılıyor"));
      // Integer percentage: 3 of 8 gives 37. A total of 0 counts as 100 and avoids dividing by
      // zero. A false answer from the bar is the cancel request, and the exception is what carries
      // it out through allFlatsRun.
      if (!bar->step(total > 0 ? done * 100 / total : 100)) throw RunCancelled{};
    };
    try {
      accrual::allFlatsRun(accrual::siteTarget(*dm, ui::today()), build_, dm->CurrentFlatId,
                           date_->lineEdit()->text(), step);
    } catch (const RunCancelled&) {
      // rolled back by the run: the ledger is as it was
    }
    // Takes the bar away before the ledger is read again; otherwise it would last until the end of
    // the lambda. The "Daire" text beside the date stays until the next all-flats run clears it.
    bar.reset();
    reopenLedger();
  });
}

// No flat key is passed to clearLedger, so the call itself does not limit the clearing to the
// current flat. If it throws, the commit is skipped.
void Tfrmtahakkuk::RzButton3Click() {
  guarded([this] {
    accrual::clearLedger(dm->database, dm->Tr1);
    dm->Tr1.commitRetaining();  // a delete is durable at once
    reopenLedger();
  });
}

void Tfrmtahakkuk::RzButton2Click() { close(); }

// With an empty CurrentFlatId the balance keeps its present row. A non-empty value that is no
// number does reopen it, on a key of -1, and so empties it.
void Tfrmtahakkuk::refilterBalance() {
  if (!dm->CurrentFlatId.isEmpty()) openOnFlat(balance_, QStringLiteral("KARTID"));
}

// Rewrites, commits and then reloads the grid. The commit runs even without a valid flat number
// and covers whatever else is pending on Tr1, not just the balances written here.
void Tfrmtahakkuk::writeRunningBalance() {
  if (const std::optional<qint64> flat = accrual::flatKey(dm->CurrentFlatId))
    accrual::rewriteRunningBalance(dm->database, dm->Tr1, *flat, accrual::LedgerOrder::DateKind);
  dm->Tr1.commitRetaining();  // what the printout shows is what is stored
  openOnFlat(ledger_, QStringLiteral("KARTID"));
}

// Takes the printout's data through dm and not from the grid, so callers must bring the stored
// rows up to date first. Without a valid flat number it asks for flat -1. If no preview is
// returned, preview_ keeps its earlier value.
void Tfrmtahakkuk::preview(accrualprintouts::AccrualPrintout printout, bool askPrinter) {
  const qint64 flat = flatParam().toLongLong();
  report::ReportData data = accrualprintouts::data(*dm, printout, flat);
  data.setPrintDate(ui::today());
  const report::Document document = report::render(accrualprintouts::definition(printout), data);
  report::PreviewOptions options;
  options.modal = false;
  options.askPrinter = askPrinter;
  // The screen stays usable while the preview is open.
  if (report::PreviewDialog* shown = report::showPreview(document, this, options)) preview_ = shown;
}

void Tfrmtahakkuk::RzButton4Click() {
  guarded([this] {
    refilterBalance();
    writeRunningBalance();
    preview(accrualprintouts::AccrualPrintout::Statement, true);
  });
}

void Tfrmtahakkuk::TBItem8Click() {
  guarded([this] {
    refilterBalance();
    writeRunningBalance();
    // Printed from the preview straight to the default printer.
    preview(accrualprintouts::AccrualPrintout::WarningLetter, false);
  });
}

// Unlike the statement and the warning letter, the payment plan does not rewrite the running
// balance, so this button commits nothing.
void Tfrmtahakkuk::dxBarLargeButton5Click() {
  guarded([this] {
    refilterBalance();
    preview(accrualprintouts::AccrualPrintout::PaymentPlan, true);
  });
}

// Hands the recipient and the amounts to the SMS screen through fields of dm, which must be filled
// before that screen is constructed. The flat is read again rather than taken from the panel.
void Tfrmtahakkuk::TBItem5Click() {
  const bool read = guarded([this] {
    refilterBalance();
    // The whole recipient is this flat's: no number or name another screen
    // left in the hand-over fields goes with the notice.
    openOnFlat(ust_, QStringLiteral("SIRA"));
    const bool known = ust_.isOpen() && !ust_.isEmpty();
    dm->FlatMobile = known ? ust_.text(QStringLiteral("EVCEP")) : QString();
    dm->FlatWorkMobile = known ? ust_.text(QStringLiteral("ISCEP")) : QString();
    dm->FlatFirstName = known ? ust_.text(QStringLiteral("ADI")) : QString();
    dm->FlatLastName = known ? ust_.text(QStringLiteral("SOYADI")) : QString();
    dm->SmsPaidAmount = 0;
    // The debt is the TOPLAM of the balance row, the same figure as the footer under KALAN; a flat
    // without that row sends 0, not the grid sum.
    dm->SmsDebtAmount = balance_.isOpen() && !balance_.isEmpty() ? balance_.number(QStringLiteral("TOPLAM")) : 0.0;
  });
  // A failure may have left the hand-over fields half filled, mixing this flat with an earlier
  // one, so the SMS screen is not opened.
  if (!read) return;
  Tfrmteksms screen(this);
  ui::runModal(screen);
}

// Shared path of the three mail commands: empty the mail folder, render the printout, send it. The
// folder is cleared before the flat is checked, so that happens even when nothing is sent. The
// running balance is not rewritten or committed here, as it is for the printed statement and
// warning letter.
void Tfrmtahakkuk::mail(statementmail::MailKind kind, accrualprintouts::AccrualPrintout printout) {
  guarded([&] {
    statementmail::ClearMailFolder(dm->settings());
    // Without a flat number there is nobody to send to.
    const std::optional<qint64> flat = accrual::flatKey(dm->CurrentFlatId);
    if (!flat) return;
    if (kind == statementmail::MailKind::WarningLetter) reopenLedger();
    report::ReportData data = accrualprintouts::data(*dm, printout, *flat);
    data.setPrintDate(ui::today());
    const report::Document document = report::render(accrualprintouts::definition(printout), data);
    statementmail::sendPrintout(this, *dm, kind, document, *flat);
  });
}

// The mail kind and the printout are separate arguments and mail() does not check that they match,
// so each of these three handlers must pass a proper pair.
void Tfrmtahakkuk::asaSs() { mail(statementmail::MailKind::Statement, accrualprintouts::AccrualPrintout::Statement); }

void Tfrmtahakkuk::IHTARClick() {
  mail(statementmail::MailKind::WarningLetter, accrualprintouts::AccrualPrintout::WarningLetter);
}

void Tfrmtahakkuk::dxBarButton5Click() {
  mail(statementmail::MailKind::PaymentPlan, accrualprintouts::AccrualPrintout::PaymentPlan);
}
