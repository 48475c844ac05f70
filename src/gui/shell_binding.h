// Connects the main window's controls to the converter's commands: each button and box
// runs its shell command through RunCommand, with the window's choices.
#pragma once

#include "gui/main_window.h"
#include "shell/converter_shell.h"

namespace lhx {
class TWorld;
}

namespace lhx::shell {
class ConverterShell;
}

namespace lhx::gui {

class TWindowMainTool;

// The window's choices as the shell takes them.
shell::WindowChoices ChoicesOf(const MainWindow& window);

// `world` and `main_tool` serve "Svět". The window closes when the first show finds no plan.
MainWindowHandlers BindShell(MainWindow& window, shell::ConverterShell& shell, TWorld& world,
                             TWindowMainTool& main_tool);

}  // namespace lhx::gui
