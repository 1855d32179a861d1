// Mendrix: the main program. The data module first, then the main window.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

#include "core/startup.h"
#include "platform/ui/look.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Mendrix"));
  QApplication::setApplicationDisplayName(programTitle());

  ui::installTurkish(app);
  quitOnTerminationSignals();
  StartResult start = startDataModule();
  if (!start.module) {
    QMessageBox::critical(nullptr, programTitle(), start.error);
    return 1;
  }

  ui::applyEditorStyle(app, start.module->editorLook);

  QMainWindow window;
  window.setWindowTitle(programTitle());
  auto* label = new QLabel(QStringLiteral("Ana veri dosyası: %1").arg(start.module->settings().masterFile()));
  label->setAlignment(Qt::AlignCenter);
  window.setCentralWidget(label);
  window.statusBar()->showMessage(start.module->settings().installFolder);
  window.resize(900, 600);
  window.show();
  return app.exec();
}
