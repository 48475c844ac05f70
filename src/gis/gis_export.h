// "gis SOURCE OUT": the plan's map for GIS users. SOURCE is a plan directory, whose map is
// read from its map directory "MAPA" in it or beside it, as the export with map finds it (or
// from the directory given), a map directory alone, or an exchange file with map.
#pragma once

#include <string>
#include <vector>

#include "gis/plan_values.h"
#include "gis/gis_content.h"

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
  // A plan directory without a map gives the plan's units without geometry, instead of failing.
  bool plan_without_map = false;
};

// Reads SOURCE as ExportGis does, into `content`. False, with `error` naming the source and
// what is wrong, when it cannot be read. Paths in Windows-1250.
bool ReadGisSource(const std::string& source, const GisSourceOptions& options, GisContent& content,
                   std::string& error);

// Whether the directory is a map directory: it holds a block directory (NAME.BLK) with its
// coordinate file TN.CRD.
bool IsMapDirectory(const std::string& directory);

// Paths in Windows-1250. A plan directory's map is read into the world (DATA/LAYERS and
// DATA/HIERARCHY).
GisExportResult ExportGis(const std::string& source, const std::string& out,
                          const GisSourceOptions& options = {});

}  // namespace lhx::gis
