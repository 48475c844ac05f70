/*
 * Hands the whole directory to the shared Paradox plan writer in its 1997 layout.
 */
#include "planbuilder/rux97_writer.h"

#include "planbuilder/paradox_plan_writer.h"

namespace lhx::planbuilder {

void Rux97Writer::Write(const PlanDescription& plan, const std::filesystem::path& directory) {
  WriteParadoxPlan(plan, directory, ParadoxLayout::k1997);
}

}  // namespace lhx::planbuilder
