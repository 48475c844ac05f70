// A GIS content in GDAL's terms: the fields of its layers, their geometry types, and each
// feature as GDAL's feature. The GIS files lhx writes and the GDAL driver that reads plans
// both use these, so a plan's layers look the same whichever way they are opened.
#pragma once

#include <ogr_core.h>

#include <memory>
#include <string>
#include <vector>

#include "gis/gis_content.h"

class OGRFeature;
class OGRGeometry;
class OGRSpatialReference;

namespace lhx::gis {

inline constexpr int kKrovakEastNorth = 5514;

struct Column {
  std::string name;
  bool real = false;  // a real number, else a text
};

// The fields of each layer of the content, in the order of the layers: a layer's fields are
// its features' attributes in the order they are met. A field is a real number when the
// attribute is no key and no code and every value given to an attribute of that name, in any
// layer, is a number that keeps its value as a real (a code written "05" does not); otherwise
// it is a text. So a name has one type in every layer.
std::vector<std::vector<Column>> ContentColumns(const GisContent& content);

// Areas as multipolygons, lines as multilinestrings, points as points, wkbNone for tables.
OGRwkbGeometryType LayerType(GeometryKind kind);

// S-JTSK / Krovak East North (EPSG:5514), easting first.
std::unique_ptr<OGRSpatialReference> KrovakEastNorth();

// The feature's geometry as the source gave it; null for a table or a point feature without
// its point.
std::unique_ptr<OGRGeometry> MakeGeometry(const Feature& feature, GeometryKind kind);

// Sets the row's fields from the feature's attributes (texts in UTF-8; attributes without a
// value and those the row has no field for are left unset).
void SetFields(OGRFeature& row, const Feature& feature);

}  // namespace lhx::gis
