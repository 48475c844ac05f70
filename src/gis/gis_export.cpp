#include "gis/gis_export.h"

#include <fmt/format.h>

#include <filesystem>

#include "forest_map/forest_reading.h"
#include "forest_map/map_panel.h"
#include "forest_map/space_removal.h"
#include "gis/exchange_file_content.h"
#include "gis/geopackage_writer.h"
#include "gis/map_content.h"
#include "gis/plan_values.h"
#include "plan_sources/plan_location.h"
#include "platform/file_system.h"

namespace lhx::gis {

namespace {

// Reads the map directory through a map panel, as the window does, and removes the blanks
// from the units' names as the exports with map do, so that units whose names differ only by
// blanks are one feature, as in an exchange file.
GisContent ContentFromMapDirectory(const std::string& directory) {
  forest_map::TTarvinnPanel panel;
  panel.Init();
  panel.SetLHCDir(directory);
  panel.ReadForest();
  panel.BindHierarchy();
  if (forest_map::MapHierarchy(false) != nullptr) forest_map::RemoveSpacesFromUnitNames();
  return ContentFromMap(forest_map::MapHierarchy(false), forest_map::MapLayers(false));
}

}  // namespace

GisExportResult ExportGis(const std::string& source, const std::string& out,
                          const GisSourceOptions& options) {
  GisExportResult result;
  const std::filesystem::path source_path = platform::ToFsPath(source);
  std::error_code error;
  GisContent content;
  if (std::filesystem::is_directory(source_path, error)) {
    const std::string directory = options.map_directory.empty()
                                      ? plan_sources::PlanMapDirectory(source)
                                      : options.map_directory;
    if (!std::filesystem::is_directory(platform::ToFsPath(directory), error)) {
      result.error = options.map_directory.empty()
                         ? fmt::format("{}: no map directory {} in it or beside it", source,
                                       plan_sources::kPlanMapDirectory)
                         : fmt::format("{}: no map directory", directory);
      return result;
    }
    content = ContentFromMapDirectory(directory);
    if (const std::string plan = FindPlanData(source); !plan.empty()) {
      GisContent plan_content;
      if (!ContentFromPlan(plan, options.export_plan, plan_content)) {
        result.error = fmt::format("{}: the plan cannot be read", plan);
        return result;
      }
      JoinPlanValues(content, plan_content);
    }
  } else if (std::filesystem::is_regular_file(source_path, error)) {
    if (!ContentFromExchangeFile(source, content, result.error)) return result;
  } else {
    result.error = fmt::format("{}: neither a plan directory nor an exchange file", source);
    return result;
  }
  result.reports = std::move(content.reports);
  GisFileResult written = WriteGisFile(content, out);
  result.written = written.written;
  for (const Layer& layer : content.layers) {
    ++result.layers;
    result.features += static_cast<long>(layer.features.size());
    if (layer.name == kStandGroups) result.stand_groups = static_cast<long>(layer.features.size());
  }
  result.error = std::move(written.error);
  result.reports.insert(result.reports.end(), written.reports.begin(), written.reports.end());
  return result;
}

}  // namespace lhx::gis
