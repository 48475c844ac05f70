/*
 * Builds the main window's handlers for the converter shell. Each handler captures pointers to the
 * window, the shell, the world or the main tool, and when fired wraps its shell call in
 * RunCommand. The odkor box is the exception: it calls the shell directly. The exports read the
 * window's choices through ChoicesOf when they run, so the boxes count as they are at that moment.
 */
#include "gui/shell_binding.h"

#include "framework/world.h"
#include "gui/window_main_tool.h"

namespace lhx::gui {

shell::WindowChoices ChoicesOf(const MainWindow& window) {
  shell::WindowChoices choices;
  choices.typ_ishul = window.TypIshul();
  choices.ku_datum = window.KuDatum();
  choices.odkor = window.OdkorChecked();
  choices.mzd_pod_80_let = window.MzdPod80LetChecked();
  choices.lho = window.LhoChecked();
  return choices;
}

MainWindowHandlers BindShell(MainWindow& window_ref, shell::ConverterShell& shell_ref,
                             TWorld& world_ref, TWindowMainTool& tool_ref) {
  // The handlers outlive this call: they hold pointers, not references to its parameters.
  MainWindow* window = &window_ref;
  shell::ConverterShell* shell = &shell_ref;
  TWorld* world = &world_ref;
  TWindowMainTool* main_tool = &tool_ref;
  MainWindowHandlers h;
  h.svet = [world, main_tool] {
    // Svět posts the world explorer's message to the main tool, with the world as its data.
    RunCommand([=] { main_tool->Post(kOpenWorldExplorer, nullptr, world); });
  };
  h.first_show = [window, shell] {
    RunCommand([window, shell] {
      shell::WindowChoices choices = ChoicesOf(*window);
      if (!shell->FormShow(choices)) {
        window->close();
        return;
      }
      // The lho choice, as it stands after FormShow, is written back to the window's box.
      window->SetLhoChecked(choices.lho);
    });
  };
  h.odkor_changed = [shell](bool on) { shell->OdkorClicked(on); };
  h.lho_left = [shell](bool on) { RunCommand([=] { shell->LhoLeft(on); }); };
  // Each handler made here differs only in the export kind it captures; reformat_command below
  // works the same way with its trace flag.
  auto export_command = [window, shell](shell::ExportKind kind) {
    return [=] { RunCommand([=] { shell->Export(kind, ChoicesOf(*window)); }); };
  };
  h.export_numerika = export_command(shell::ExportKind::kNumerika);
  h.export_with_map = export_command(shell::ExportKind::kWithMap);
  h.export_with_other = export_command(shell::ExportKind::kWithMapAndOtherLand);
  h.import_numerika = [shell] { RunCommand([shell] { shell->Import(); }); };
  auto reformat_command = [shell](bool with_trace) {
    return [=] { RunCommand([=] { shell->Reformat(with_trace); }); };
  };
  h.reformat_file = reformat_command(false);
  h.reformat_with_trace = reformat_command(true);
  return h;
}

}  // namespace lhx::gui
