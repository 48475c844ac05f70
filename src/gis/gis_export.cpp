#include "gis/gis_export.h"

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "forest_map/forest_reading.h"
#include "forest_map/map_panel.h"
#include "forest_map/space_removal.h"
#include "gis/exchange_file_content.h"
#include "gis/geopackage_writer.h"
#include "gis/map_content.h"
#include "gis/plan_values.h"
#include "plan_sources/plan_location.h"
#include "plan_sources/plan_source_registry.h"
#include "platform/file_system.h"

namespace lhx::gis {

namespace {

// Reads the map directory through a map panel, as the window does, and removes the blanks
// from the units' names as the exports with map do, so that units whose names differ only by
// blanks are one feature, as in an exchange file.
void ContentFromMapDirectory(const std::string& directory, GisContent& content,
                             const LandUnitJoin& join) {
  forest_map::TTarvinnPanel panel;
  panel.Init();
  panel.SetLHCDir(directory);
  panel.ReadForest();
  panel.BindHierarchy();
  if (forest_map::MapHierarchy(false) != nullptr) forest_map::RemoveSpacesFromUnitNames();
  ContentFromMap(forest_map::MapHierarchy(false), forest_map::MapLayers(false), content, join);
}

// The name of the source form of the plan data in the directory.
std::string SourceForm(const std::string& plan_directory) {
  const auto source = plan_sources::OpenPlanSource(platform::ToFsPath(plan_directory));
  return source != nullptr ? source->FormName() : std::string();
}

bool ReadDirectory(const std::string& source, const GisSourceOptions& options, GisContent& content,
                   std::string& error) {
  const std::string plan = FindPlanData(source);
  const std::string directory = !options.map_directory.empty()     ? options.map_directory
                                : plan.empty() && IsMapDirectory(source) ? source
                                                                   : plan_sources::PlanMapDirectory(source);
  std::error_code ignored;
  const bool with_map = std::filesystem::is_directory(platform::ToFsPath(directory), ignored);
  if (!with_map && (plan.empty() || !options.plan_without_map)) {
    error = options.map_directory.empty()
                ? fmt::format("{}: no map directory {} in it or beside it", source,
                              plan_sources::kPlanMapDirectory)
                : fmt::format("{}: no map directory", directory);
    return false;
  }
  if (plan.empty()) {
    ContentFromMapDirectory(directory, content, {});
    content.source_form = "MAPA";
    return true;
  }
  // The plan is read first, so that each of the map's units is given its values as it is read.
  GisContent plan_content;
  if (!ContentFromPlan(plan, options.export_plan, plan_content)) {
    error = fmt::format("{}: the plan cannot be read", plan);
    return false;
  }
  if (with_map) {
    PlanValuesJoin join(plan_content);
    ContentFromMapDirectory(directory, content, std::ref(join));
    join.Finish(plan_content, content);
    content.unit = std::move(plan_content.unit);
  } else {
    content = std::move(plan_content);
  }
  content.source_form = SourceForm(plan);
  return true;
}

}  // namespace

bool IsMapDirectory(const std::string& directory) {
  for (const std::string& block :
       platform::ListDirectory(directory, "*.BLK", platform::ListWhat::kDirectories)) {
    if (!platform::ListDirectory(directory + "/" + block, "TN.CRD", platform::ListWhat::kFiles)
             .empty()) {
      return true;
    }
  }
  return false;
}

bool ReadGisSource(const std::string& source, const GisSourceOptions& options, GisContent& content,
                   std::string& error) {
  const std::filesystem::path source_path = platform::ToFsPath(source);
  std::error_code ignored;
  try {
    if (std::filesystem::is_directory(source_path, ignored)) {
      if (!ReadDirectory(source, options, content, error)) return false;
    } else if (std::filesystem::is_regular_file(source_path, ignored)) {
      if (!ContentFromExchangeFile(source, content, error)) return false;
      content.source_form = "XML";
    } else {
      error = fmt::format("{}: neither a plan directory nor an exchange file", source);
      return false;
    }
  } catch (const std::runtime_error& failure) {
    // The layers' temporary files could not be written.
    error = fmt::format("{}: {}", source, failure.what());
    return false;
  }
  // A map alone names its unit only in its groups' designations.
  const Layer* groups = content.FindLayer(kStandGroups);
  if (content.unit.empty() && groups != nullptr && groups->FeatureCount() > 0) {
    content.unit.push_back({"LHC_KOD", AttributeValue(groups->Read(0), "LHC_KOD")});
  }
  return true;
}

GisExportResult ExportGis(const std::string& source, const std::string& out,
                          const GisSourceOptions& options) {
  GisExportResult result;
  GisContent content;
  if (!ReadGisSource(source, options, content, result.error)) return result;
  result.reports = std::move(content.reports);
  GisFileResult written = WriteGisFile(content, out);
  result.written = written.written;
  for (const Layer& layer : content.layers) {
    ++result.layers;
    result.features += static_cast<long>(layer.FeatureCount());
    if (layer.name == kStandGroups) result.stand_groups = static_cast<long>(layer.FeatureCount());
  }
  result.error = std::move(written.error);
  result.reports.insert(result.reports.end(), written.reports.begin(), written.reports.end());
  return result;
}

}  // namespace lhx::gis
