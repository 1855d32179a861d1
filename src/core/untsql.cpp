#include "core/untsql.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/schema_upgrade.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/ui/services.h"

Tfrmsql::Tfrmsql(QWidget* parent) : QDialog(parent), text_(new QPlainTextEdit(this)) {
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
  text_->setTabChangesFocus(false);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar);
  layout->addWidget(heading);
  layout->addWidget(tabs, 1);

  connect(run_, &QAction::triggered, this, &Tfrmsql::TBItem3Click);
  connect(commit_, &QAction::triggered, this, &Tfrmsql::TBItem1Click);
  connect(close_, &QAction::triggered, this, &Tfrmsql::TBItem2Click);
  connect(upgrade_, &QAction::triggered, this, &Tfrmsql::TBItem9Click);
}

template <typename F>
void Tfrmsql::guarded(F&& f) {
  try {
    f();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmsql::TBItem3Click() {
  const QString sql = text_->toPlainText().trimmed();
  if (sql.isEmpty()) return;
  guarded([&] {
    // COMMIT and ROLLBACK work on Tr1 itself, which every screen goes on using.
    if (db::runTypedStatement(dm->database, dm->Tr1, sql) == db::TransactionStatement::SetTransaction)
      ui::informationOk(setTransactionMessage(), this);
  });
}

QString Tfrmsql::setTransactionMessage() {
  return QStringLiteral("Programın işlemi kendi ayarlarıyla çalışır; SET TRANSACTION gerekmez, bir şey yapılmadı.");
}

void Tfrmsql::TBItem1Click() {
  guarded([&] {
    dm->Tr1.ensureActive();
    dm->Tr1.commitRetaining();
  });
}

void Tfrmsql::TBItem2Click() { close(); }

void Tfrmsql::TBItem9Click() {
  guarded([&] {
    dm->Tr1.ensureActive();
    dm->Tr1.commitRetaining();
    runUpgradeList(dm->database, dm->Tr1, UpgradeList::SqlScreen);
    dm->Tr1.commitRetaining();
  });
}
