// lhx: the converter's desktop window.
#include <QApplication>

#include "framework/class_registry.h"
#include "gui/main_window.h"
#include "gui/qt_user_interface.h"

int main(int argc, char** argv) {
  lhx::RegisterFrameworkClasses();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Prevod do XML");

  lhx::gui::MainWindow window;
  lhx::gui::QtUserInterface ui;
  ui.SetParent(&window);
  ui.SetProgressLine(window.ProgressLine());
  lhx::platform::ScopedUi scoped(ui);

  window.show();
  return QApplication::exec();
}
