/*
 * Joins a plan's own values to its map. FindPlanData locates the plan data. ContentFromPlan
 * exports the plan through the caller's export and reads it back as GIS content. PlanValuesJoin
 * indexes that content's land units by a blank-free designation. Its call operator, used as the
 * map walk's join, copies matching plan attributes into each map unit. Finish, called after the
 * walk, reports the plan units that no map unit matched and moves the plan tables into the map
 * content.
 */
#include "gis/plan_values.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string_view>

#include "framework/text_utils.h"
#include "gis/exchange_file_content.h"
#include "plan_sources/plan_source_registry.h"
#include "platform/file_system.h"

namespace lhx::gis {

namespace {

// The order here fixes the order of layers_: the constructor adds one entry per name, even for
// missing layers, and the call operator pairs layers_[l] with kLandLayers[l].
constexpr const char* kLandLayers[] = {kStandGroups, kNonStocked, kOtherLand, kRemainingLand};
constexpr const char* kPlanTables[] = {"ODD", "DIL", "POR", "ETZ", "DRV"};

// The designation of a land feature without blanks: LHC, compartment, sub-compartment, stand
// and the group's or land unit's own key.
std::string Designation(const Feature& feature, const std::string& layer) {
  // Example: LHC_KOD "123", ODD "1", DIL "a", POR "1" and own key "2" give "123/1/a/1/2/". Because
  // blanks are removed, "1 a" and "1a" match, and the slashes keep "1"+"12" apart from "11"+"2".
  const std::string own = layer == kRemainingLand ? "OST" : layer;
  std::string key;
  for (const std::string& name :
       {std::string("LHC_KOD"), std::string("ODD"), std::string("DIL"), std::string("POR"), own}) {
    key += RemoveBlanks(AttributeValue(feature, name)) + "/";
  }
  return key;
}

// The comparison ignores ASCII case, so a map attribute blocks a plan attribute that differs from
// it only in case.
bool HasAttribute(const Feature& feature, const std::string& name) {
  for (const Attribute& attribute : feature.attributes) {
    if (SameTextAscii(attribute.name, name)) return true;
  }
  return false;
}

}  // namespace

std::string FindPlanData(const std::string& source) {
  // The candidates are tried in this order, and the first directory that opens as a plan source
  // wins. A candidate that is missing or not a directory is skipped without an error.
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
  // The process id and the content's address keep scratch directories apart between processes and
  // between simultaneous calls in one process. The directory is cleared before the export, to
  // remove anything left from an earlier run, and again after it.
  const fs::path scratch =
      fs::temp_directory_path() /
      fmt::format("lhx-gis-{}-{}", getpid(), reinterpret_cast<uintptr_t>(&content));
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  // Without an export the file name is empty, and the function answers false without reading
  // anything. Any read error text is discarded, and only the boolean result reaches the caller.
  const std::string file = export_plan ? export_plan(plan_directory, scratch.string()) : "";
  std::string error;
  const bool done = !file.empty() && ContentFromExchangeFile(file, content, error);
  fs::remove_all(scratch, ignored);
  return done;
}

PlanValuesJoin::PlanValuesJoin(const GisContent& plan) {
  for (const char* name : kLandLayers) {
    LandLayer& land = layers_.emplace_back();
    land.layer = plan.FindLayer(name);
    if (land.layer == nullptr) continue;
    for (size_t i = 0; i < land.layer->FeatureCount(); ++i) {
      // Several plan units may share a designation, so each key maps to all of their positions in
      // `units`.
      land.by_designation[Designation(land.layer->Read(i), name)].push_back(land.units.size());
      land.units.push_back({i});
    }
  }
}

// Only the layers_ entry paired with `layer` is searched. When the designation is unknown the
// feature is left untouched. Every plan unit with that designation is marked joined. Among their
// attributes, the first one met for a name is kept, and the map's own attributes are never
// overwritten.
void PlanValuesJoin::operator()(const char* layer, Feature& feature) {
  for (size_t l = 0; l < std::size(kLandLayers); ++l) {
    LandLayer& land = layers_[l];
    if (std::string_view(kLandLayers[l]) != layer || land.layer == nullptr) continue;
    const auto found = land.by_designation.find(Designation(feature, layer));
    if (found == land.by_designation.end()) return;
    for (const size_t u : found->second) {
      land.units[u].joined = true;
      for (Attribute& attribute : land.layer->Read(land.units[u].index).attributes) {
        if (!HasAttribute(feature, attribute.name)) feature.attributes.push_back(std::move(attribute));
      }
    }
  }
}

// Must run after every join, since any unit not yet marked is reported as missing from the map.
// Each table is moved out of `plan`, so after this call `plan` no longer holds those tables' data.
void PlanValuesJoin::Finish(GisContent& plan, GisContent& map) {
  for (const LandLayer& land : layers_) {
    for (const Unit& unit : land.units) {
      if (!unit.joined) {
        map.reports.push_back(
            fmt::format("{}: not in the map", land.layer->Read(unit.index).label));
      }
    }
  }
  // Tables are appended in the order of kPlanTables, and every plan layer with such a name is
  // moved.
  for (const char* name : kPlanTables) {
    for (Layer& table : plan.layers) {
      if (table.name == name) map.layers.push_back(std::move(table));
    }
  }
}

}  // namespace lhx::gis
