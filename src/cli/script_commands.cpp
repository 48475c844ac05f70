/*
 * Registers "run", which executes a .ksl script on the session's main tool with protocol output
 * turned on. The script's output values go to standard output, one per line. The session is
 * captured by reference, so it must outlive parsing, as main's local session does. Any reported
 * error count above zero ends with status 1.
 */
#include "cli/script_commands.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "platform/text_encoding.h"
#include "scripts/command_line.h"
#include "shell/main_tool.h"

namespace lhx::cli {

void AddScriptCommands(CLI::App& app, shell::ProgramSession& session) {
  auto script = std::make_shared<std::string>();
  CLI::App* run = app.add_subcommand(
      "run", "Run a command script (.ksl): values on standard output, errors on standard error");
  run->add_option("SCRIPT", *script, "the script file")->required();
  run->callback([script, &session] {
    shell::TMainTool& tool = session.MainTool();
    tool.SetUseProtocol(true);
    TCommandLine* command_line = tool.GetCommandLine();
    command_line->on_output = [](const std::vector<std::string>& values) {
      for (const std::string& value : values) {
        std::cout << platform::Utf8FromWin1250(value) << '\n';
      }
    };
    const int errors = session.RunScript(platform::Win1250FromUtf8(*script));
    // Unhooked before the error check, so the command line no longer writes to standard output
    // after the script.
    command_line->on_output = nullptr;
    std::cout.flush();
    if (errors > 0) throw CLI::RuntimeError(1);
  });
}

}  // namespace lhx::cli
