#include "planbuilder/ciselnik_writer.h"

#include "planbuilder/code_lists.h"

namespace lhx::planbuilder {

void CiselnikWriter::Write(const PlanDescription&, const std::filesystem::path& directory) {
  WriteCodeLists(directory);
}

}  // namespace lhx::planbuilder
