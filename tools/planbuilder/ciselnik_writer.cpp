/*
 * Writes the code-list directory for a plan, with the plan's own unit as the only SEZLHC00.DB
 * entry.
 */
#include "planbuilder/ciselnik_writer.h"

#include "planbuilder/code_lists.h"

namespace lhx::planbuilder {

void CiselnikWriter::Write(const PlanDescription& plan, const std::filesystem::path& directory) {
  const Unit& u = plan.unit;
  WriteCodeLists(directory, {{u.code, u.name, u.valid_from, u.valid_to}});
}

}  // namespace lhx::planbuilder
