/*
 * Writes a GisContent to a GIS file whose format is chosen by the target's extension: a GeoPackage
 * holds every layer, while shapefile, GeoJSON and FlatGeobuf targets get one file per layer.
 * Output is written under a temporary name beside the target and renamed into place only when
 * writing succeeded; on failure the temporary output is removed. Writer creates each layer and its
 * fields and copies features made by ContentLayer::MakeFeature, so files carry what the GDAL
 * driver shows. Area geometry faults go to the result's reports without stopping the write, and
 * errors go to GisFileResult::error with temporary names replaced by the target's.
 */
#include "gis/geopackage_writer.h"

#include <fmt/format.h>
#include <gdal_priv.h>
#include <cpl_string.h>
#include <ogrsf_frmts.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <system_error>

#include "framework/text_utils.h"
#include "gis/content_layers.h"
#include "gis/ogr_features.h"
#include "gis/stand_group_style.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::gis {

namespace {

// GDALClose flushes and closes the dataset; holding it in a unique_ptr closes it on every early
// return.
struct DatasetCloser {
  void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

// A closed ring needs at least four points: a triangle is three corners plus the first repeated.
bool IsClosedRing(const Ring& ring) {
  return ring.size() >= 4 && ring.front().e == ring.back().e && ring.front().n == ring.back().n;
}

// What is wrong with an area feature's geometry, or empty.
std::string GeometryFault(const Feature& feature, const OGRGeometry& geometry) {
  // The content's own rings are checked before GEOS is asked, and the first unclosed shell or hole
  // decides the answer.
  for (const Polygon& polygon : feature.polygons) {
    if (!IsClosedRing(polygon.shell)) return "a ring is not closed";
    for (const Ring& hole : polygon.holes) {
      if (!IsClosedRing(hole)) return "a ring is not closed";
    }
  }
  // GEOS says why through GDAL's error handler; keep it from the terminal and report it.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  // Resetting first makes the message read below come from this IsValid call only.
  CPLErrorReset();
  const bool valid = geometry.IsValid();
  const std::string reason = CPLGetLastErrorMsg();
  CPLPopErrorHandler();
  if (valid) return {};
  return reason.empty() ? "not valid by the OGC rules" : "not valid by the OGC rules: " + reason;
}

// Counts the features written of all there are, for the progress display.
class FeatureCount {
 public:
  explicit FeatureCount(const GisContent& content) {
    for (const Layer& layer : content.layers) total_ += static_cast<long>(layer.FeatureCount());
  }
  void Written() {
    // Progress shows on every 64th feature and on the last: with 130 features, at 64, 128 and 130.
    if (++done_ % 64 == 0 || done_ == total_) {
      platform::Ui().ShowProgressCount(platform::W("prvky"), done_, total_);
    }
  }

 private:
  long total_ = 0;
  long done_ = 0;
};

class Writer {
 public:
  Writer(GDALDataset& dataset, GisFileResult& result, FeatureCount& count)
      : dataset_(dataset), result_(result), count_(count), srs_(KrovakEastNorth()) {}

  bool WriteLayer(const Layer& layer, const std::vector<Column>& columns,
                  char** layer_options = nullptr) {
    const bool spatial = layer.geometry != GeometryKind::kNone;
    // Layers without geometry are created without a spatial reference.
    OGRLayer* out = dataset_.CreateLayer(layer.name.c_str(), spatial ? srs_.get() : nullptr,
                                         LayerType(layer.geometry), layer_options);
    if (out == nullptr) return Fail(fmt::format("layer {} cannot be created", layer.name));
    for (const Column& column : columns) {
      OGRFieldDefn field(column.name.c_str(), column.real ? OFTReal : OFTString);
      if (out->CreateField(&field) != OGRERR_NONE) {
        return Fail(fmt::format("field {} of layer {} cannot be created", column.name, layer.name));
      }
    }
    // A GeoPackage takes a layer's features in one transaction; formats without transactions
    // write them as they come.
    const bool transaction = dataset_.TestCapability(ODsCTransactions) != 0;
    if (transaction && dataset_.StartTransaction() != OGRERR_NONE) return Fail("no transaction");
    // This layer is used only to make features, built on the same columns and reference as the
    // output, so rows match the GDAL driver's.
    const ContentLayer source(layer, columns, srs_.get());
    std::vector<int> same_fields(columns.size());
    // The output fields are created in the same order as the source definition's, so field i maps
    // to field i.
    std::iota(same_fields.begin(), same_fields.end(), 0);
    // A runtime_error while a feature is read or made ends the layer with the layer's name in the
    // error.
    try {
      for (size_t i = 0; i < layer.FeatureCount(); ++i) {
        // A feature that cannot be written ends the layer; Fail has already set the error.
        if (!WriteFeature(*out, source, same_fields, layer, i)) return false;
        count_.Written();
      }
    } catch (const std::runtime_error& failure) {
      return Fail(fmt::format("layer {}: {}", layer.name, failure.what()));
    }
    if (transaction && dataset_.CommitTransaction() != OGRERR_NONE) {
      return Fail("the transaction failed");
    }
    return true;
  }

