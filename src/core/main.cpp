/*
 * Builds the main window from the command table and carries out what the user picks there. The
 * constructor makes one action per table row; buildMenus and buildPanes then hang these same
 * actions into the menu bar and the two panes. A triggered action goes through run, which chooses
 * by the command's kind what to do. The first showing queues FormShow, which runs the login and
 * then showSite. The chosen site and flat are passed between this window and the screens through
 * the data module dm, which must exist before the window is constructed.
 */
#include "core/main.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/bank_reconciliation.h"
#include "core/dmpas.h"
#include "core/startup.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/picture.h"
#include "platform/ui/services.h"

#include "core/LogoPas.h"
#include "core/untkartarama.h"

namespace {

const QString kSiteCaption = QStringLiteral("Tavlora Site Apartman Yönetim Programı - ");
const QString kFlatCount = QStringLiteral("Daire Kayıt Sayısı : ");

// The heading: light text on the black strip. Style sheets rather than
// palettes: under the program's application style sheet (the editors'
// look) a parent's palette does not reach the labels, which then draw in
// the default dark text colour.
const QString kHeadingSheet = QStringLiteral(
    "QWidget#heading { background-color: black; }"
    "QLabel { color: white; background: transparent; }"
    "QLabel#siteLabel { color: #FFD25B; }");

// The navigation panes in the blues of an Office 2003 navigation bar: pale
// pages with dark entries, group headers as bold bars with a gradient (the
// open group's in orange), so that both read beside the window's black.
const QString kPaneSheet = QStringLiteral(
    "QToolBox { background-color: #D5E4F9; }"
    "QToolBox::tab { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #F2F7FF, stop:1 #A9C6F1);"
    " color: #0A246A; font-weight: bold; border: 1px solid #6F93CF; border-radius: 2px; padding: 2px 6px; }"
    "QToolBox::tab:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFF4D0, stop:1 #FFC662);"
    " color: #0A246A; }"
    "QWidget#paneGroup { background-color: #D5E4F9; }"
    "QToolButton { color: #0A246A; background: transparent; border: 1px solid transparent; padding: 3px 6px; }"
    "QToolButton:hover { background-color: #FFE9A8; border-color: #C59A3A; }"
    "QToolButton:pressed { background-color: #FFC662; }"
    "QToolButton:disabled { color: #5F6B80; }");

// Room beside the longest entry of a pane: the page's scroll bar, when a
// group is taller than the pane, and the pane's own frame.
int paneRoom(const QWidget& pane) { return pane.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4; }

}  // namespace

