// Converts a generated plan's map (the large plan of 500 compartments, about 53,000 stand
// groups, or `--compartments N` of the same density) to a GeoPackage and, in the same run,
// times ogr2ogr copying the produced GeoPackage to a new one. Prints both times and their
// ratio.
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gis/gis_export.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/scripted_ui.h"
#include "shell/main_tool.h"
#include "shell/register_all_classes.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  lhx::planbuilder::GeneratorOptions options = lhx::planbuilder::LargePlanOptions();
  if (argc == 3 && std::string(argv[1]) == "--compartments")
    options.compartments = std::atoi(argv[2]);
  const fs::path root =
      fs::temp_directory_path() / fmt::format("lhx-bench-gis-{}", options.compartments);
  fs::remove_all(root);
  lhx::planbuilder::WritePlanForms(lhx::planbuilder::GeneratePlan(options), root.string(),
                                   {"map", "scripts"});
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  lhx::shell::RegisterAllClasses();
  // The plan's start scripts leave the map's layer description in the world.
  lhx::shell::ProgramSession session;
  session.StartUp({}, root.string());

  const fs::path out = root / "plan.gpkg";
  const auto start = std::chrono::steady_clock::now();
  const lhx::gis::GisExportResult result = lhx::gis::ExportGis(root.string(), out.string());
  const double gis_seconds = Seconds(start);
  if (!result.written) {
    fmt::print(stderr, "{}\n", result.error);
    return 1;
  }

  const fs::path copy = root / "copy.gpkg";
  const std::string command =
      fmt::format("ogr2ogr -f GPKG '{}' '{}' > /dev/null 2>&1", copy.string(), out.string());
  const auto copy_start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return 1;
  const double copy_seconds = Seconds(copy_start);

  fmt::print("compartments {}: gis {:.3f} s (map reading included), ogr2ogr copy {:.3f} s, "
             "ratio {:.2f}; {} MB GeoPackage, {} reports\n",
             options.compartments, gis_seconds, copy_seconds, gis_seconds / copy_seconds,
             fs::file_size(out) / (1024 * 1024), result.reports.size());
  fs::remove_all(root);
  return 0;
}
