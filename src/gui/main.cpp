// lhx: the converter's desktop window. The start-up runs as in lhx-cli: the options file (an
// ".ini" parameter or lhx.ini beside the program), a ".ksl" parameter or the options'
// StartScript, then the start scripts SysReg.Ksl and Model.Ksl of the program's data. A
// parameter naming a directory is the map directory shown without asking for it; a second
// one is a plan directory whose age classes colour the map.
#include <QApplication>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "framework/class_registry.h"
#include "framework/world.h"
#include "geometry/register_geometry.h"
#include "gui/main_window.h"
#include "gui/qt_user_interface.h"
#include "gui/shell_binding.h"
#include "gui/window_main_tool.h"
#include "gui/window_map.h"
#include "islhc/export_lhc_xml.h"
#include "lhx_build_info.h"
#include "persistence/stream_tools.h"
#include "plan_sources/workspace.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "scripts/register_scripts.h"
#include "shell/lhx_ini.h"
#include "shell/main_tool.h"
#include "shell/plan_database_store.h"
#include "shell/plan_shell_workspace.h"
#include "shell/register_all_classes.h"

namespace {

constexpr const char* kHelp =
    "lhx: the desktop window of the converter of Czech forest management plans to ISLHC\n"
    "exchange files (\"Prevod do XML\").\n"
    "\n"
    "Usage: lhx [X.ksl] [Y.ini] [MAP_DIR [PLAN_DIR]]\n"
    "\n"
    "  X.ksl      run this command script at start instead of the options' StartScript\n"
    "  Y.ini      read the options from this file instead of lhx.ini beside the program\n"
    "  MAP_DIR    show this map directory without asking for it\n"
    "  PLAN_DIR   colour the map by the age classes of this plan\n"
    "  -h,--help  print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "The window asks for the plan directory when it opens. For batch work use lhx-cli.\n";

}  // namespace

int main(int argc, char** argv) {
  // --help and --version answer on the terminal and open no window.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kHelp;
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << lhx::VersionLine("lhx") << '\n';
      return 0;
    }
  }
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
  lhx::shell::EnsureLhxIni();
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i) parameters.push_back(lhx::platform::Win1250FromUtf8(argv[i]));
  const std::string map_directory = lhx::gui::TakeMapDirectory(parameters);
  const std::filesystem::path plan_directory =
      lhx::platform::ToFsPath(lhx::gui::TakeMapDirectory(parameters));

  // The plan is opened when the window is first shown (the world's object model owns it);
  // then the window reads its map.
  lhx::shell::PlanShellWorkspace workspace(session.World());
  workspace.SetStore(std::make_unique<lhx::shell::PlanDatabaseStore>());
  lhx::shell::ConverterShell shell(workspace);
  lhx::gui::WindowMap map(*window.MapPanel());
  workspace.SetMapPanel(&map.CorePanel());
  lhx::gui::MainWindowHandlers handlers =
      lhx::gui::BindShell(window, shell, session.World(), *main_tool);
  handlers.first_show = [first_show = handlers.first_show, &map, &shell, &workspace, map_directory,
                         plan_directory] {
    first_show();
    // A plan that did not open ends the first show: the window closes or shows the error.
    if (!shell.PlanOpened()) return;
    lhx::RunCommand([&] {
      // The stand groups take their age classes from the opened plan's database unless a
      // plan directory was given.
      lhx::TLesniCelek* plan = workspace.Workspace();
      const bool from_plan = plan_directory.empty() && plan->Databaze() != nullptr;
      map.ReadOnFirstShow(map_directory,
                          from_plan ? lhx::platform::ToFsPath(plan->AdresarObecnychDatLHP())
                                    : plan_directory,
                          workspace.Position());
    });
  };
  // After an import the map follows the plan's current unit; after an export it shows the unit
  // it showed before.
  handlers.import_numerika = [import = handlers.import_numerika, &map, &workspace] {
    import();
    map.Follow(workspace.Position());
  };
  for (std::function<void()>* command :
       {&handlers.export_numerika, &handlers.export_with_map, &handlers.export_with_other}) {
    *command = [run = *command, &map] {
      run();
      map.RestoreSelection();
    };
  }
  window.SetHandlers(std::move(handlers));
  // The start-up runs before the window is shown, as the first show opens the plan and reads
  // the map, which needs the start scripts' layer description.
  session.StartUp(parameters);
  window.show();
  return QApplication::exec();
}
