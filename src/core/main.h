#pragma once
// The main window: the program's home. Its first showing runs the login
// (and, inside it, the site selection); without a chosen site it closes at
// once. Afterwards it shows the site (title, picture, flat count) and opens
// every screen of the program from the menu bar "Ana Menü" and the two
// navigation panes (main_commands.h). Closing it ends the program.

#include <QMainWindow>
#include <functional>
#include <vector>

#include "core/main_commands.h"
#include "platform/db/dataset.h"

class QAction;
class QLabel;
class QToolBox;

class Tfrmmain : public QMainWindow {
  Q_OBJECT
 public:
  explicit Tfrmmain(QWidget* parent = nullptr);
  ~Tfrmmain() override;

  // The login of the first showing; by default the login window TLogo run
  // modally. Success is a site code in the data module afterwards.
  std::function<void()> loginRunner;
  // Hands a file to the desktop's viewer; by default the desktop's opener.
  std::function<bool(const QString& path)> documentOpener;

  // One action per row of mainCommands(), in the table's order; the menu
  // entry and the pane entry of a command share it.
  QAction* action(int row) const { return actions_[size_t(row)]; }
  const MainCommand* commandOf(const QAction* action) const;
  QToolBox* leftPane() const { return left_; }
  QToolBox* rightPane() const { return right_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* siteLabel() const { return site_; }
  QLabel* sitePicture() const { return picture_; }
  QLabel* statusPanel(int index) const { return panels_[size_t(index)]; }  // 0..4
  bool started() const { return started_; }

  void FormShow();  // the first showing: login, then the site
  // Runs a command: its working-field writes, then its screen or its work.
  void run(const MainCommand& command);
  void S1Click();               // "Apartman Site Seçiniz"
  void dxBarButton139Click();   // "Ödeme ve Banka Gelirlerini Eşleştir"
  void openDocument(const QString& storedPath);

 signals:
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void buildPanes();
  QWidget* buildHeading();
  // Narrows the site tables to SiteCode and shows its title, picture and
  // flat count. atStart: the caption is the program's title alone.
  void showSite(bool atStart);
  void openScreen(const MainCommand& command);
  void openFlatScreen(const MainCommand& command);

  db::Dataset IBkoop;  // the site's row of the master file's site list
  db::Dataset IBkart;  // finds the flat chosen with the flat picker
  std::vector<QAction*> actions_;
  QToolBox* left_ = nullptr;
  QToolBox* right_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* site_ = nullptr;
  QLabel* picture_ = nullptr;
  std::vector<QLabel*> panels_;
  bool shown_ = false;
  bool started_ = false;
};