  // The stand groups' QGIS style, kept as QGIS keeps a layer's default style in a GeoPackage:
  // a row of the table "layer_styles" that names the layer and its geometry column.
  bool WriteStandGroupStyle() {
    // The stand groups' layer supplies the geometry column name; the caller runs this only when
    // that layer exists.
    OGRLayer* groups = dataset_.GetLayerByName(kStandGroups);
    CPLStringList options;
    // The table's key column is named "id".
    options.SetNameValue("FID", "id");
    OGRLayer* styles = dataset_.CreateLayer("layer_styles", nullptr, wkbNone, options.List());
    if (groups == nullptr || styles == nullptr) return Fail("layer layer_styles cannot be created");
    struct StyleField {
      const char* name;
      OGRFieldType type;
      int width;
    };
    // The columns of the layer_styles table that QGIS reads; width 0 leaves a text unlimited.
    static constexpr StyleField kFields[] = {
        {"f_table_catalog", OFTString, 256}, {"f_table_schema", OFTString, 256},
        {"f_table_name", OFTString, 256},    {"f_geometry_column", OFTString, 256},
        {"styleName", OFTString, 30},        {"styleQML", OFTString, 0},
        {"styleSLD", OFTString, 0},          {"useAsDefault", OFTInteger, 0},
        {"description", OFTString, 0},       {"owner", OFTString, 30},
        {"ui", OFTString, 30},               {"update_time", OFTDateTime, 0}};
    for (const StyleField& style_field : kFields) {
      OGRFieldDefn field(style_field.name, style_field.type);
      field.SetWidth(style_field.width);
      // useAsDefault is stored as a boolean.
      if (style_field.type == OFTInteger) field.SetSubType(OFSTBoolean);
      if (styles->CreateField(&field) != OGRERR_NONE) {
        return Fail(fmt::format("field {} of layer layer_styles cannot be created", style_field.name));
      }
    }
    OGRFeature row(styles->GetLayerDefn());
    row.SetField("f_table_catalog", "");
    row.SetField("f_table_schema", "");
    row.SetField("f_table_name", kStandGroups);
    row.SetField("f_geometry_column", groups->GetGeometryColumn());
    row.SetField("styleName", kStandGroups);
    row.SetField("styleQML", StandGroupStyle().c_str());
    row.SetField("useAsDefault", 1);
    // The title is Windows-1250 text and is converted to GDAL's UTF-8.
    row.SetField("description", platform::Utf8FromWin1250(StandGroupStyleTitle()).c_str());
    if (styles->CreateFeature(&row) != OGRERR_NONE) return Fail("the style cannot be written");
    return true;
  }

 private:
  // The layer's feature as the content's layer gives it, into the output's fields (the same,
  // in the same order); its id is the output's to give.
  bool WriteFeature(OGRLayer& out, const ContentLayer& source, const std::vector<int>& same_fields,
                    const Layer& layer, size_t index) {
    // The feature is read through Layer::Read here, so a runtime_error from it reaches the catch
    // in WriteLayer.
    const Feature feature = layer.Read(index);
    const std::unique_ptr<OGRFeature> given = source.MakeFeature(feature, index);
    OGRFeature row(out.GetLayerDefn());
    row.SetFieldsFrom(given.get(), same_fields.data());
    // The geometry moves from the made feature to the row, which then owns it; features without
    // geometry skip this.
    if (OGRGeometry* geometry = given->StealGeometry()) {
      // Only area geometry is checked, and a faulty one is reported but still written.
      if (layer.geometry == GeometryKind::kArea) Check(feature, *geometry);
      row.SetGeometryDirectly(geometry);
    }
    if (out.CreateFeature(&row) != OGRERR_NONE) {
      return Fail(fmt::format("{} cannot be written", feature.label));
    }
    return true;
  }

  // The report names the source line when the feature has one, that is when source_line is above
  // 0.
  void Check(const Feature& feature, const OGRGeometry& geometry) {
    const std::string fault = GeometryFault(feature, geometry);
    if (fault.empty()) return;
    result_.reports.push_back(
        feature.source_line > 0
            ? fmt::format("{}, line {}: {}", feature.label, feature.source_line, fault)
            : fmt::format("{}: {}", feature.label, fault));
  }

