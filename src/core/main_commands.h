#pragma once
// Every command of the main window, as one table: where it sits (a submenu
// of the menu bar "Ana Menü", a group of a navigation pane, or both), the
// working fields it writes just before its screen is made, and the screen it
// opens. A screen that is not part of the program yet has no factory: its
// command is shown, disabled.

#include <QString>
#include <vector>

class QDialog;
class QWidget;
class Tdm;

enum class CommandKind {
  Screen,              // writes the working fields, opens the screen modally
  FlatScreen,          // the flat picker first; the screen only for a chosen flat
  SiteSelection,       // the site selection, then the window shows the site again
  Document,            // a file of the install folder opened by the desktop
  BankReconciliation,  // rebuilds the bank movements behind an access code
  Exit,                // closes the main window
};

enum class Pane { None, Left, Right };

using ScreenFactory = QDialog* (*)(QWidget* parent);
using FieldWrites = void (*)(Tdm& module);

struct MainCommand {
  QString caption;
  // Submenu path in the menu bar, levels split by '|'; "" puts the command on
  // the bar itself; inMenu false keeps it out of the menu bar.
  bool inMenu = true;
  QString menu;
  Pane pane = Pane::None;
  QString paneGroup;
  int paneOrder = 0;  // position in its pane, across the pane's groups
  CommandKind kind = CommandKind::Screen;
  QString screenClass;  // the screen's class, also while it has no factory
  ScreenFactory screen = nullptr;
  FieldWrites writes = nullptr;
  bool centred = false;  // placed in the middle of the desktop
  bool kept = false;     // hidden, not released, when it closes
  QString document;      // Document: the stored path (C:\Quendravole\...)

  // False while the command's screen (or the flat picker it needs) is missing.
  bool available() const;
  // The menu path and caption as one text, "Kasa ve Defterler|Mizan Defteri Hazırla".
  QString menuPath() const { return menu.isEmpty() ? caption : menu + u'|' + caption; }
};

// The table, in menu-bar order; commands found only in a pane follow.
const std::vector<MainCommand>& mainCommands();
