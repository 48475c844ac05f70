/*
 * Registers "import" and "new-plan". Import copies the typed strings into shell::ImportOptions as
 * paths, calls ImportExchangeFile and prints a counts summary on success. On failure it throws
 * without printing a message of its own. New-plan treats an empty string from CreateNewPlan as
 * success and any other string as the error to print.
 */
#include "cli/import_commands.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cli/terminal.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "shell/import_command.h"

namespace lhx::cli {

namespace {

struct ImportArguments {
  std::string xml;
  std::string plan;
  std::string phs;
  std::string code_lists;
  // Defaults to true, and capture_default_str shows that default in the help. It is an option, so
  // it takes a value, for example --odkor=false.
  bool odkor = true;
};

}  // namespace

void AddImportCommands(CLI::App& app) {
  auto options = std::make_shared<ImportArguments>();
  CLI::App* import = app.add_subcommand(
      "import",
      "Read an exchange file into the 1998 plan database of PLAN_DIR (the plan is "
      "replaced only when the whole import succeeds)");
  import->add_option("FILE", options->xml, "the exchange file (.xml)")->required();
  import->add_option("PLAN_DIR", options->plan, "the plan directory")->required();
  import->add_option("--phs", options->phs, "the PHS directory (default: PHS beside PLAN_DIR)");
  import->add_option("--code-lists", options->code_lists,
                     "the code-list directory (default: CISELNIK beside the program)");
  import
      ->add_option("--odkor", options->odkor,
                   "volumes in the file are without bark (V XML odkorněno), as exported")
      ->capture_default_str();
  import->callback([options] {
    shell::ImportOptions import_options;
    import_options.xml = platform::PathFromUtf8(options->xml);
    import_options.plan_dir = platform::PathFromUtf8(options->plan);
    // Left empty when --phs or --code-lists is not given; this file does not fill in the defaults
    // named in the help.
    import_options.phs_dir = platform::PathFromUtf8(options->phs);
    import_options.code_lists = platform::PathFromUtf8(options->code_lists);
    import_options.odkor = options->odkor;
    const shell::ImportResult result = shell::ImportExchangeFile(import_options);
    // Fails with exit status 1 and prints nothing here.
    if (!result.ok) throw CLI::RuntimeError(1);
    // Only the exchange file's name appears in the summary; the plan directory appears as typed.
    Out().Summary(fmt::format("{}: {} compartments, {} stand groups, {} records written into {}",
                              platform::Utf8FromPath(import_options.xml.filename()),
                              result.counts.compartments, result.counts.groups,
                              result.counts.records, options->plan));
  });

  auto plan_dir = std::make_shared<std::string>();
  CLI::App* new_plan = app.add_subcommand(
      "new-plan", "Create an empty 1998 plan database in PLAN_DIR, with PHS beside it");
  new_plan->add_option("PLAN_DIR", *plan_dir, "the directory of the new plan")->required();
  new_plan->callback([plan_dir] {
    const std::string error = shell::CreateNewPlan(platform::PathFromUtf8(*plan_dir));
    // An empty string means the plan was created.
    if (error.empty()) return;
    Out().Error(platform::Utf8FromWin1250(error));
    throw CLI::RuntimeError(1);
  });
}

}  // namespace lhx::cli
