// Connects the main window's controls to the converter's commands: each button and box
// runs its shell command through RunCommand, with the window's choices. Without a plan
// workspace the commands that need a plan say so instead of running.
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

// `shell` may be null (no plan workspace); `world` and `main_tool` serve "Svět".
MainWindowHandlers BindShell(MainWindow& window, shell::ConverterShell* shell, TWorld& world,
                             TWindowMainTool& main_tool);

}  // namespace lhx::gui
