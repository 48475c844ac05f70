// The converter's commands behind the window's controls, shared by both front ends: the
// first show (switches, opening the plan once, the LHO box, the map), the boxes' clicks,
// the three exports and the import. The window only passes its controls' states.
#pragma once

#include <filesystem>
#include <string>

#include "shell/export_commands.h"
#include "shell/import_command.h"
#include "shell/read_map.h"
#include "shell/reformat_exchange_file.h"

namespace lhx::shell {

// The plan workspace with everything the shell asks of it.
class ShellWorkspace : public ExportWorkspace, public ImportWorkspace {
 public:
  // Lets the operator choose the plan directory and opens the plan, its code lists and
  // model; false after "V adresáři "" nejsou data LHP" when the directory holds no plan data.
  virtual bool OpenPlan() = 0;
  // Writes the unit's record (with LHO) back to the plan database.
  virtual void StoreUnitRecord() = 0;
  // The plan's current units, for placing the map panel.
  virtual PlanPosition Position() = 0;
  // The map panel, or null when the program runs without one.
  virtual MapPanelAccess* MapPanelAccessor() = 0;
};

// The states of the window's choices and boxes.
struct WindowChoices {
  std::string typ_ishul = "2005";
  std::string ku_datum = "30.6.2004";
  bool odkor = true;           // "V XML odkorněno"
  bool mzd_pod_80_let = true;  // "Exportovat mzd pod 80 let, je-li těžební procento"
  bool lho = true;             // "Lesní hospodářské osnovy"
};

class ConverterShell {
 public:
  explicit ConverterShell(ShellWorkspace& workspace) : workspace_(workspace) {}

  // FormShow: opens the plan on the first call and sets `choices.lho` from the unit (a
  // change counts as a click of the box), gives the plan the "V XML odkorněno" box, then
  // reads the map. False when the directory held no plan data: the program ends.
  bool FormShow(WindowChoices& choices);

  // "V XML odkorněno": the opened plan's volumes are shown and exported without bark.
  void OdkorClicked(bool checked);
  // Ch_LHOExit: LHO := "A" or "N" and the unit's record is written back.
  void LhoLeft(bool checked);

  // The exports and the import need an opened plan; the exports with map need the map panel
  // that the writer takes the map from.
  CommandResult Export(ExportKind kind, const WindowChoices& choices);
  CommandResult Import();
  // "UprXmlDEZ" and the hidden "Button2": reformat an exchange file the operator chooses
  // (in the plan's general data directory once a plan is open), the second with a trace.
  CommandResult Reformat(bool with_trace);

  bool PlanOpened() const { return plan_opened_; }
  // Where DTD source files are taken from (the program's data directory when empty).
  void SetDtdDirectory(const std::filesystem::path& directory) { dtd_directory_ = directory; }

 private:
  // False after "Plán není otevřen." when the plan did not open at the first show.
  bool RequirePlan() const;

  ShellWorkspace& workspace_;
  bool plan_opened_ = false;
  std::filesystem::path dtd_directory_;
};

}  // namespace lhx::shell
