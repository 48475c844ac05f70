// "gis SOURCE OUT": the plan's map for GIS users. SOURCE is a plan directory, whose map is
// read from its map directory "MAPA" in it or beside it, as the export with map finds it (or
// from the directory given), or an exchange file with map.
#pragma once

#include <string>
#include <vector>

#include "gis/plan_values.h"

namespace lhx::gis {

struct GisExportResult {
  bool written = false;
  std::string error;                 // why nothing was written
  std::vector<std::string> reports;  // what was found wrong in the source, one line each
  // What was written.
  int layers = 0;
  long features = 0;
  long stand_groups = 0;
};

struct GisSourceOptions {
  std::string map_directory;  // empty: "MAPA" in the plan directory or beside it
  // How the plan of a plan directory is exported to have its values joined to the map; the
  // shell's gis command hands in its export. Without one a plan cannot be read.
  PlanExchangeExport export_plan;
};

// Paths in Windows-1250. A plan directory's map is read into the world (DATA/LAYERS and
// DATA/HIERARCHY).
GisExportResult ExportGis(const std::string& source, const std::string& out,
                          const GisSourceOptions& options = {});

}  // namespace lhx::gis
