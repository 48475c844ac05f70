// The one QApplication of the GUI test program, on the offscreen platform.
#pragma once

#include <QApplication>

namespace lhx::gui {

// Never destroyed: Qt's exit-time clean-up must not run after the test program's statics
// are gone.
inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "lhx_gui_tests";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace lhx::gui
