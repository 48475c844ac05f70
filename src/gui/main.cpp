// lhx: the converter's desktop window. The start-up runs as in lhx-cli: the options file (an
// ".ini" parameter or lhx.ini beside the program), a ".ksl" parameter or the options'
// StartScript, then the start scripts SysReg.Ksl and Model.Ksl beside the program.
#include <QApplication>
#include <string>
#include <vector>

#include "framework/class_registry.h"
#include "framework/world.h"
#include "geometry/register_geometry.h"
#include "gui/main_window.h"
#include "gui/qt_user_interface.h"
#include "gui/shell_binding.h"
#include "gui/window_main_tool.h"
#include "islhc/export_lhc_xml.h"
#include "persistence/stream_tools.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "scripts/register_scripts.h"
#include "shell/lhx_ini.h"
#include "shell/main_tool.h"
#include "shell/plan_shell_workspace.h"
#include "shell/register_all_classes.h"

int main(int argc, char** argv) {
  lhx::shell::RegisterAllClasses();
  lhx::RegisterClass(lhx::gui::TWindowMainTool::StaticClass());
  QApplication app(argc, argv);
  QApplication::setApplicationName("Prevod do XML");

  lhx::gui::MainWindow window;
  lhx::gui::QtUserInterface ui;
  ui.SetParent(&window);
  ui.SetProgressLine(window.ProgressLine());
  lhx::platform::ScopedUi scoped(ui);

  auto* main_tool = new lhx::gui::TWindowMainTool(&window);
  lhx::shell::ProgramSession session(main_tool);
  // The plan is opened when the window is first shown; the world's object model owns it.
  lhx::shell::PlanShellWorkspace workspace(session.World());
  lhx::shell::ConverterShell shell(workspace);
  window.SetHandlers(lhx::gui::BindShell(window, shell, session.World(), *main_tool));

  lhx::shell::EnsureLhxIni();
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i) parameters.push_back(lhx::platform::Win1250FromUtf8(argv[i]));
  // The start-up runs before the window is shown: the first show opens the plan.
  session.StartUp(parameters);
  window.show();
  return QApplication::exec();
}
