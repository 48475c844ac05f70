// lhx: the converter's desktop window.
#include <QApplication>
#include <QTimer>

#include "framework/class_registry.h"
#include "framework/world.h"
#include "gui/main_window.h"
#include "gui/qt_user_interface.h"
#include "gui/window_main_tool.h"
#include "islhc/export_lhc_xml.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "shell/converter_shell.h"
#include "shell/lhx_ini.h"
#include "shell/program_switches.h"

namespace {

using lhx::platform::W;

// The plan workspace is not available in this build: the commands that need a plan say so
// instead of running.
void NoPlanOpened() {
  lhx::platform::Ui().ShowMessage(
      W("Plán není otevřen: čtení plánu z adresáře plánu tato verze ještě neumí."));
}

lhx::gui::MainWindowHandlers Handlers(lhx::gui::MainWindow& window, lhx::TWorld& world,
                                      lhx::gui::TWindowMainTool* main_tool) {
  lhx::gui::MainWindowHandlers h;
  h.first_show = [&window] {
    lhx::RunCommand([&window] {
      lhx::shell::SetKat32eDoEtatu(window.Kat32eChecked());
      lhx::shell::SetOdkorXml(window.OdkorChecked());
      lhx::shell::EnsureLhxIni();
    });
  };
  h.svet = [&world, main_tool] {
    lhx::RunCommand([&world, main_tool] { main_tool->Post(lhx::gui::kOpenWorldExplorer, nullptr, &world); });
  };
  h.odkor_changed = [](bool on) { lhx::shell::SetOdkorXml(on); };
  h.kat32e_changed = [](bool on) { lhx::shell::SetKat32eDoEtatu(on); };
  h.export_numerika = h.export_with_map = h.export_with_other = h.import_numerika = [] {
    lhx::RunCommand(NoPlanOpened);
  };
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  lhx::RegisterFrameworkClasses();
  lhx::RegisterToolAndWorldClasses();
  lhx::islhc::RegisterIslhcClasses();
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
  window.SetHandlers(Handlers(window, world, main_tool));

  window.show();
  int result = QApplication::exec();
  lhx::SetWorld(nullptr);
  return result;
}
