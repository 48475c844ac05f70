// What the window writes into the opened 1998 plan database: the unit's record when the LHO
// box changes, and the import of an exchange file, which closes the plan database, replaces
// its tables through the importer (or leaves them untouched) and opens the plan again.
#pragma once

#include "shell/plan_shell_workspace.h"

namespace lhx::shell {

class PlanDatabaseStore : public PlanStore {
 public:
  void StoreUnit(TLesniCelek& plan) override;
  bool Import(TLesniCelek& plan, const std::filesystem::path& path, ImportCounts& counts) override;
};

}  // namespace lhx::shell
