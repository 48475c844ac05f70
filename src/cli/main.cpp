// lhx-cli: the converter's commands from a terminal, for batch use. Messages, progress and
// the closing summary go to standard error (see cli/terminal.h for what each level shows);
// the exit status is 0 on success, 1 when the work failed and 2 for wrong usage.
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
#include "cli/terminal.h"
#include "lhx_build_info.h"
#include "platform/number_settings.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "shell/main_tool.h"
#include "shell/register_all_classes.h"

namespace {

constexpr int kWrongUsage = 2;

bool IsStartParameter(const std::string& argument) {
  if (argument.size() < 4) return false;
  std::string extension = argument.substr(argument.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension == ".KSL" || extension == ".INI";
}

}  // namespace

int main(int argc, char** argv) {
  using lhx::cli::Out;
  using lhx::platform::Utf8FromWin1250;
  CLI::App app{"lhx-cli: converts Czech forest management plans to ISLHC exchange files"};
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", lhx::VersionLine("lhx-cli"), "print the version and exit");
  bool quiet = false;
  bool verbose = false;
  auto* quiet_flag = app.add_flag("-q,--quiet", quiet, "print only errors");
  app.add_flag("-v,--verbose", verbose,
               "print also every step of the work (the texts of the window's progress line)")
      ->excludes(quiet_flag);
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
                 "answer to the questions of the recomputations (default: ne)")
      ->transform(CLI::CheckedTransformer(question_answers, CLI::ignore_case)
                      .description("{ano,ne,ano-vsem,ne-vsem}"));

  // Every dialog is answered by the scripted interface; what it shows goes to the terminal.
  ui.on_message = [](const std::string& text) { Out().Message(Utf8FromWin1250(text)); };
  ui.on_progress = [](const std::string& text) { Out().Trace(Utf8FromWin1250(text)); };
  ui.on_progress_count = [](const std::string& label, long done, long total) {
    Out().Progress(Utf8FromWin1250(label), done, total);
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
    Out().Trace(Utf8FromWin1250(text));
  };
  lhx::shell::ProgramSession session;
  // The start-up runs once the command line is known to be right, before the command.
  app.parse_complete_callback([&] {
    Out().SetVerbosity(quiet     ? lhx::cli::Verbosity::kQuiet
                       : verbose ? lhx::cli::Verbosity::kVerbose
                                 : lhx::cli::Verbosity::kNormal);
    if (!decimal_separator.empty()) lhx::platform::SetDecimalSeparator(decimal_separator[0]);
    if (!app.get_subcommands().empty()) session.StartUp(start_parameters);
  });

  lhx::cli::AddTableCommands(app);
  lhx::cli::AddExportCommands(app);
  lhx::cli::AddGisCommands(app);
  lhx::cli::AddImportCommands(app);
  lhx::cli::AddScriptCommands(app, session);
  lhx::cli::AddClassCommands(app);
  try {
    app.parse(static_cast<int>(arguments.size()), arguments.data());
  } catch (const CLI::RuntimeError& failed) {
    // A command's work failed: its messages kept back by --quiet are shown now.
    Out().Failed();
    return failed.get_exit_code();
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e);
    return status == 0 ? 0 : kWrongUsage;
  }
  if (app.get_subcommands().empty()) {
    std::cerr << app.help();
    return kWrongUsage;
  }
  return 0;
}