  // Returns false so callers can end with return Fail(...).
  bool Fail(const std::string& error) {
    result_.error = error;
    return false;
  }

  GDALDataset& dataset_;
  GisFileResult& result_;
  FeatureCount& count_;
  std::unique_ptr<OGRSpatialReference> srs_;
};

// The output formats, by the extension of the file name.
struct Format {
  const char* extension;
  const char* driver;
  bool one_layer_per_file;
};
// A GeoPackage holds all layers in one file; the other formats hold one layer per file.
constexpr Format kFormats[] = {
    {".gpkg", "GPKG", false},
    {".shp", "ESRI Shapefile", true},
    {".geojson", "GeoJSON", true},
    {".fgb", "FlatGeobuf", true},
};

// extension() takes the text from the last dot, so "plan.part.gpkg" gives ".gpkg"; a name that
// matches no format gives null.
const Format* FormatOf(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  for (const Format& format : kFormats) {
    if (SameTextAscii(extension, format.extension)) return &format;
  }
  return nullptr;
}

// GDAL's messages while a file is written: kept for the report instead of going to the
// terminal, the last error first.
class GdalMessages {
 public:
  // The quiet handler keeps messages from the terminal, and the reset makes Last report only
  // messages raised since construction.
  GdalMessages() {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
  }
  ~GdalMessages() { CPLPopErrorHandler(); }
  GdalMessages(const GdalMessages&) = delete;
  GdalMessages& operator=(const GdalMessages&) = delete;
  std::string Last() const { return CPLGetLastErrorMsg(); }
};

// A text about the file written beside the target, as it speaks of the target: the person
// asked for the target and never sees the other name.
std::string AboutTarget(std::string text, const std::string& written, const std::string& target) {
  // The search resumes after the inserted target, so a target name that contains the written name
  // is not replaced again.
  for (size_t at = text.find(written); at != std::string::npos;
       at = text.find(written, at + target.size())) {
    text.replace(at, written.size(), target);
  }
  return text;
}

// The suffix goes after the whole name: "plan.gpkg" with ".part.gpkg" gives "plan.gpkg.part.gpkg".
std::filesystem::path PartPath(const std::filesystem::path& target, const char* suffix) {
  std::filesystem::path part = target;
  part += suffix;
  return part;
}

GDALDriver* Driver(const Format& format, GisFileResult& result) {
  static std::once_flag registered;
  // Drivers are registered once per process, even with concurrent callers.
  std::call_once(registered, [] { GDALAllRegister(); });
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(format.driver);
  if (driver == nullptr) result.error = fmt::format("GDAL has no {} driver", format.driver);
  return driver;
}

// Every layer into one GeoPackage written beside the target, then renamed over it.
void WriteAllLayers(GDALDriver& driver, const GisContent& content,
                    const std::filesystem::path& target, GisFileResult& result) {
  const std::filesystem::path part = PartPath(target, ".part.gpkg");
  const std::string target_name = platform::FromFsPath(target);
  std::error_code ignored;
  // Any part file left by an earlier run is removed; a missing file is not an error.
  std::filesystem::remove(part, ignored);
  {
    GdalMessages messages;
    Dataset dataset(driver.Create(part.string().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (dataset == nullptr) {
      result.error = fmt::format("{} cannot be created: {}", target_name,
                                 AboutTarget(messages.Last(), part.string(), target.string()));
      return;
    }
    FeatureCount count(content);
    Writer writer(*dataset, result, count);
    const std::vector<std::vector<Column>> columns = ContentColumns(content);
    bool written = true;
    // Writing stops at the first layer that fails.
    for (size_t i = 0; i < content.layers.size() && written; ++i) {
      written = writer.WriteLayer(content.layers[i], columns[i]);
    }
    // The style is written only after all layers succeed; its failure sets result.error like any
    // other failure.
    if (written && content.FindLayer(kStandGroups) != nullptr) writer.WriteStandGroupStyle();
    // Errors that name the part file are made to name the target instead.
    result.error = AboutTarget(result.error, part.string(), target.string());
  }
  // On any error the part file is deleted, so no partial output is left under the temporary name.
  if (!result.error.empty()) {
    std::filesystem::remove(part, ignored);
    return;
  }
  std::error_code error;
  // rename replaces an existing target.
  std::filesystem::rename(part, target, error);
  if (error) {
    result.error = fmt::format("{} cannot be replaced: {}", target_name, error.message());
    std::filesystem::remove(part, ignored);
  }
}

// The name of each layer's file in the formats that hold one layer: the first layer (the
// stand groups) in the target, every other one beside it as {stem}_{LAYER}{extension}.
std::filesystem::path LayerFileName(const std::filesystem::path& target, const Layer& layer,
                                    bool first) {
  // With target "plan.shp", layer "DIL" goes to "plan_DIL.shp".
  if (first) return target.filename();
  std::filesystem::path name = target.stem();
  name += "_" + layer.name;
  name += target.extension();
  return name;
}

// One file (with its companions, as a shapefile's .shx, .dbf and .prj) per layer, written in
// a directory beside the target and moved beside it only when every layer was written.
void WriteLayerFiles(GDALDriver& driver, const Format& format, const GisContent& content,
                     const std::filesystem::path& target, GisFileResult& result) {
  namespace fs = std::filesystem;
  // The staging directory is the target's name plus ".part", such as "plan.shp.part".
  const fs::path staging = PartPath(target, ".part");
  std::error_code ignored;
  // Files left by an earlier run are cleared first.
  fs::remove_all(staging, ignored);
  std::error_code error;
  fs::create_directories(staging, error);
  if (error) {
    result.error = fmt::format("{} cannot be created: {}", platform::FromFsPath(target),
                               error.message());
    return;
  }
  // Texts are UTF-8 (GDAL's own encoding); a shapefile says so in its .cpg file.
  CPLStringList layer_options;
  if (SameTextAscii(format.driver, "ESRI Shapefile")) {
    // With this option GDAL writes the .cpg file.
    layer_options.SetNameValue("ENCODING", "UTF-8");
  }
  FeatureCount count(content);
  const std::vector<std::vector<Column>> columns = ContentColumns(content);
  // Writing stops at the first layer that fails.
  for (size_t i = 0; i < content.layers.size() && result.error.empty(); ++i) {
    const Layer& layer = content.layers[i];
    const fs::path name = LayerFileName(target, layer, i == 0);
    const fs::path written = staging / name;
    const fs::path final_name = target.parent_path() / name;
    // Each layer's file gets its own message scope, so a creation error reports only that file's
    // messages.
    GdalMessages messages;
    Dataset dataset(driver.Create(written.string().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (dataset == nullptr) {
      result.error = fmt::format("{} cannot be created: {}", platform::FromFsPath(final_name),
                                 AboutTarget(messages.Last(), written.string(), final_name.string()));
      break;
    }
    Writer writer(*dataset, result, count);
    if (!writer.WriteLayer(layer, columns[i], layer_options.List())) {
      // The error is prefixed with the final file name, and any staging path in it is replaced by
      // that name.
      result.error = fmt::format("{}: {}", platform::FromFsPath(final_name),
                                 AboutTarget(result.error, written.string(), final_name.string()));
    }
  }
  if (result.error.empty()) {
    // Every file in staging, companions included, moves to the target's directory under the same
    // file name.
    for (fs::directory_iterator it(staging, error), end; !error && it != end; it.increment(error)) {
      fs::rename(it->path(), target.parent_path() / it->path().filename(), error);
      if (error) {
        result.error = fmt::format("{} cannot be replaced: {}",
                                   platform::FromFsPath(target.parent_path() / it->path().filename()),
                                   error.message());
        break;
      }
    }
  }
  // The staging directory is removed whether or not writing succeeded.
  fs::remove_all(staging, ignored);
}

}  // namespace

bool IsGisFileName(const std::string& path) {
  return FormatOf(platform::ToFsPath(path)) != nullptr;
}

GisFileResult WriteGisFile(const GisContent& content, const std::string& path) {
  GisFileResult result;
  const std::filesystem::path target = platform::ToFsPath(path);
  const Format* format = FormatOf(target);
  if (format == nullptr) {
    // An unknown extension ends the call before GDAL is touched.
    result.error = fmt::format("{}: not a file name lhx writes (.gpkg, .shp, .geojson, .fgb)", path);
    return result;
  }
  GDALDriver* driver = Driver(*format, result);
  if (driver == nullptr) return result;
  // Formats that hold one layer per file write a file for each layer; a GeoPackage takes all
  // layers at once.
  if (format->one_layer_per_file) {
    WriteLayerFiles(*driver, *format, content, target, result);
  } else {
    WriteAllLayers(*driver, content, target, result);
  }
  // Geometry reports do not count as failure; only an error makes the write unsuccessful.
  result.written = result.error.empty();
  return result;
}

}  // namespace lhx::gis
