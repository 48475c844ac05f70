// "XML import numerika": reads an exchange file into the plan model and the plan database.
// The plan is reached through ImportWorkspace; the reader itself belongs to it.
#pragma once

#include <string>

#include "plan_sources/paradox/plan_database.h"
#include "shell/export_commands.h"

namespace lhx::shell {

// What an import wrote into the plan tables.
using ImportCounts = plan_sources::PlanRowCounts;

class ImportWorkspace {
 public:
  virtual ~ImportWorkspace() = default;

  // Where the file choice starts.
  virtual std::string GeneralDataDirectory() = 0;
  // The opened plan as the question before an import names it: its unit and directory.
  virtual std::string PlanName() = 0;
  // Imports the exchange file into the plan (islhc::ImportPlanFile on the plan's directories,
  // then the plan read again) and tells in `counts` what was written; false when the import
  // failed and the plan was left as it was.
  virtual bool ImportExchangeFile(const std::string& path, ImportCounts& counts) = 0;
};

// Asks for the file (" Najdi XML soubor ze kterého budeš načítat.", mask "*.xml"), asks
// whether the opened plan is to be replaced by it and hands it to the workspace; then says
// what was written. A cancelled choice or a "no" leaves the plan as it was.
CommandResult RunImport(ImportWorkspace& workspace);

}  // namespace lhx::shell
