// Exports a generated plan (the large plan of 500 compartments, or `--compartments N` of the
// same density) through the plan workspace and, in the same run, times libxml2 parsing the
// file produced. Prints both times, their ratio and the peak resident memory of the export.
#include <fmt/format.h>
#include <libxml/parser.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plan_model/plan_unit.h"
#include "plan_sources/workspace.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/scripted_ui.h"
#include "shell/export_commands.h"
#include "shell/plan_export_workspace.h"
#include "shell/register_all_classes.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  lhx::planbuilder::GeneratorOptions options = lhx::planbuilder::LargePlanOptions();
  if (argc == 3 && std::string(argv[1]) == "--compartments")
    options.compartments = std::atoi(argv[2]);
  const fs::path root =
      fs::temp_directory_path() / fmt::format("lhx-bench-export-{}", options.compartments);
  fs::remove_all(root);
  lhx::planbuilder::WritePlanForms(lhx::planbuilder::GeneratePlan(options), root.string(),
                                   {"rux98", "phs"});
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  lhx::shell::RegisterAllClasses();
  const long before = PeakKilobytes();

  const auto start = std::chrono::steady_clock::now();
  lhx::TLesniCelek workspace;
  if (!lhx::shell::OpenPlanDirectory(workspace, (root / "PLAN98").string())) return 1;
  lhx::shell::PlanExportWorkspace exporting(workspace);
  lhx::shell::ExportOptions export_options;
  export_options.out_dir = (root / "out").string();
  if (lhx::shell::RunExport(lhx::shell::ExportKind::kNumerika, exporting, export_options) !=
      lhx::shell::CommandResult::kDone) {
    return 1;
  }
  const double export_seconds = Seconds(start);
  const long peak = PeakKilobytes();

  const std::string file = (root / "out/ISHULXML" /
                            (std::to_string(workspace.LHC()->GetPropertyInt("LHC_KOD")) + ".xml"))
                               .string();
  const auto parse_start = std::chrono::steady_clock::now();
  xmlDocPtr doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
  const double parse_seconds = Seconds(parse_start);
  if (doc == nullptr) return 1;
  xmlFreeDoc(doc);

  fmt::print("compartments {}: export {:.3f} s, libxml2 parse {:.3f} s, ratio {:.2f}\n",
             options.compartments, export_seconds, parse_seconds, export_seconds / parse_seconds);
  fmt::print("peak memory: {} kB before the export, {} kB after it ({} MB file)\n", before, peak,
             fs::file_size(file) / (1024 * 1024));
  fs::remove_all(root);
  return 0;
}
