/*
 * Runs typed SQL and an upgrade list on one connection and transaction, either borrowed from the
 * caller or owned by the screen. The three public constructors meet in one private constructor,
 * which binds connection_ and transaction_ to whichever pair applies, so the commands need not
 * know the difference. Where there is a path field, running a statement or the upgrade list first
 * goes through reconnect(). The database work of each command runs inside guarded(), which shows a
 * db::DbError and ends that command.
 */
#include "core/untsql.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/schema_upgrade.h"
#include "core/working_file.h"
#include "platform/db/error.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/services.h"

namespace {

// Only the upgrade list is set; the defaults leave out the path field, the Enter handling and the
// centring.
Tfrmsql::Choices workingFileChoices() {
  Tfrmsql::Choices c;
  c.upgradeList = [](db::Connection& connection, db::Transaction& transaction, QWidget*) {
    runUpgradeList(connection, transaction, UpgradeList::SqlScreen);
  };
  return c;
}

// Enter in the statement field moves the focus on; Shift+Enter still breaks
// the line, and Tab is typed into the text.
class EnterMovesOn : public QObject {
 public:
  // The filter is a child of the text field and is deleted with it, so nobody has to keep the
  // pointer.
  EnterMovesOn(QPlainTextEdit* text, QWidget* window) : QObject(text), window_(window) {
    text->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter. With
    // Shift, or for another key, false lets the text field handle the press itself.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & Qt::ShiftModifier))
      return false;
    ui::focusNextControl(window_);
    // True swallows the key; otherwise a line break would also be typed into the statement.
    return true;
  }

 private:
  QWidget* window_;
};

}  // namespace

Tfrmsql::Tfrmsql(QWidget* parent)
    : Tfrmsql(*workingFile().connection, *workingFile().transaction, workingFileChoices(), parent) {}

Tfrmsql::Tfrmsql(db::Connection& connection, db::Transaction& transaction, const Choices& choices, QWidget* parent)
    : Tfrmsql(nullptr, &connection, &transaction, choices, parent) {}

// The two null pointers are never followed, because the private constructor prefers the owned
// connection.
Tfrmsql::Tfrmsql(const Choices& choices, QWidget* parent)
    : Tfrmsql(std::make_unique<db::Connection>(), nullptr, nullptr, choices, parent) {}

// Needs either own or both pointers. The members are initialized in the order the header declares
// them, so the owned connection exists before its transaction, and both exist before the
// references are bound to them. Changing that order in the header would break this constructor.
Tfrmsql::Tfrmsql(std::unique_ptr<db::Connection> own, db::Connection* connection, db::Transaction* transaction,
                 const Choices& choices, QWidget* parent)
    : QDialog(parent),
      choices_(choices),
      ownConnection_(std::move(own)),
      ownTransaction_(ownConnection_ ? std::make_unique<db::Transaction>(
                                           std::vector<db::Connection*>{ownConnection_.get()}, nullptr)
                                     : nullptr),
      connection_(ownConnection_ ? *ownConnection_ : *connection),
      transaction_(ownTransaction_ ? *ownTransaction_ : *transaction),
      text_(new QPlainTextEdit(this)) {
  if (ownConnection_) {
    ownConnection_->setObjectName(QStringLiteral("IBDatabase1"));
    ownTransaction_->setObjectName(QStringLiteral("tr1"));
  }
  const QString title = QStringLiteral("SQL Ekranı");
  setWindowTitle(title);
  resize(760, 480);

  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  run_ = bar->addAction(QStringLiteral("SQL Çalıştır"));
  commit_ = bar->addAction(QStringLiteral("Commit"));
  close_ = bar->addAction(QStringLiteral("Vazgeç"));
  auto* lists = new QMenu(QStringLiteral("SQL ler"), this);
  upgrade_ = lists->addAction(QStringLiteral("Yeni SQL ler"));
  auto* listsButton = new QToolButton(bar);
  listsButton->setText(lists->title());
  listsButton->setMenu(lists);
  listsButton->setPopupMode(QToolButton::InstantPopup);
  bar->addWidget(listsButton);

  auto* heading = new QLabel(title, this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.4);
  heading->setFont(f);

  auto* tabs = new QTabWidget(this);
  tabs->addTab(text_, title);
  text_->setObjectName(QStringLiteral("MESAJ"));
  text_->setTabChangesFocus(false);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  if (choices_.enterMovesOn) new EnterMovesOn(text_, this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar);
  layout->addWidget(heading);
  // Without this choice path_ stays null, and that null is what tells reconnect() to leave the
  // connection alone.
  if (choices_.pathField) {
    path_ = new QLineEdit(choices_.path, this);
    path_->setObjectName(QStringLiteral("DATA"));
    path_->setStyleSheet(QStringLiteral("QLineEdit { background-color: yellow; color: black; }"));
    layout->addWidget(path_);
  }
  layout->addWidget(tabs, 1);

  connect(run_, &QAction::triggered, this, &Tfrmsql::TBItem3Click);
  connect(commit_, &QAction::triggered, this, &Tfrmsql::TBItem1Click);
  connect(close_, &QAction::triggered, this, &Tfrmsql::TBItem2Click);
  connect(upgrade_, &QAction::triggered, this, &Tfrmsql::TBItem9Click);
}