Tfrmmain::Tfrmmain(QWidget* parent)
    : QMainWindow(parent), IBkoop(dm->IBDatabase1, dm->Tr1), IBkart(dm->database, dm->Tr1) {
  setWindowTitle(programTitle());
  IBkoop.setTable(QStringLiteral("KOOPERATIF"));
  // The key stays a parameter; openFlatScreen fills it and opens the dataset for each flat picked.
  IBkart.setTable(QStringLiteral("KART"), QStringLiteral("SIRA = :SIRA"));

  loginRunner = [this] {
    TLogo logo(this);
    ui::runModal(logo);
  };
  documentOpener = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };

  const auto& table = mainCommands();
  actions_.reserve(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    auto* a = new QAction(table[i].caption, this);
    // Asked once only, which is enough because the answer depends on nothing but the constant
    // table.
    a->setEnabled(table[i].available());
    // The index i is the same in actions_ and mainCommands(); commandOf relies on that pairing
    // too.
    connect(a, &QAction::triggered, this, [this, i] { run(mainCommands()[i]); });
    actions_.push_back(a);
  }

  auto* centre = new QWidget(this);
  centre->setAutoFillBackground(true);
  QPalette black = centre->palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::WindowText, Qt::white);
  centre->setPalette(black);
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(buildHeading());
  auto* row = new QHBoxLayout;
  left_ = new QToolBox(centre);
  right_ = new QToolBox(centre);
  picture_ = new QLabel(centre);
  picture_->setScaledContents(true);  // the site's picture is stretched over the centre
  // Without the Ignored policy the picture's own size would enter the layout, and a large one
  // would push the window wider.
  picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  picture_->setMinimumSize(1, 1);
  row->addWidget(left_);
  row->addWidget(picture_, 1);
  row->addWidget(right_);
  column->addLayout(row, 1);
  setCentralWidget(centre);

  // Both builders hang up the actions made above, and buildPanes also fills left_ and right_, so
  // they have to come after these exist.
  buildMenus();
  buildPanes();

  // The maker's name, two panels for the maker's contact texts, an empty
  // panel, and the version until the flat count replaces it.
  const QStringList texts{QStringLiteral("Tavlora Yazılım"), QString(), QString(), QString(),
                          QStringLiteral("Versiyon 8.00")};
  for (int i = 0; i < texts.size(); ++i) {
    auto* panel = new QLabel(texts[i], this);
    // Index 4 is the panel showSite writes the flat count into; adding or moving texts means
    // changing the index there as well.
    if (i == 4) {
      panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      statusBar()->addPermanentWidget(panel, 1);
    } else {
      statusBar()->addWidget(panel, 1);
    }
    panels_.push_back(panel);
  }

  try {
    dm->Tr1.commitRetaining();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

Tfrmmain::~Tfrmmain() = default;

QWidget* Tfrmmain::buildHeading() {
  auto* strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("heading"));
  strip->setAttribute(Qt::WA_StyledBackground);
  strip->setStyleSheet(kHeadingSheet);
  auto* h = new QHBoxLayout(strip);
  auto* icon = new QLabel(strip);
  icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  title_ = new QLabel(programTitle(), strip);
  site_ = new QLabel(strip);
  site_->setObjectName(QStringLiteral("siteLabel"));
  QFont f = title_->font();
  f.setBold(true);
  // Scaled from the desktop's own font: 10 points become 13.
  f.setPointSizeF(f.pointSizeF() * 1.3);
  title_->setFont(f);
  site_->setFont(f);
  h->addWidget(icon);
  h->addWidget(title_);
  h->addWidget(site_);
  h->addStretch(1);
  return strip;
}

void Tfrmmain::buildMenus() {
  menuBar()->setObjectName(QStringLiteral("Ana Menü"));
  menuBar()->setAccessibleName(QStringLiteral("Ana Menü"));
  // Keyed by the whole path rather than the last level, so equal names under different parents
  // stay separate menus.
  QMap<QString, QMenu*> menus;  // by path
  const auto& table = mainCommands();
  for (size_t i = 0; i < table.size(); ++i) {
    const MainCommand& c = table[i];
    if (!c.inMenu) continue;
    // An empty path puts the action on the menu bar itself, as with "Çıkış".
    if (c.menu.isEmpty()) {
      menuBar()->addAction(actions_[i]);
      continue;
    }
    QMenu* parent = nullptr;
    QString path;
    // For "Raporlar {Dökümler}|Sayaç Listesi" the first round finds or makes the top menu, the
    // second the submenu under it, and the action goes into the submenu.
    for (const QString& level : c.menu.split(u'|')) {
      path = path.isEmpty() ? level : path + u'|' + level;
      // A new path yields a null entry; m refers to that entry, so the menu made next is stored
      // for later rows.
      QMenu*& m = menus[path];
      if (!m) m = parent ? parent->addMenu(level) : menuBar()->addMenu(level);
      parent = m;
    }
    parent->addAction(actions_[i]);
  }
}

