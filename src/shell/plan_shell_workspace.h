// The opened plan as the window's commands reach it. At the first show it creates the plan
// workspace (TLesniCelek), gives it to the world's object model, which owns it from then on,
// and opens the plan the operator chooses; the exports then run over that workspace. What
// writes into the plan database (the import of an exchange file, the unit's record when the
// LHO box changes) comes from a PlanStore plugged in by the program.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "framework/element.h"
#include "shell/converter_shell.h"

namespace lhx {
class TLesniCelek;
class TWorld;
}  // namespace lhx

namespace lhx::shell {

class PlanExportWorkspace;

// Writing into the opened plan's database.
class PlanStore {
 public:
  virtual ~PlanStore() = default;
  // Writes the unit's record (with LHO) back to the plan database.
  virtual void StoreUnit(TLesniCelek& plan) = 0;
  // Reads the exchange file at `path` into the plan and its database and tells in `counts`
  // what was written; false when the import failed and the plan was left as it was.
  virtual bool Import(TLesniCelek& plan, const std::filesystem::path& path,
                      ImportCounts& counts) = 0;
};

class PlanShellWorkspace : public ShellWorkspace {
 public:
  explicit PlanShellWorkspace(TWorld& world);
  ~PlanShellWorkspace() override;

  // Plugs in what writes into the plan database. Without it "XML import numerika" says
  // that the import is not available, and the LHO box changes only the plan in memory.
  void SetStore(std::unique_ptr<PlanStore> store) { store_ = std::move(store); }

  // The opened workspace, or null before the plan was opened (or after the world freed it).
  TLesniCelek* Workspace();

  // ShellWorkspace
  bool OpenPlan() override;
  void StoreUnitRecord() override;
  PlanPosition Position() override;
  // The window reads its map itself when it is first shown and hands its map panel to the
  // workspace (SetMapPanel) for the exports with map.
  MapPanelAccess* MapPanelAccessor() override { return nullptr; }

  // ExportWorkspace
  TElement* Unit() override;
  std::string GeneralDataDirectory() override;
  void RemoveMapUnitSpaces() override;
  islhc::ExportPlan* Plan() override;
  islhc::ExportSupplier* Supplier() override;

  // ImportWorkspace
  // "{LHC_KOD} {LHC_NAZ} v adresáři "{plan directory}"".
  std::string PlanName() override;
  bool ImportExchangeFile(const std::filesystem::path& path, ImportCounts& counts) override;

 private:
  // The export side of the opened plan; throws when no plan is open.
  PlanExportWorkspace& Exporting();

  TWorld& world_;
  WeakRef<TLesniCelek> plan_;
  std::unique_ptr<PlanExportWorkspace> exporting_;
  std::unique_ptr<PlanStore> store_;
};

}  // namespace lhx::shell
