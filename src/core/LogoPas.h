#pragma once
// The login window: who is working, on which file. "Giriş" points the
// working connection at the host machine's master file when the first site
// row names a host (else the local master file stays), upgrades that file,
// checks the user and, on success, runs the site selection. The window is
// created once per run; after it closes, a chosen site (dm->SiteCode not
// empty) means the login succeeded. Enter moves from field to field and, in
// the password field, presses "Giriş". The host address window and the SQL
// screen open only after the database administrator password.

#include <QDialog>

#include "platform/db/dataset.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace ui {
class DbComboBox;
}

// The database administrator password (the installation's setting), asked
// in a masked box before a window that may change where or how the login
// works. True when it was typed right; a wrong one is told, a cancelled box
// says nothing.
bool askAdministratorPassword(const QString& caption, QWidget* parent);

class TLogo : public QDialog {
  Q_OBJECT
 public:
  explicit TLogo(QWidget* parent = nullptr);
  ~TLogo() override;

  static QString wrongAdminPasswordMessage();

  QLineEdit* userEdit() const { return user_; }
  QLineEdit* passwordEdit() const { return password_; }
  ui::DbComboBox* connectionBox() const { return connection_; }
  ui::DbComboBox* languageBox() const { return language_; }
  QToolButton* hostButton() const { return hostButton_; }
  QPushButton* loginButton() const { return login_; }
  QPushButton* closeButton() const { return close_; }
  QStatusBar* statusBar() const { return status_; }
  QLabel* sqlPanel() const { return sqlPanel_; }
  db::Dataset& sites() { return sites_; }

  void FormShow();              // offers the fallback word while there are no users
  void bClick();                // "Giriş"
  void hostButtonClick();       // the host address window, behind the administrator password
  void sqlPanelDoubleClick();   // the SQL screen, behind the administrator password

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  db::Dataset sites_;  // KOOPERATIF of the working file, open since the window was made
  QLineEdit* user_;
  QLineEdit* password_;
  ui::DbComboBox* connection_;
  ui::DbComboBox* language_;
  QToolButton* hostButton_;
  QPushButton* login_;
  QPushButton* close_;
  QStatusBar* status_;
  QLabel* sqlPanel_;
};