// The screen's own transaction is committed by its destructor, before its
// connection goes.
Tfrmsql::~Tfrmsql() = default;

void Tfrmsql::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // placed_ limits the centring to the first show, so a window the user has moved stays where it
  // is when hidden and shown again.
  if (choices_.centred && !placed_ && !event->spontaneous()) {
    placed_ = true;
    ui::centreOnDesktop(*this);
  }
}

// Runs a command's steps; the first db::DbError skips the remaining ones, is shown to the user and
// gives false. Exceptions of other types pass through to the caller.
template <typename F>
bool Tfrmsql::guarded(F&& f) {
  try {
    f();
    return true;
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return false;
  }
}

void Tfrmsql::reconnect() {
  // A borrowed connection is shared with its owner, so it must not be closed and reopened here.
  if (!path_) return;
  const QString typed = path_->text().trimmed();
  db::ConnectParams params = choices_.file;
  // With mapPath unset, the trimmed text is used as the database name unchanged.
  params.database = choices_.mapPath ? choices_.mapPath(typed) : typed;
  // The order is fixed: close the old file, open the new one, then start the transaction on it. If
  // open() throws, the transaction is not started and the rest of the command is skipped.
  connection_.close();  // its transaction commits
  connection_.open(params);
  transaction_.start();
}

bool Tfrmsql::openPathFile() {
  return guarded([&] { reconnect(); });
}

void Tfrmsql::TBItem3Click() {
  const QString sql = text_->toPlainText().trimmed();
  guarded([&] {
    reconnect();
    // Checked after reconnect(), so with an empty statement the command still opens the file named
    // in the path field.
    if (sql.isEmpty()) return;
    // COMMIT and ROLLBACK work on the screen's transaction itself, which
    // goes on being used.
    if (db::runTypedStatement(connection_, transaction_, sql) == db::TransactionStatement::SetTransaction)
      ui::informationOk(setTransactionMessage(), this);
  });
}

QString Tfrmsql::setTransactionMessage() {
  return QStringLiteral("Programın işlemi kendi ayarlarıyla çalışır; SET TRANSACTION gerekmez, bir şey yapılmadı.");
}

void Tfrmsql::TBItem1Click() {
  guarded([&] {
    // Comes first so that there is an active transaction for commitRetaining() to commit.
    transaction_.ensureActive();
    transaction_.commitRetaining();
  });
}

void Tfrmsql::TBItem2Click() { close(); }

void Tfrmsql::TBItem9Click() {
  guarded([&] {
    if (path_) reconnect();
    transaction_.ensureActive();
    // Commits what is still pending before the upgrade list starts, so that earlier work does not
    // depend on how the list ends.
    transaction_.commitRetaining();
    if (choices_.upgradeList) choices_.upgradeList(connection_, transaction_, this);
    // Reached only when the list did not throw; it commits what the list left pending.
    transaction_.commitRetaining();
  });
}
