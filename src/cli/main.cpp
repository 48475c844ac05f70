// lhx-cli: the converter's commands from a terminal, for batch use. Every message that the
// window would show goes to standard error; the exit status is non-zero when a command
// ended with an error.
//
// Before any command the program starts up as the window does: the world and its main tool,
// the options file (an ".ini" parameter, else lhx.ini beside the program), a ".ksl" parameter
// or the options' StartScript, then the start scripts SysReg.Ksl and Model.Ksl beside the
// program. The ".ksl" and ".ini" parameters come first: lhx-cli [X.ksl] [Y.ini] COMMAND ...
#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/class_commands.h"
#include "cli/export_commands.h"
#include "cli/gis_commands.h"
#include "cli/import_commands.h"
#include "cli/script_commands.h"
#include "cli/table_commands.h"
#include "framework/class_registry.h"
#include "framework/world.h"
#include "geometry/register_geometry.h"
#include "islhc/export_lhc_xml.h"
#include "persistence/stream_tools.h"
#include "platform/number_settings.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "scripts/register_scripts.h"
#include "shell/main_tool.h"
#include "shell/register_all_classes.h"

namespace {

bool IsStartParameter(const std::string& argument) {
  if (argument.size() < 4) return false;
  std::string extension = argument.substr(argument.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension == ".KSL" || extension == ".INI";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"lhx-cli: converts Czech forest management plans to ISLHC exchange files"};
  app.require_subcommand(0, 1);
  std::string decimal_separator;
  app.add_option("--decimal-separator", decimal_separator,
                 "decimal separator of numbers shown and read (default: from the locale)")
      ->check(CLI::IsMember({".", ","}));
  // The questions of the recomputations ("Ano", "Ne", "Ano všem", "Ne všem"); "ne" keeps
  // the planner's own values and prints every question, so a batch log shows each case.
  const std::map<std::string, lhx::platform::AnswerToAll> question_answers = {
      {"ano", lhx::platform::AnswerToAll::kYes},
      {"ne", lhx::platform::AnswerToAll::kNo},
      {"ano-vsem", lhx::platform::AnswerToAll::kYesToAll},
      {"ne-vsem", lhx::platform::AnswerToAll::kNoToAll}};
  lhx::platform::ScriptedUi ui;
  app.add_option("--questions", ui.default_to_all,
                 "answer to the questions of the recomputations: ano, ne, ano-vsem, ne-vsem "
                 "(default: ne)")
      ->transform(CLI::CheckedTransformer(question_answers, CLI::ignore_case));
  app.parse_complete_callback([&decimal_separator] {
    if (!decimal_separator.empty()) lhx::platform::SetDecimalSeparator(decimal_separator[0]);
  });

  // Every dialog is answered by the scripted interface; messages and progress go to stderr.
  ui.on_message = [](const std::string& text) {
    std::cerr << lhx::platform::Utf8FromWin1250(text) << '\n';
  };
  ui.on_progress = [](const std::string& text) {
    std::cerr << lhx::platform::Utf8FromWin1250(text) << '\n';
  };
  lhx::platform::ScopedUi scoped_ui(ui);
  lhx::shell::RegisterAllClasses();

  // The leading ".ksl" and ".ini" parameters belong to the start-up, not to CLI11.
  std::vector<std::string> start_parameters;
  std::vector<char*> arguments{argv[0]};
  int i = 1;
  for (; i < argc && IsStartParameter(argv[i]); ++i) {
    start_parameters.push_back(lhx::platform::Win1250FromUtf8(argv[i]));
  }
  for (; i < argc; ++i) arguments.push_back(argv[i]);

  lhx::shell::TProtocolWindow::OnLine() = [](const std::string& text) {
    std::cerr << lhx::platform::Utf8FromWin1250(text) << '\n';
  };
  lhx::shell::ProgramSession session;
  session.StartUp(start_parameters);

  lhx::cli::AddTableCommands(app);
  lhx::cli::AddExportCommands(app);
  lhx::cli::AddGisCommands(app);
  lhx::cli::AddImportCommands(app);
  lhx::cli::AddScriptCommands(app, session);
  lhx::cli::AddClassCommands(app);
  try {
    app.parse(static_cast<int>(arguments.size()), arguments.data());
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (app.get_subcommands().empty()) {
    std::cout << app.help();
  }
  return 0;
}
