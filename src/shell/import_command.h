// "XML import numerika": reads an exchange file into the plan model and the plan database.
// The plan is reached through ImportWorkspace; the reader itself belongs to it.
#pragma once

#include <string>

#include "shell/export_commands.h"

namespace lhx::shell {

class ImportWorkspace {
 public:
  virtual ~ImportWorkspace() = default;

  // Where the file choice starts.
  virtual std::string GeneralDataDirectory() = 0;
  // Imports the exchange file into the plan (islhc::ImportPlanFile on the plan's directories,
  // then the plan read again); false when the import failed and the plan was left as it was.
  virtual bool ImportExchangeFile(const std::string& path) = 0;
};

// Asks for the file (" Najdi XML soubor ze kterého budeš načítat.", mask "*.xml") and hands
// it to the workspace; a cancelled choice leaves the plan as it was.
CommandResult RunImport(ImportWorkspace& workspace);

}  // namespace lhx::shell
