// lhx: the converter's desktop window.
#include <QApplication>

#include "framework/class_registry.h"
#include "framework/world.h"
#include "gui/main_window.h"
#include "gui/qt_user_interface.h"
#include "gui/shell_binding.h"
#include "gui/window_main_tool.h"
#include "islhc/export_lhc_xml.h"
#include "vector_import/register_vector_import.h"
#include "platform/user_interface.h"
#include "shell/lhx_ini.h"

int main(int argc, char** argv) {
  lhx::RegisterFrameworkClasses();
  lhx::RegisterToolAndWorldClasses();
  lhx::islhc::RegisterIslhcClasses();
  lhx::RegisterVectorImportClasses();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Prevod do XML");

  lhx::gui::MainWindow window;
  lhx::gui::QtUserInterface ui;
  ui.SetParent(&window);
  ui.SetProgressLine(window.ProgressLine());
  lhx::platform::ScopedUi scoped(ui);

  lhx::TWCSWorld world;
  lhx::SetWorld(&world);
  auto* main_tool = new lhx::gui::TWindowMainTool(&window);
  world.SetMainTool(main_tool);
  // No plan workspace yet: the window runs without a plan.
  window.SetHandlers(lhx::gui::BindShell(window, nullptr, world, *main_tool));

  lhx::shell::EnsureLhxIni();
  window.show();
  int result = QApplication::exec();
  lhx::SetWorld(nullptr);
  return result;
}
