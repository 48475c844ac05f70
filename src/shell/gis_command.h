// "gis SOURCE OUT": the plan's map for GIS users, with the values of the plan beside it joined
// to its stand groups and land units. The plan is opened and exported by the shell's export.
#pragma once

#include <filesystem>
#include <string>

#include "gis/gis_export.h"

namespace lhx::shell {

struct GisOptions {
  std::filesystem::path source;   // a plan directory or an exchange file with map
  std::filesystem::path out;      // the file to write; its extension chooses the format
  std::filesystem::path map_dir;  // empty: "MAPA" in the plan directory or beside it
};

gis::GisExportResult RunGis(const GisOptions& options);

// The export of a plan directory's plan without map into `out_directory`, as gis takes it:
// the exchange file's path, or empty when the plan did not open or the export failed.
std::string ExportPlanForGis(const std::string& plan_directory, const std::string& out_directory);

}  // namespace lhx::shell