// Gives each pane the rows assigned to it, one tool box page per group, and then fixes the pane's
// width. A pane button shares its action with the menu entry, so caption and enabled state agree.
void Tfrmmain::buildPanes() {
  const auto& table = mainCommands();
  for (QToolBox* box : {left_, right_}) {
    box->setStyleSheet(kPaneSheet);
    const Pane pane = box == left_ ? Pane::Left : Pane::Right;
    std::vector<size_t> rows;
    for (size_t i = 0; i < table.size(); ++i)
      if (table[i].pane == pane) rows.push_back(i);
    // Stable, so rows with the same paneOrder keep the order of the table.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](size_t a, size_t b) { return table[a].paneOrder < table[b].paneOrder; });
    // A group's page is made when its first row comes up, so the sorted rows also decide the order
    // of the pages.
    QMap<QString, QVBoxLayout*> groups;
    for (size_t i : rows) {
      QVBoxLayout*& group = groups[table[i].paneGroup];
      if (!group) {
        auto* page = new QWidget(box);
        page->setObjectName(QStringLiteral("paneGroup"));
        group = new QVBoxLayout(page);
        group->setSpacing(1);
        // This stretch stays the last item of the page and pushes the entries to the top.
        group->addStretch(1);
        box->addItem(page, table[i].paneGroup);
      }
      // The box is only the first parent; inserting the button into the group's layout moves it to
      // the page.
      auto* button = new QToolButton(box);
      button->setDefaultAction(actions_[i]);
      button->setToolButtonStyle(Qt::ToolButtonTextOnly);
      button->setAutoRaise(true);
      button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      // count() - 1 is the place of the stretch: the first button goes in at 0, the second at 1,
      // each below the one before.
      group->insertWidget(group->count() - 1, button);
    }
    // One width for the pane whatever group is open: that of its widest
    // group or header, so that no entry is cut and the picture beside it
    // does not jump when another group opens.
    box->ensurePolished();
    int width = 0;
    for (int g = 0; g < box->count(); ++g) {
      box->widget(g)->ensurePolished();
      width = std::max(width, box->widget(g)->sizeHint().width());
    }
    // The entries now belong to their pages, so the buttons found directly under the tool box are
    // its group headers.
    for (QAbstractButton* header : box->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
      width = std::max(width, header->sizeHint().width());
    box->setFixedWidth(width + paneRoom(*box));
  }
}

// Turns an action back into its table row by its position in actions_; an action that is not in
// there gives null.
const MainCommand* Tfrmmain::commandOf(const QAction* action) const {
  const auto it = std::find(actions_.begin(), actions_.end(), action);
  return it == actions_.end() ? nullptr : &mainCommands()[size_t(it - actions_.begin())];
}

void Tfrmmain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Show events come again after hiding or minimising; only the first may start the login.
  if (shown_) return;
  shown_ = true;
  // After the window is on the screen, as the login window opens over it.
  QMetaObject::invokeMethod(this, &Tfrmmain::FormShow, Qt::QueuedConnection);
}

void Tfrmmain::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // Sent only when the close was accepted, so a refused close does not announce the end.
  if (event->isAccepted()) emit closed();
}

void Tfrmmain::FormShow() {
  if (started_) return;
  // Set before the login runs, so a second call arriving while the login window is open returns at
  // once.
  started_ = true;
  if (loginRunner) loginRunner();
  if (dm->SiteCode.isEmpty()) {
    close();
    return;
  }
  showSite(true);
}

void Tfrmmain::showSite(bool atStart) {
  try {
    const double code = dm->SiteCode.toDouble();
    // The window's own dataset and the data module's shared one are narrowed together, so both
    // stand on the same site.
    for (db::Dataset* ds : {&IBkoop, &dm->IBKOOP}) {
      ds->close();
      ds->setTable(QStringLiteral("KOOPERATIF"), QStringLiteral("BLGLKODU = :KOD"));
      ds->setParam(QStringLiteral("KOD"), code);
      ds->open();
    }
    // A code without a row is no error: title and picture become empty, and the flats are still
    // counted.
    const QString title = IBkoop.isEmpty() ? QString() : IBkoop.text(QStringLiteral("UNVANI"));
    if (atStart) {
      setWindowTitle(programTitle());
      title_->setText(programTitle());
    } else {
      setWindowTitle(kSiteCaption + title);
    }
    site_->setText(QStringLiteral(" - ") + title);
    const QImage image = IBkoop.isEmpty() ? QImage() : ui::decodePicture(IBkoop.bytes(QStringLiteral("RESIM")));
    if (image.isNull())
      picture_->clear();
    else
      picture_->setPixmap(QPixmap::fromImage(image));
    // Renewed after every change of site, so it always counts the working file.
    const QVariant count = db::Query::scalar(dm->database, dm->Tr1, QStringLiteral("SELECT COUNT(*) SAYI FROM KART"));
    panels_[4]->setText(kFlatCount + QString::number(count.toLongLong()));
  } catch (const db::DbError& e) {
    // An error stops the refresh where it occurred: labels set before it stay, the later ones keep
    // their former content.
    ui::error(e.message(), this);
  }
}

