#include "gis/plan_values.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "framework/text_utils.h"
#include "gis/exchange_file_content.h"
#include "plan_sources/plan_source_registry.h"
#include "platform/file_system.h"

namespace lhx::gis {

namespace {

constexpr const char* kLandLayers[] = {kStandGroups, kNonStocked, kOtherLand, kRemainingLand};
constexpr const char* kPlanTables[] = {"ODD", "DIL", "POR", "ETZ", "DRV"};

// The designation of a land feature without blanks: LHC, compartment, sub-compartment, stand
// and the group's or land unit's own key.
std::string Designation(const Feature& feature, const std::string& layer) {
  const std::string own = layer == kRemainingLand ? "OST" : layer;
  std::string key;
  for (const std::string& name :
       {std::string("LHC_KOD"), std::string("ODD"), std::string("DIL"), std::string("POR"), own}) {
    key += RemoveBlanks(AttributeValue(feature, name)) + "/";
  }
  return key;
}

bool HasAttribute(const Feature& feature, const std::string& name) {
  for (const Attribute& attribute : feature.attributes) {
    if (SameTextAscii(attribute.name, name)) return true;
  }
  return false;
}

}  // namespace

std::string FindPlanData(const std::string& source) {
  for (const char* sub : {"", "/PLAN98", "/PLAN97", "/FST2000", "/FST98", "/FST97", "/LHP160"}) {
    const std::string directory = source + sub;
    std::error_code error;
    if (!std::filesystem::is_directory(platform::ToFsPath(directory), error)) continue;
    if (plan_sources::OpenPlanSource(platform::ToFsPath(directory)) != nullptr) return directory;
  }
  return {};
}

bool ContentFromPlan(const std::string& plan_directory, const PlanExchangeExport& export_plan,
                     GisContent& content) {
  namespace fs = std::filesystem;
  const fs::path scratch =
      fs::temp_directory_path() /
      fmt::format("lhx-gis-{}-{}", getpid(), reinterpret_cast<uintptr_t>(&content));
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  const std::string file = export_plan ? export_plan(plan_directory, scratch.string()) : "";
  std::string error;
  const bool done = !file.empty() && ContentFromExchangeFile(file, content, error);
  fs::remove_all(scratch, ignored);
  return done;
}

void JoinPlanValues(GisContent& map, const GisContent& plan) {
  for (const char* name : kLandLayers) {
    const Layer* plan_layer = plan.FindLayer(name);
    if (plan_layer == nullptr) continue;
    Layer& map_layer = map.LayerNamed(name, GeometryKind::kArea);
    std::map<std::string, Feature*> on_map;
    for (Feature& feature : map_layer.features) on_map[Designation(feature, name)] = &feature;
    for (const Feature& unit : plan_layer->features) {
      const auto found = on_map.find(Designation(unit, name));
      if (found == on_map.end()) {
        map.reports.push_back(fmt::format("{}: not in the map", unit.label));
        continue;
      }
      for (const Attribute& attribute : unit.attributes) {
        if (!HasAttribute(*found->second, attribute.name)) {
          found->second->attributes.push_back(attribute);
        }
      }
    }
  }
  for (const char* name : kPlanTables) {
    if (const Layer* table = plan.FindLayer(name)) map.layers.push_back(*table);
  }
}

}  // namespace lhx::gis
