/*
 * Translates GIS content into GDAL objects. ContentColumns settles one field type per attribute
 * name across all layers, LayerType and KrovakEastNorth describe each layer, and MakeGeometry and
 * SetFields fill each row. All geometries are built from the content's easting/northing pairs. The
 * rings and parts are handed to their GDAL containers, which take ownership of them.
 */
#include "gis/ogr_features.h"

#include <ogrsf_frmts.h>

#include <charconv>
#include <map>

#include "framework/text_utils.h"
#include "platform/text_encoding.h"

namespace lhx::gis {

namespace {

// Allocates the ring with its full point count, then sets each point by index. The caller passes
// it to addRingDirectly, which takes ownership.
OGRLinearRing* MakeRing(const Ring& ring) {
  auto* out = new OGRLinearRing;
  out->setNumPoints(static_cast<int>(ring.size()), FALSE);
  for (size_t i = 0; i < ring.size(); ++i) out->setPoint(static_cast<int>(i), ring[i].e, ring[i].n);
  return out;
}

}  // namespace

// First pass: merges the attributes of every layer by upper-case name. A name stays numeric only
// while every layer that gives it a value has only numbers, and layers with no value for it do not
// vote. Example: "VEK" with numbers in one layer and "vek" with a text in another become texts in
// both layers. A name with no value anywhere is never entered, so it becomes a text.
std::vector<std::vector<Column>> ContentColumns(const GisContent& content) {
  std::map<std::string, AttributeValues> of_name;  // by the name in upper case
  for (const Layer& layer : content.layers) {
    for (size_t i = 0; i < layer.AttributeNames().size(); ++i) {
      const AttributeValues& values = layer.ValuesOf(i);
      if (!values.any) continue;
      AttributeValues& all = of_name[UpperAscii(layer.AttributeNames()[i])];
      all.any = true;
      all.numbers = all.numbers && values.numbers;
    }
  }
  // Second pass: gives each layer its columns in its own attribute order and case, each typed by
  // the merged entry.
  std::vector<std::vector<Column>> layers;
  for (const Layer& layer : content.layers) {
    std::vector<Column>& columns = layers.emplace_back();
    for (const std::string& name : layer.AttributeNames()) {
      const auto values = of_name.find(UpperAscii(name));
      columns.push_back({name, values != of_name.end() && values->second.numbers});
    }
  }
  return layers;
}

OGRwkbGeometryType LayerType(GeometryKind kind) {
  switch (kind) {
    case GeometryKind::kArea:
      return wkbMultiPolygon;
    case GeometryKind::kLine:
      return wkbMultiLineString;
    case GeometryKind::kPoint:
      return wkbPoint;
    case GeometryKind::kNone:
      break;
  }
  return wkbNone;
}

// The axis strategy makes GDAL take x as easting and y as northing, whatever axis order the EPSG
// definition declares. MakeGeometry relies on this by passing e before n.
std::unique_ptr<OGRSpatialReference> KrovakEastNorth() {
  auto srs = std::make_unique<OGRSpatialReference>();
  srs->importFromEPSG(kKrovakEastNorth);
  srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return srs;
}

// Areas and lines always give a multi-geometry, which is empty when the feature has no parts. A
// point layer uses only the feature's first point.
std::unique_ptr<OGRGeometry> MakeGeometry(const Feature& feature, GeometryKind kind) {
  switch (kind) {
    case GeometryKind::kArea: {
      auto areas = std::make_unique<OGRMultiPolygon>();
      for (const Polygon& polygon : feature.polygons) {
        // The polygon is created with new and handed to addGeometryDirectly, which takes ownership
        // of it and of the rings added to it.
        auto* part = new OGRPolygon;
        part->addRingDirectly(MakeRing(polygon.shell));
        for (const Ring& hole : polygon.holes) part->addRingDirectly(MakeRing(hole));
        areas->addGeometryDirectly(part);
      }
      return areas;
    }
    case GeometryKind::kLine: {
      auto lines = std::make_unique<OGRMultiLineString>();
      for (const Ring& vertices : feature.lines) {
        auto* line = new OGRLineString;
        line->setNumPoints(static_cast<int>(vertices.size()), FALSE);
        for (size_t i = 0; i < vertices.size(); ++i) {
          line->setPoint(static_cast<int>(i), vertices[i].e, vertices[i].n);
        }
        lines->addGeometryDirectly(line);
      }
      return lines;
    }
    case GeometryKind::kPoint:
      if (feature.points.empty()) return nullptr;
      return std::make_unique<OGRPoint>(feature.points.front().e, feature.points.front().n);
    case GeometryKind::kNone:
      break;
  }
  return nullptr;
}

// Each attribute is looked up first at the field after the previous match, and only on a miss by
// name across all fields. Example: fields A, B, C with attributes A, B, C match at 0, 1 and 2
// without a search. An unknown attribute leaves the guess where it was.
void SetFields(OGRFeature& row, const Feature& feature) {
  // The attributes mostly come in the order of the fields.
  int guess = 0;
  for (const Attribute& attribute : feature.attributes) {
    const int index = guess < row.GetFieldCount() &&
                              EQUAL(row.GetFieldDefnRef(guess)->GetNameRef(), attribute.name.c_str())
                          ? guess
                          : row.GetFieldIndex(attribute.name.c_str());
    // The guess advances even for an empty value, so the next attribute is still tried at the
    // following field.
    if (index >= 0) guess = index + 1;
    if (attribute.value.empty() || index < 0) continue;
    if (row.GetFieldDefnRef(index)->GetType() == OFTReal) {
      // Independent of the locale: a program that loads the driver may read "," as the point.
      double value = 0;
      std::from_chars(attribute.value.data(), attribute.value.data() + attribute.value.size(),
                      value);
      row.SetField(index, value);
    } else {
      // Text is stored as Windows-1250 and converted to the UTF-8 that GDAL fields take.
      row.SetField(index, platform::Utf8FromWin1250(attribute.value).c_str());
    }
  }
}

}  // namespace lhx::gis
