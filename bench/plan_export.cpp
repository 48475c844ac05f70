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

#include "generated_plan.h"
#include "plan_model/plan_unit.h"
#include "plan_sources/workspace.h"
#include "platform/scripted_ui.h"
#include "shell/export_commands.h"
#include "shell/plan_export_workspace.h"
#include "shell/register_all_classes.h"

namespace {

// ru_maxrss is a high-water mark, reported in kilobytes on Linux; it never goes down during the
// process.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // Writes the rux98 and phs forms into a temporary directory named from the "export" tag and the
  // compartment count.
  const lhx::bench::GeneratedPlan plan =
      lhx::bench::WriteGeneratedPlan(argc, argv, "export", {"rux98", "phs"});
  const fs::path& root = plan.root;
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  lhx::shell::RegisterAllClasses();
  // This already includes the peak of generating and writing the plan, so the later figure differs
  // only if the export climbs above it.
  const long before = PeakKilobytes();

  // The timing covers opening the plan directory as well as the export itself.
  const auto start = std::chrono::steady_clock::now();
  lhx::TLesniCelek workspace;
  if (!lhx::shell::OpenPlanDirectory(workspace, (root / "PLAN98").string())) return 1;
  lhx::shell::PlanExportWorkspace exporting(workspace);
  lhx::shell::ExportOptions export_options;
  export_options.out_dir = (root / "out").string();
  // A failed export returns 1 without a message and leaves root on disk.
  if (lhx::shell::RunExport(lhx::shell::ExportKind::kNumerika, exporting, export_options) !=
      lhx::shell::CommandResult::kDone) {
    return 1;
  }
  const double export_seconds = lhx::bench::Seconds(start);
  const long peak = PeakKilobytes();

  // The file is named from the unit's LHC_KOD property; a value of 123 gives out/ISHULXML/123.xml.
  const std::string file = (root / "out/ISHULXML" /
                            (std::to_string(workspace.LHC()->GetPropertyInt("LHC_KOD")) + ".xml"))
                               .string();
  const auto parse_start = std::chrono::steady_clock::now();
  // XML_PARSE_NONET stops any network fetch and XML_PARSE_HUGE lifts libxml2's size limits for the
  // large file; the parse is timed on its own, after the export.
  xmlDocPtr doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
  const double parse_seconds = lhx::bench::Seconds(parse_start);
  if (doc == nullptr) return 1;
  xmlFreeDoc(doc);

  fmt::print("compartments {}: export {:.3f} s, libxml2 parse {:.3f} s, ratio {:.2f}\n",
             plan.compartments, export_seconds, parse_seconds, export_seconds / parse_seconds);
  fmt::print("peak memory: {} kB before the export, {} kB after it ({} MB file)\n", before, peak,
             fs::file_size(file) / (1024 * 1024));
  fs::remove_all(root);
  return 0;
}
