// The plan's own values beside its map: the plan data of a plan directory are exported without
// map into a scratch directory, read back as exchange-file content, and joined to the map's
// stand groups and land units by their designation; the plan levels come along as tables.
#pragma once

#include <functional>
#include <string>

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

// Gives each stand group and land unit of `map` the attributes of the unit of the same layer
// and designation in `plan` and appends the plan's tables. Units of the plan that the map
// does not have are reported.
void JoinPlanValues(GisContent& map, const GisContent& plan);

}  // namespace lhx::gis
