// Dravik: the SQL window program. The settings, the administrator's
// password, then the SQL screen on its own connection; closing the window
// ends the program, committing what its transaction holds.

#include <QApplication>
#include <QMessageBox>
#include <stdexcept>

#include "core/settings.h"
#include "platform/ui/look.h"
#include "tools/dravik.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Dravik"));
  ui::installTurkish(app);

  Settings settings;
  try {
    settings = Settings::load();
  } catch (const std::runtime_error& e) {
    QMessageBox::critical(nullptr, QStringLiteral("SQL Ekranı"), QString::fromStdString(e.what()));
    return 1;
  }
  std::unique_ptr<Tfrmsql> window = openDravik(settings);
  if (!window) return 1;
  QObject::connect(window.get(), &QDialog::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  window->show();
  return app.exec();
}
