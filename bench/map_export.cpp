// Times the export with map of the large plan (500 compartments, about 53,000 stand groups;
// its map has one area per stand group and land unit), or of `--compartments N` of the same
// density: reading the map, then exporting the
// plan with its map through the plan workspace, and, in the same run, libxml2 parsing the
// file written. The plan is also exported without its map, so that the map's share shows.
// Reports processor times, the ratios to the parsing and the peak memory after each step.
#include <fmt/format.h>
#include <libxml/parser.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "forest_map/map_panel.h"
#include "framework/element.h"
#include "plan_sources/workspace.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/scripted_ui.h"
#include "shell/export_commands.h"
#include "shell/main_tool.h"
#include "shell/plan_export_workspace.h"
#include "shell/register_all_classes.h"

namespace {

// Processor time of the process: the machine is shared, so wall time says little.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  namespace pb = lhx::planbuilder;
  std::string pattern = (fs::temp_directory_path() / "lhx-bench-map-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path root = pattern;
  pb::GeneratorOptions generator = pb::LargePlanOptions();
  if (argc == 3 && std::string(argv[1]) == "--compartments") {
    generator.compartments = std::atoi(argv[2]);
  }
  pb::WritePlanForms(pb::GeneratePlan(generator), root, {"rux98", "phs", "map", "scripts"});

  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  lhx::shell::RegisterAllClasses();
  lhx::shell::ProgramSession session;
  session.StartUp({}, root.string());

  double start = CpuSeconds();
  lhx::forest_map::TTarvinnPanel panel;
  panel.SetLHCDir((root / "MAPA").string());
  panel.ReadForest();
  panel.BindHierarchy();
  const double read_seconds = CpuSeconds() - start;
  const double read_megabytes = PeakMegabytes();
  if (!panel.HasForest()) {
    fmt::print("the map was not read\n");
    return 1;
  }

  lhx::TLesniCelek workspace;
  workspace.SetCodeListDirectory(LHX_DATA_DIR "/ciselnik");
  if (!lhx::shell::OpenPlanDirectory(workspace, (root / "PLAN98").string())) return 1;
  lhx::shell::PlanExportWorkspace exporting(workspace);
  exporting.SetMapPanel(&panel);
  // The plan without its map first, so that the map's share of the export shows.
  auto export_timed = [&](lhx::shell::ExportKind kind, const char* out) {
    lhx::shell::ExportOptions options;
    options.out_dir = (root / out).string();
    options.dtd_directory = LHX_DATA_DIR;
    const double begin = CpuSeconds();
    if (lhx::shell::RunExport(kind, exporting, options) != lhx::shell::CommandResult::kDone) {
      fmt::print("the export failed: {}\n", ui.messages.empty() ? "" : ui.messages.back());
      std::exit(1);
    }
    return CpuSeconds() - begin;
  };
  const double plan_seconds = export_timed(lhx::shell::ExportKind::kNumerika, "plan");
  const double export_seconds = export_timed(lhx::shell::ExportKind::kWithMap, "out");
  const double export_megabytes = PeakMegabytes();
  const std::string xml = (root / "out" / "ISHULXML" /
                           (std::to_string(exporting.Unit()->GetPropertyInt("LHC_KOD")) + ".xml"))
                              .string();

  start = CpuSeconds();
  xmlDocPtr doc = xmlReadFile(xml.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
  const double parse_seconds = CpuSeconds() - start;
  if (doc == nullptr) {
    fmt::print("libxml2 could not parse the file written\n");
    return 1;
  }
  xmlFreeDoc(doc);

  fmt::print("map read: {:.2f} s (peak memory then {:.0f} MB)\n", read_seconds, read_megabytes);
  fmt::print(
      "plan exported without map: {:.2f} s; with its map: {:.2f} s, file {} MB (peak "
      "memory then {:.0f} MB)\n",
      plan_seconds, export_seconds, fs::file_size(xml) / (1024 * 1024), export_megabytes);
  fmt::print(
      "libxml2 parsing the file: {:.2f} s; ratio export / parse {:.2f}; the map's share "
      "(with map - without) / parse {:.2f}\n",
      parse_seconds, export_seconds / parse_seconds,
      (export_seconds - plan_seconds) / parse_seconds);
  fmt::print("peak memory with libxml2's document {:.0f} MB\n", PeakMegabytes());
  fs::remove_all(root);
  return 0;
}
