#include "gis/ogr_features.h"

#include <ogrsf_frmts.h>

#include <charconv>
#include <cmath>
#include <map>

#include "framework/text_utils.h"
#include "platform/text_encoding.h"

namespace lhx::gis {

namespace {

// A number that keeps its value as a real; a code written with a leading zero ("05") does not.
bool IsNumber(const std::string& text) {
  if (text.size() > 1 && text[0] == '0' && text[1] != '.') return false;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

OGRLinearRing* MakeRing(const Ring& ring) {
  auto* out = new OGRLinearRing;
  out->setNumPoints(static_cast<int>(ring.size()), FALSE);
  for (size_t i = 0; i < ring.size(); ++i) out->setPoint(static_cast<int>(i), ring[i].e, ring[i].n);
  return out;
}

}  // namespace

std::vector<std::vector<Column>> ContentColumns(const GisContent& content) {
  struct Values {
    bool numbers = true;  // every value given is a number
    bool any = false;     // some value is given
  };
  std::map<std::string, Values> of_name;  // by the name in upper case
  for (const Layer& layer : content.layers) {
    for (const Feature& feature : layer.features) {
      for (const Attribute& attribute : feature.attributes) {
        if (attribute.value.empty()) continue;
        Values& values = of_name[UpperAscii(attribute.name)];
        values.any = true;
        values.numbers = values.numbers && !IsKeyAttribute(attribute.name) &&
                         !IsCodeAttribute(attribute.name) && IsNumber(attribute.value);
      }
    }
  }
  std::vector<std::vector<Column>> layers;
  for (const Layer& layer : content.layers) {
    std::vector<Column>& columns = layers.emplace_back();
    for (const Feature& feature : layer.features) {
      for (const Attribute& attribute : feature.attributes) {
        bool present = false;
        for (const Column& have : columns) present = present || SameTextAscii(have.name, attribute.name);
        if (present) continue;
        const auto values = of_name.find(UpperAscii(attribute.name));
        columns.push_back({attribute.name, values != of_name.end() && values->second.any &&
                                               values->second.numbers});
      }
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

std::unique_ptr<OGRSpatialReference> KrovakEastNorth() {
  auto srs = std::make_unique<OGRSpatialReference>();
  srs->importFromEPSG(kKrovakEastNorth);
  srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return srs;
}

std::unique_ptr<OGRGeometry> MakeGeometry(const Feature& feature, GeometryKind kind) {
  switch (kind) {
    case GeometryKind::kArea: {
      auto areas = std::make_unique<OGRMultiPolygon>();
      for (const Polygon& polygon : feature.polygons) {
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

void SetFields(OGRFeature& row, const Feature& feature) {
  for (const Attribute& attribute : feature.attributes) {
    if (attribute.value.empty()) continue;
    const int index = row.GetFieldIndex(attribute.name.c_str());
    if (index < 0) continue;
    if (row.GetFieldDefnRef(index)->GetType() == OFTReal) {
      // Independent of the locale: a program that loads the driver may read "," as the point.
      double value = 0;
      std::from_chars(attribute.value.data(), attribute.value.data() + attribute.value.size(),
                      value);
      row.SetField(index, value);
    } else {
      row.SetField(index, platform::Utf8FromWin1250(attribute.value).c_str());
    }
  }
}

}  // namespace lhx::gis
