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
  // Frees every compartment of the unit, last first.
  virtual void ClearPlan() = 0;
  // Empties the plan tables of the plan database.
  virtual void EmptyPlanTables() = 0;
  // Reads the exchange file into the model (storing each compartment but the last).
  virtual void ReadExchangeFile(const std::string& path) = 0;
  // Stores the current compartment with its subtree and the completed code lists.
  virtual void StoreImportedPlan() = 0;
};

// Asks for the file first (" Najdi XML soubor ze kterého budeš načítat.", mask "*.xml") and
// empties the plan only once a file that exists was chosen, so a cancelled choice or a
// missing file ("Soubor "{path}" neexistuje!") leaves the plan as it was. Ends with the
// progress text "Načtení ze souboru "{name}" provedeno.".
CommandResult RunImport(ImportWorkspace& workspace);

}  // namespace lhx::shell
