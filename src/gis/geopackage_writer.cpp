#include "gis/geopackage_writer.h"

#include <fmt/format.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

#include "framework/text_utils.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace lhx::gis {

namespace {

struct DatasetCloser {
  void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

// A number that keeps its value as a real; a code written with a leading zero ("05") does not.
bool IsNumber(const std::string& text) {
  if (text.size() > 1 && text[0] == '0' && text[1] != '.') return false;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

struct Column {
  std::string name;
  bool real = true;  // every value given is a number
  bool any = false;  // some value is given
};

// The union of the features' attributes, in the order they are met. Keys stay texts ("2a").
std::vector<Column> ColumnsOf(const Layer& layer) {
  std::vector<Column> columns;
  for (const Feature& feature : layer.features) {
    for (const Attribute& attribute : feature.attributes) {
      Column* column = nullptr;
      for (Column& have : columns) {
        if (SameTextAscii(have.name, attribute.name)) column = &have;
      }
      if (column == nullptr) column = &columns.emplace_back(Column{attribute.name});
      if (attribute.value.empty()) continue;
      column->any = true;
      column->real = column->real && !IsKeyAttribute(attribute.name) && IsNumber(attribute.value);
    }
  }
  return columns;
}

OGRLinearRing* MakeRing(const Ring& ring) {
  auto* out = new OGRLinearRing;
  out->setNumPoints(static_cast<int>(ring.size()), FALSE);
  for (size_t i = 0; i < ring.size(); ++i) out->setPoint(static_cast<int>(i), ring[i].e, ring[i].n);
  return out;
}

bool IsClosedRing(const Ring& ring) {
  return ring.size() >= 4 && ring.front().e == ring.back().e && ring.front().n == ring.back().n;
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

// What is wrong with an area feature's geometry, or empty.
std::string GeometryFault(const Feature& feature, const OGRGeometry& geometry) {
  for (const Polygon& polygon : feature.polygons) {
    if (!IsClosedRing(polygon.shell)) return "a ring is not closed";
    for (const Ring& hole : polygon.holes) {
      if (!IsClosedRing(hole)) return "a ring is not closed";
    }
  }
  // GEOS says why through GDAL's error handler; keep it from the terminal and report it.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  CPLErrorReset();
  const bool valid = geometry.IsValid();
  const std::string reason = CPLGetLastErrorMsg();
  CPLPopErrorHandler();
  if (valid) return {};
  return reason.empty() ? "not valid by the OGC rules" : "not valid by the OGC rules: " + reason;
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

class Writer {
 public:
  Writer(GDALDataset& dataset, GeoPackageResult& result) : dataset_(dataset), result_(result) {
    srs_.importFromEPSG(kKrovakEastNorth);
    srs_.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  }

  bool WriteLayer(const Layer& layer) {
    const bool spatial = layer.geometry != GeometryKind::kNone;
    OGRLayer* out = dataset_.CreateLayer(layer.name.c_str(), spatial ? &srs_ : nullptr,
                                         LayerType(layer.geometry), nullptr);
    if (out == nullptr) return Fail(fmt::format("layer {} cannot be created", layer.name));
    const std::vector<Column> columns = ColumnsOf(layer);
    for (const Column& column : columns) {
      OGRFieldDefn field(column.name.c_str(), column.real && column.any ? OFTReal : OFTString);
      if (out->CreateField(&field) != OGRERR_NONE) {
        return Fail(fmt::format("field {} of layer {} cannot be created", column.name, layer.name));
      }
    }
    if (dataset_.StartTransaction() != OGRERR_NONE) return Fail("no transaction");
    for (const Feature& feature : layer.features) {
      if (!WriteFeature(*out, layer, feature)) return false;
    }
    if (dataset_.CommitTransaction() != OGRERR_NONE) return Fail("the transaction failed");
    return true;
  }

 private:
  bool WriteFeature(OGRLayer& out, const Layer& layer, const Feature& feature) {
    OGRFeature row(out.GetLayerDefn());
    for (const Attribute& attribute : feature.attributes) {
      if (attribute.value.empty()) continue;
      const int index = row.GetFieldIndex(attribute.name.c_str());
      if (index < 0) continue;
      if (row.GetFieldDefnRef(index)->GetType() == OFTReal) {
        row.SetField(index, std::stod(attribute.value));
      } else {
        row.SetField(index, platform::Utf8FromWin1250(attribute.value).c_str());
      }
    }
    if (std::unique_ptr<OGRGeometry> geometry = MakeGeometry(feature, layer.geometry)) {
      if (layer.geometry == GeometryKind::kArea) Check(feature, *geometry);
      row.SetGeometryDirectly(geometry.release());
    }
    if (out.CreateFeature(&row) != OGRERR_NONE) {
      return Fail(fmt::format("{} cannot be written", feature.label));
    }
    return true;
  }

  void Check(const Feature& feature, const OGRGeometry& geometry) {
    const std::string fault = GeometryFault(feature, geometry);
    if (fault.empty()) return;
    result_.reports.push_back(
        feature.source_line > 0
            ? fmt::format("{}, line {}: {}", feature.label, feature.source_line, fault)
            : fmt::format("{}: {}", feature.label, fault));
  }

  bool Fail(const std::string& error) {
    result_.error = error;
    return false;
  }

  GDALDataset& dataset_;
  GeoPackageResult& result_;
  OGRSpatialReference srs_;
};

}  // namespace

GeoPackageResult WriteGeoPackage(const GisContent& content, const std::string& path) {
  static std::once_flag registered;
  std::call_once(registered, [] { GDALAllRegister(); });
  GeoPackageResult result;
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
  if (driver == nullptr) {
    result.error = "GDAL has no GeoPackage driver";
    return result;
  }
  const std::filesystem::path target = platform::ToFsPath(path);
  std::filesystem::path part = target;
  part += ".part.gpkg";
  std::error_code ignored;
  std::filesystem::remove(part, ignored);
  {
    Dataset dataset(driver->Create(part.string().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (dataset == nullptr) {
      result.error = fmt::format("{} cannot be created: {}", part.string(), CPLGetLastErrorMsg());
      return result;
    }
    Writer writer(*dataset, result);
    for (const Layer& layer : content.layers) {
      if (!writer.WriteLayer(layer)) break;
    }
  }
  if (!result.error.empty()) {
    std::filesystem::remove(part, ignored);
    return result;
  }
  std::error_code error;
  std::filesystem::rename(part, target, error);
  if (error) {
    result.error = fmt::format("{} cannot be replaced: {}", path, error.message());
    std::filesystem::remove(part, ignored);
    return result;
  }
  result.written = true;
  return result;
}

}  // namespace lhx::gis
