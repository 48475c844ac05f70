// The opened plan workspace as the export commands reach it: its unit, its directories, the
// removal of blanks from the map's unit names and the plan's elements for the writer.
#pragma once

#include <filesystem>
#include <string>

#include "islhc/plan_export.h"
#include "shell/export_commands.h"

namespace lhx {
class TLesniCelek;
}

namespace lhx::shell {

class PlanExportWorkspace : public ExportWorkspace {
 public:
  explicit PlanExportWorkspace(TLesniCelek& workspace) : workspace_(workspace), plan_(workspace) {}

  TElement* Unit() override;
  std::string GeneralDataDirectory() override;
  void RemoveMapUnitSpaces() override;
  islhc::ExportPlan* Plan() override { return &plan_; }
  islhc::ExportSupplier* Supplier() override { return &plan_; }
  // What the last export wrote from the plan.
  const islhc::PlanExport::Totals& Written() const { return plan_.Answered(); }

 private:
  TLesniCelek& workspace_;
  islhc::PlanExport plan_;
};

// Opens the plan of `directory` (asked for when empty) in the workspace bound to lhx.ini:
// recognises the source, loads the unit and the first compartment, the rule sets of the PHS
// directory and the code lists of the plan database. False after "V adresáři "" nejsou data
// LHP" when the directory holds no plan data.
bool OpenPlanDirectory(TLesniCelek& workspace, const std::filesystem::path& directory);

}  // namespace lhx::shell
