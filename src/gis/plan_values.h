// The plan's own values beside its map: the plan data of a plan directory are exported without
// map into a scratch directory, read back as exchange-file content, and joined to the map's
// stand groups and land units by their designation; the plan levels come along as tables.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gis/gis_content.h"

namespace lhx::gis {

// The directory of plan data in or at `source`: `source` itself, else its PLAN98, PLAN97,
// FST2000, FST98, FST97 or LHP160 directory, the first that holds plan data; empty when none.
std::string FindPlanData(const std::string& source);

// Writes the plan of `plan_directory` as an exchange file without map into `out_directory`
// (its ISHULXML directory) and answers the file's path; empty when the plan did not open or
// the export failed. Opening a plan and exporting it are the converter's export command, a
// layer above this one: the caller hands it in.
using PlanExchangeExport =
    std::function<std::string(const std::string& plan_directory, const std::string& out_directory)>;

// Exports the plan of `plan_directory` through `export_plan` into a scratch directory and reads
// the file back. False, with no content, when the export failed.
bool ContentFromPlan(const std::string& plan_directory, const PlanExchangeExport& export_plan,
                     GisContent& content);

// The plan's values for the map's stand groups and land units, found by their designation.
class PlanValuesJoin {
 public:
  // Keeps `plan` and its index of the land units by designation; `plan` must outlive the join.
  explicit PlanValuesJoin(const GisContent& plan);

  // Gives the map's unit of `layer` the attributes of the plan's units of that layer and
  // designation that it does not have yet.
  void operator()(const char* layer, Feature& feature);

  // Reports each unit of the plan that no map unit took, and moves the plan's tables into `map`.
  void Finish(GisContent& plan, GisContent& map);

 private:
  struct Unit {
    size_t index;        // in the plan's layer
    bool joined = false;
  };
  struct LandLayer {
    const Layer* layer = nullptr;
    std::vector<Unit> units;
    std::unordered_map<std::string, std::vector<size_t>> by_designation;  // indexes of `units`
  };
  std::vector<LandLayer> layers_;
};

}  // namespace lhx::gis
