// Mendrix: the main program. The data module first, then the main window,
// whose first showing runs the login; the program ends when it closes.

#include <QApplication>
#include <QMessageBox>

#include "core/main.h"
#include "core/startup.h"
#include "platform/ui/look.h"
#include "platform/ui/services.h"

int main(int argc, char* argv[]) {
  blockTerminationSignals();  // before any thread starts
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Mendrix"));
  ui::setApplicationTitle(programTitle());  // the main window and the boxes carry it

  ui::installTurkish(app);
  quitOnTerminationSignals();
  StartResult start = startDataModule();
  if (!start.module) {
    QMessageBox::critical(nullptr, programTitle(), start.error);
    return 1;
  }

  ui::applyEditorStyle(app, start.module->editorLook);

  int code = 0;
  {
    Tfrmmain window;
    QObject::connect(&window, &Tfrmmain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.showMaximized();
    code = app.exec();
  }
  // The data module's destructor commits Tr1 (a normal exit keeps every row).
  return code;
}
