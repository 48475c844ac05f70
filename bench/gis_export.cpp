// Converts a generated plan's map (the large plan of 500 compartments, about 53,000 stand
// groups, or `--compartments N` of the same density) to a GeoPackage and, in the same run,
// times ogr2ogr copying the produced GeoPackage to a new one. Prints both times and their
// ratio.
#include "gis/gis_export.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "generated_plan.h"
#include "platform/scripted_ui.h"
#include "shell/gis_command.h"
#include "shell/main_tool.h"
#include "shell/register_all_classes.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const lhx::bench::GeneratedPlan plan =
      lhx::bench::WriteGeneratedPlan(argc, argv, "gis", {"map", "scripts"});
  const fs::path& root = plan.root;
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  lhx::shell::RegisterAllClasses();
  // The plan's start scripts leave the map's layer description in the world.
  lhx::shell::ProgramSession session;
  session.StartUp({}, root.string());

  const fs::path out = root / "plan.gpkg";
  const auto start = std::chrono::steady_clock::now();
  const lhx::gis::GisExportResult result = lhx::shell::RunGis({root.string(), out.string()});
  const double gis_seconds = lhx::bench::Seconds(start);
  if (!result.written) {
    fmt::print(stderr, "{}\n", result.error);
    return 1;
  }

  const fs::path copy = root / "copy.gpkg";
  const std::string command =
      fmt::format("ogr2ogr -f GPKG '{}' '{}' > /dev/null 2>&1", copy.string(), out.string());
  const auto copy_start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return 1;
  const double copy_seconds = lhx::bench::Seconds(copy_start);

  fmt::print(
      "compartments {}: gis {:.3f} s (map reading included), ogr2ogr copy {:.3f} s, "
      "ratio {:.2f}; {} MB GeoPackage, {} reports\n",
      plan.compartments, gis_seconds, copy_seconds, gis_seconds / copy_seconds,
      fs::file_size(out) / (1024 * 1024), result.reports.size());
  fs::remove_all(root);
  return 0;
}
