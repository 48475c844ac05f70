/*
 * Hands the whole directory to the shared Paradox plan writer in its 1998 layout.
 */
#include "planbuilder/rux98_writer.h"

#include "planbuilder/paradox_plan_writer.h"

namespace lhx::planbuilder {

void Rux98Writer::Write(const PlanDescription& plan, const std::filesystem::path& directory) {
  WriteParadoxPlan(plan, directory, ParadoxLayout::k1998);
}

}  // namespace lhx::planbuilder
