// Lentor: the web site's registry editor. The settings, the administrator's
// password, then the window on the registry file; a registry that cannot be
// opened ends the program with its message and a non-zero code.

#include <QApplication>
#include <QMessageBox>
#include <stdexcept>

#include "core/settings.h"
#include "platform/ui/look.h"
#include "tools/webbag.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lentor"));
  ui::installTurkish(app);

  Settings settings;
  try {
    settings = Settings::load();
  } catch (const std::runtime_error& e) {
    QMessageBox::critical(nullptr, QStringLiteral("WEB BAGLANTI"), QString::fromStdString(e.what()));
    return 1;
  }
  std::unique_ptr<TForm1> window = openLentor(settings);
  if (!window) return 1;
  QObject::connect(window.get(), &QDialog::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  window->show();
  return app.exec();
}
