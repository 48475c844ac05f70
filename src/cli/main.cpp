// lhx-cli: the converter's commands from a terminal, for batch use. Every message that the
// window would show goes to standard error; the exit status is non-zero when a command
// ended with an error.
#include <CLI/CLI.hpp>

#include "cli/table_commands.h"

int main(int argc, char** argv) {
  CLI::App app{"lhx-cli: converts Czech forest management plans to ISLHC exchange files"};
  app.require_subcommand(0, 1);
  lhx::cli::AddTableCommands(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (app.get_subcommands().empty()) {
    std::cout << app.help();
  }
  return 0;
}
