// "gis SOURCE OUT.gpkg": the plan's map for GIS users. SOURCE is a plan directory, whose map
// is read from its map directory "MAPA" (or from the directory given), or an exchange file
// with map.
#pragma once

#include <string>
#include <vector>

namespace lhx::gis {

// The plan's map directory: "MAPA" in the plan directory.
inline constexpr const char* kPlanMapDirectory = "MAPA";

struct GisExportResult {
  bool written = false;
  std::string error;                 // why nothing was written
  std::vector<std::string> reports;  // what was found wrong in the source, one line each
};

struct GisSourceOptions {
  std::string map_directory;  // empty: the plan directory's "MAPA"
};

// Paths in Windows-1250. A plan directory's map is read into the world (DATA/LAYERS and
// DATA/HIERARCHY).
GisExportResult ExportGis(const std::string& source, const std::string& out,
                          const GisSourceOptions& options = {});

}  // namespace lhx::gis
