#include "cli/import_commands.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "cli/terminal.h"
#include "islhc/plan_import_file.h"
#include "plan_sources/paradox/empty_plan.h"
#include "plan_sources/paradox/plan_reader.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "shell/program_switches.h"

namespace lhx::cli {

namespace fs = std::filesystem;
namespace {

struct ImportOptions {
  std::string xml;
  std::string plan;
  std::string phs;
  std::string code_lists;
  bool odkor = true;
};

}  // namespace

void AddImportCommands(CLI::App& app) {
  auto options = std::make_shared<ImportOptions>();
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
    shell::SetOdkorXml(options->odkor);
  islhc::PlanImportRequest request;
  request.xml_path = platform::Win1250FromUtf8(options->xml);
  request.plan_directory = platform::Win1250FromUtf8(options->plan);
  request.phs_directory = platform::Win1250FromUtf8(options->phs);
  request.code_lists = platform::Win1250FromUtf8(options->code_lists);
  request.load_code_lists = plan_sources::NactiCiselnikyPHS;
  const islhc::PlanImportResult result = islhc::ImportPlanFile(request);
  if (!result.ok) throw CLI::RuntimeError(1);
  Out().Summary(fmt::format("{}: {} compartments, {} stand groups, {} records written into {}",
                            fs::path(options->xml).filename().string(), result.counts.compartments,
                            result.counts.groups, result.counts.records, options->plan));
});

auto plan_dir = std::make_shared<std::string>();
CLI::App* new_plan = app.add_subcommand(
    "new-plan", "Create an empty 1998 plan database in PLAN_DIR, with PHS beside it");
new_plan->add_option("PLAN_DIR", *plan_dir, "the directory of the new plan")->required();
new_plan->callback([plan_dir] {
  try {
    plan_sources::CreateEmptyPlan(platform::ToFsPath(platform::Win1250FromUtf8(*plan_dir)));
  } catch (const std::exception& error) {
    Out().Error(error.what());
    throw CLI::RuntimeError(1);
  }
});
}  // namespace lhx::cli

}  // namespace lhx::cli
