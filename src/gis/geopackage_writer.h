// Writes a GIS content as a GeoPackage through GDAL: one table per layer in the order of the
// content, spatial ones in S-JTSK / Krovak East North (EPSG:5514), areas as multipolygons,
// lines as multilinestrings, points as points, the plan levels without geometry. The file is
// written beside its target and renamed over it when complete.
//
// Geometry is written as the source gave it. Each feature whose geometry is not valid by the
// OGC rules (a ring that does not close, a hole outside its shell, a ring crossing itself) is
// reported by its label, and by its line in the exchange file when it came from one.
#pragma once

#include <string>
#include <vector>

#include "gis/gis_content.h"

namespace lhx::gis {

inline constexpr int kKrovakEastNorth = 5514;

struct GeoPackageResult {
  bool written = false;
  std::string error;                 // why nothing was written
  std::vector<std::string> reports;  // invalid geometry, one line per feature
};

// `path` in Windows-1250.
GeoPackageResult WriteGeoPackage(const GisContent& content, const std::string& path);

}  // namespace lhx::gis
