// Writes a GIS content through GDAL in the format of the file name's extension: a GeoPackage
// (.gpkg) holds one table per layer in the order of the content, and the stand groups' QGIS
// style as the layer's default style (QGIS's table "layer_styles"); an ESRI Shapefile (.shp),
// GeoJSON (.geojson) or FlatGeobuf (.fgb) file holds one layer, so the first layer (the stand
// groups) goes to the file named and every other layer to a file beside it named
// {stem}_{LAYER}{extension}. Spatial layers are in S-JTSK / Krovak East North (EPSG:5514),
// areas as multipolygons, lines as multilinestrings, points as points, the plan levels without
// geometry. Everything is written beside its target and renamed over it when complete; a
// message about a file names the target, never the file written beside it.
//
// Geometry is written as the source gave it. Each feature whose geometry is not valid by the
// OGC rules (a ring that does not close, a hole outside its shell, a ring crossing itself) is
// reported by its label, and by its line in the exchange file when it came from one.
#pragma once

#include <string>
#include <vector>

#include "gis/gis_content.h"

namespace lhx::gis {

struct GisFileResult {
  bool written = false;
  std::string error;                 // why nothing was written
  std::vector<std::string> reports;  // invalid geometry, one line per feature
};

// True when the name's extension is one of the formats above (in any letter case).
bool IsGisFileName(const std::string& path);

// `path` in Windows-1250.
GisFileResult WriteGisFile(const GisContent& content, const std::string& path);

}  // namespace lhx::gis