void Tfrmmain::run(const MainCommand& c) {
  // Checked again although the action is disabled, because run can also be called directly, as
  // S1Click does.
  if (!c.available()) return;
  try {
    switch (c.kind) {
      case CommandKind::Screen:
        openScreen(c);
        break;
      case CommandKind::FlatScreen:
        openFlatScreen(c);
        break;
      case CommandKind::SiteSelection:
        openScreen(c);
        // Done after the selection closes however it ended; with an unchanged code the same site
        // is simply read again.
        showSite(false);
        break;
      case CommandKind::Document:
        openDocument(c.document);
        break;
      case CommandKind::BankReconciliation:
        dxBarButton139Click();
        break;
      case CommandKind::Exit:
        close();
        break;
    }
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmmain::openScreen(const MainCommand& c) {
  // The working fields must be set before the factory runs, so that the screen finds them from its
  // constructor on.
  if (c.writes) c.writes(*dm);
  // Owned here, so a screen that is not kept is destroyed on return, also when an exception leaves
  // runModal.
  std::unique_ptr<QDialog> screen(c.screen(this));
  if (c.centred) ui::centreOnDesktop(*screen);
  ui::runModal(*screen);
  if (c.kept) {
    screen->hide();
    screen.release();  // stays, hidden, a child of the main window until the program ends
  }
}

void Tfrmmain::openFlatScreen(const MainCommand& c) {
  const int flat = PickFlat(0);
  // No flat picked: nothing has been written yet, so the data module keeps its previous flat.
  if (flat <= 0) return;
  IBkart.close();
  IBkart.setParam(QStringLiteral("SIRA"), flat);
  IBkart.open();
  // The row is looked up before the fields below are written, so a key without a row leaves them
  // unchanged.
  if (IBkart.isEmpty()) return;
  dm->FlatFirstName = IBkart.text(QStringLiteral("ADI"));
  dm->FlatLastName = IBkart.text(QStringLiteral("SOYADI"));
  dm->CurrentFlatId = QString::number(flat);
  IBkart.close();
  openScreen(c);
}

// Goes through the table and run rather than opening the screen itself, so the site display is
// refreshed as from the menu.
void Tfrmmain::S1Click() {
  for (const MainCommand& c : mainCommands())
    if (c.kind == CommandKind::SiteSelection) run(c);
}

void Tfrmmain::dxBarButton139Click() {
  const auto code = ui::inputBox(QStringLiteral("Banka Eşitleme"),
                                 QStringLiteral("Banka Eşitleme İşlemi için şifreyi Giriniz:"), QString(), this);
  // A cancelled box and a differing code both end here without a message.
  if (!code || *code != dm->settings().bankReconciliationCode) return;
  const ReconciliationResult r = rebuildBankMovements(dm->database, dm->Tr1);
  if (r.done)
    ui::information(QStringLiteral("Banka Eşitleme Tamamlandı"), this);
  else
    ui::error(r.error, this);
}

void Tfrmmain::openDocument(const QString& storedPath) {
  // The table holds paths in one fixed form; the existence check, the opener and both messages use
  // the mapped path.
  const QString path = dm->settings().mapStoredPath(storedPath);
  if (!QFileInfo::exists(path)) {
    ui::warning(QStringLiteral("Dosya bulunamadı: %1").arg(path), this);
    return;
  }
  // A missing opener and one that returns false lead to the same warning.
  if (!documentOpener || !documentOpener(path))
    ui::warning(QStringLiteral("Dosya açılamadı: %1").arg(path), this);
}
