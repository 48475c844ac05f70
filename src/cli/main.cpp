// lhx-cli: the converter's commands from a terminal, for batch use. Every message that the
// window would show goes to standard error; the exit status is non-zero when a command
// ended with an error.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "cli/export_commands.h"
#include "cli/table_commands.h"
#include "framework/class_registry.h"
#include "islhc/export_lhc_xml.h"
#include "vector_import/register_vector_import.h"
#include "platform/number_settings.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"

int main(int argc, char** argv) {
  CLI::App app{"lhx-cli: converts Czech forest management plans to ISLHC exchange files"};
  app.require_subcommand(0, 1);
  std::string decimal_separator;
  app.add_option("--decimal-separator", decimal_separator,
                 "decimal separator of numbers shown and read (default: from the locale)")
      ->check(CLI::IsMember({".", ","}));
  app.parse_complete_callback([&decimal_separator] {
    if (!decimal_separator.empty()) lhx::platform::SetDecimalSeparator(decimal_separator[0]);
  });

  // Every dialog is answered by the scripted interface; messages and progress go to stderr.
  lhx::platform::ScriptedUi ui;
  ui.on_message = [](const std::string& text) {
    std::cerr << lhx::platform::Utf8FromWin1250(text) << '\n';
  };
  ui.on_progress = [](const std::string& text) {
    std::cerr << lhx::platform::Utf8FromWin1250(text) << '\n';
  };
  lhx::platform::ScopedUi scoped_ui(ui);
  lhx::RegisterFrameworkClasses();
  lhx::islhc::RegisterIslhcClasses();
  lhx::RegisterVectorImportClasses();

  lhx::cli::AddTableCommands(app);
  lhx::cli::AddExportCommands(app);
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
