/*
 * Builds and runs the login window. The constructor lays out the controls and opens the site
 * dataset that backs the two combo boxes, and each real showing runs `FormShow`, which may fill in
 * the user and password fields. `bClick` then takes a strict path: post the edited site row, read
 * the host address, connect to the login file, upgrade its schema, check the user and, if
 * accepted, run the site selection. Everything works through the shared `dm` object, which
 * receives the user's names. The host address window and the SQL screen are side paths behind an
 * administrator password.
 */
#include "core/LogoPas.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/host_connection.h"
#include "core/login.h"
#include "core/schema_upgrade.h"
#include "core/startup.h"
#include "core/untclient.h"
#include "core/untkoopsec.h"
#include "platform/db/error.h"
#include "platform/ui/editors.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/services.h"

#include "core/untsql.h"

// The initialiser list already dereferences `dm`, so the global data module with its database and
// transaction must exist before this window is constructed.
TLogo::TLogo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      sites_(dm->database, dm->Tr1),
      user_(new QLineEdit(this)),
      password_(new QLineEdit(this)),
      connection_(new ui::DbComboBox(this)),
      language_(new ui::DbComboBox(this)),
      hostButton_(new QToolButton(this)),
      login_(new QPushButton(QStringLiteral("Giriş"), this)),
      close_(new QPushButton(QStringLiteral("Kapat"), this)),
      status_(new QStatusBar(this)),
      sqlPanel_(new QLabel(QStringLiteral("Sql"), this)) {
  setWindowTitle(programTitle());
  new ui::EnterAsTab(this);

  auto* picture = new QLabel(this);
  picture->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
  auto* heading = new QLabel(programTitle(), this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.2);
  heading->setFont(f);
  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  top->addWidget(heading, 1);

  password_->setEchoMode(QLineEdit::Password);
  connection_->setItems({QStringLiteral("ONLİNE"), QStringLiteral("OFLİNE")});
  language_->setItems({QStringLiteral("TÜRKÇE"), QStringLiteral("İNGİLİZCE"), QStringLiteral("ALMANCA"),
                       QStringLiteral("ARAPÇA")});
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Kullanıcı"), user_);
  form->addRow(QStringLiteral("Parola"), password_);
  form->addRow(QStringLiteral("Bağlantı"), connection_);
  form->addRow(QStringLiteral("Dili"), language_);

  hostButton_->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
  hostButton_->setIconSize(QSize(32, 32));
  hostButton_->setToolTip(QStringLiteral("Ana Makina Bağlantısı"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(hostButton_);
  buttons->addStretch(1);
  buttons->addWidget(login_);
  buttons->addWidget(close_);
  // Enter moves from field to field; in the password field, the last one a
  // user fills, it presses "Giriş", the window's default button. A focused
  // button takes Enter itself.
  ui::keepEnter(password_);
  login_->setAutoDefault(true);
  login_->setDefault(true);
  close_->setAutoDefault(true);
  // The button's own click signal covers the mouse; the filter adds Enter, handled in
  // `eventFilter`.
  hostButton_->installEventFilter(this);

  status_->setSizeGripEnabled(false);
  // The two labels have equal stretch and share the spare width, while the Sql panel has stretch 0
  // and stays at its own size.
  status_->addWidget(new QLabel(QStringLiteral("Tavlora Yazılım"), this), 2);
  status_->addWidget(new QLabel(QString(), this), 2);
  sqlPanel_->setMinimumWidth(40);
  sqlPanel_->setAlignment(Qt::AlignCenter);
  status_->addWidget(sqlPanel_, 0);
  sqlPanel_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->addWidget(status_);

  connect(login_, &QPushButton::clicked, this, &TLogo::bClick);
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
  connect(hostButton_, &QToolButton::clicked, this, &TLogo::hostButtonClick);

  // Read without an order: the first row the engine gives is the one that
  // holds the host address and the connection and language choices.
  sites_.setTable(QStringLiteral("KOOPERATIF"));
  // Each post is committed at once, so a changed choice is kept even if the login is later
  // refused. The retaining commit keeps the transaction open for the datasets that still read
  // through it.
  sites_.afterPost = [](db::Dataset&) { dm->Tr1.commitRetaining(); };
  // The column names do not tell their use here: TEL1 stores the connection choice and TEL3 the
  // language. The host address sits in REGISTER of the same row and is read in `bClick`.
  connection_->bind(sites_, QStringLiteral("TEL1"));
  language_->bind(sites_, QStringLiteral("TEL3"));
  // A failed open is reported but does not stop the window from being built; `bClick` tries the
  // open again.
  try {
    sites_.open();
    sites_.first();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

TLogo::~TLogo() {
  // A choice changed in a combo box but not posted by `bClick` is dropped here, while the dataset
  // and its connection are still alive.
  if (sites_.isOpen()) sites_.cancel();
}

QString TLogo::wrongAdminPasswordMessage() { return QStringLiteral("Veritabanı yönetici parolası hatalı."); }

void TLogo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Running `FormShow` for them could overwrite what the user has typed.
  if (!event->spontaneous()) FormShow();
}

bool TLogo::eventFilter(QObject* watched, QEvent* event) {
  // QLabel has no double-click signal, so the panel's opening gesture is caught here.
  if (watched == sqlPanel_ && event->type() == QEvent::MouseButtonDblClick) {
    sqlPanelDoubleClick();
    return true;
  }
  // Returning true stops the key at this button. Passed on, it could reach the dialog, where Enter
  // presses the default button and would start a login instead.
  if (watched == hostButton_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      hostButtonClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TLogo::FormShow() {
  try {
    // Closing first forces a fresh read, since the window may be shown after the table has
    // changed.
    dm->IBPER.close();
    dm->IBPER.open();
    if (userTableIsEmpty(dm->database, dm->Tr1)) {
      // The same word goes into both fields, and only while the user table is empty. `checkLogin`
      // later receives that word as well, to compare with what was typed.
      user_->setText(dm->settings().fallbackLogin);
      password_->setText(dm->settings().fallbackLogin);
    }
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void TLogo::bClick() {
  // Where the login works, and that file's schema: a failure here leaves the
  // window open.
  try {
    // The dataset is closed here only if the constructor's open failed. Post before connecting:
    // `connectLoginFile` may point the database at another file, while the edited row belongs to
    // the present one.
    if (!sites_.isOpen()) sites_.open();
    if (sites_.state() == db::Dataset::State::Edit || sites_.state() == db::Dataset::State::Insert) sites_.post();
    sites_.first();
    // An empty site table gives an empty address, which is passed on like a row that names no
    // host.
    const QString address = sites_.isEmpty() ? QString() : sites_.text(QStringLiteral("REGISTER"));
    // A provisional name, replaced once `checkLogin` returns; it stays if that call throws.
    dm->UserFullName = QStringLiteral("Admin");
    connectLoginFile(*dm, address, [this] { ui::warning(hostUnreachableMessage(), this); });
    // Failed upgrade steps come back as a list and are only warned about, so the login goes on.
    // Only a DbError keeps the window open for another try.
    const QList<UpgradeFailure> failures = runUpgradeList(dm->database, dm->Tr1, UpgradeList::Login);
    if (!failures.isEmpty()) ui::warning(upgradeFailuresText(failures), this);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }

  // From here on the window closes as Accepted whether the login succeeds, is refused or ends in a
  // database error, so the dialog result says nothing about success.
  setResult(QDialog::Accepted);
  LoginResult r;
  try {
    r = checkLogin(dm->database, dm->Tr1, user_->text(), password_->text(), dm->settings().fallbackLogin);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    done(QDialog::Accepted);
    return;
  }
  // The names are stored before `accepted` is tested, so a refused login overwrites them too.
  dm->LoginUserName = r.loginUserName;
  dm->UserFullName = r.userFullName;
  if (r.accepted) {
    // The selection runs modally on top of this window, and `done` is reached only after it has
    // closed.
    Tfrmkoopsec selection(this);
    ui::runModal(selection);
  }
  // A refused login ends without a message; no site is chosen.
  done(QDialog::Accepted);
}

bool askAdministratorPassword(const QString& caption, QWidget* parent) {
  const std::optional<QString> typed =
      ui::hiddenInputBox(caption, QStringLiteral("Veritabanı Yönetici Parolası"), parent);
  // No value means the box was cancelled. An empty entry is not a cancel: it goes on to the
  // comparison below.
  if (!typed) return false;
  if (*typed != dm->settings().adminPassword) {
    ui::warning(TLogo::wrongAdminPasswordMessage(), parent);
    return false;
  }
  return true;
}

void TLogo::hostButtonClick() {
  // The address decides whose users every later login checks.
  if (!askAdministratorPassword(QStringLiteral("Ana Makina Bağlantısı"), this)) return;
  Tfrmclient client(this);
  ui::runModal(client);
}

void TLogo::sqlPanelDoubleClick() {
  if (!askAdministratorPassword(QStringLiteral("Sql"), this)) return;
  Tfrmsql screen(this);
  ui::runModal(screen);
}
