// The shell's export commands, shared by the window and lhx-cli: the plan without map, with
// map, with map and other land, and the empty skeleton of a DTD. The window's opened plan is
// reached through ExportWorkspace; lhx-cli names a plan directory. Every message and the
// progress line go through platform::Ui(), the front end's interface.
#pragma once

#include <filesystem>
#include <string>

#include "framework/element.h"
#include "islhc/export_sources.h"
#include "islhc/plan_export.h"

namespace lhx {
class TElement;
}

namespace lhx::shell {

// The opened plan workspace as the export commands use it.
class ExportWorkspace {
 public:
  virtual ~ExportWorkspace() = default;

  // The unit (TLHC): LHC_KOD, LHO, VypMzdDleZezuly.
  virtual TElement* Unit() = 0;
  // The plan's general data directory, where the directory choice starts.
  virtual std::string GeneralDataDirectory() = 0;
  // Removes the spaces from the names of the map units before a map export.
  virtual void RemoveMapUnitSpaces() = 0;
  // The plan and the supplier of its model objects for the writer.
  virtual islhc::ExportPlan* Plan() = 0;
  virtual islhc::ExportSupplier* Supplier() = 0;
  // The map panel handed to the writer (may be null): the exports with map look the plan's
  // units up on it and walk its map's layers.
  TElement* MapPanel() { return map_panel_.Get(); }
  void SetMapPanel(TElement* panel) { map_panel_ = panel; }

 private:
  WeakRef<TElement> map_panel_;
};

// The operator's choices in the window, or the options of lhx-cli's export. Directories and
// files are paths; texts are Windows-1250.
struct ExportOptions {
  std::string typ_ishul = "2005";
  std::string ku_datum = "30.6.2004";
  bool mzd_pod_80_let = true;
  // Exported volumes are without bark ("V XML odkorněno"); set on the plan for the export.
  // Off unless the front end says so (the window's box and lhx-cli's --odkor are on).
  bool odkor = false;
  // Where the DTD source files lie (the program's data directory by default).
  std::filesystem::path dtd_directory;
  // Another DTD than the shipped one of the export kind (empty: the shipped one).
  std::filesystem::path dtd_file;
  // The directory chosen beforehand (lhx-cli); empty: the operator is asked.
  std::filesystem::path out_dir;
  // The plan directory of ExportPlanDirectory, and the map directory of its exports with map
  // (empty: "MAPA" in the plan directory or beside it).
  std::filesystem::path plan_dir;
  std::filesystem::path map_dir;
};

enum class ExportKind {
  kNumerika,            // "XML Export numerika", XmlExpNU.dtd
  kWithMap,             // "XML Export včetně mapy", Xml_Exp.dtd
  kWithMapAndOtherLand  // "XML Export včetně mapy a ost. pozemků", Xml_Exp_SOST.dtd
};

const char* DtdSourceFile(ExportKind kind);

enum class CommandResult { kDone, kCancelled, kFailed };

// Runs one export command over an opened plan.
CommandResult RunExport(ExportKind kind, ExportWorkspace& workspace, const ExportOptions& options);

// What ExportPlanDirectory did.
struct ExportResult {
  CommandResult status = CommandResult::kFailed;
  // Why the plan did not open: the directory and what a plan directory holds (Windows-1250).
  std::string error;
  int lhc_kod = 0;
  std::filesystem::path directory;  // the ISHULXML directory written into
  islhc::PlanExport::Totals written;
};

// The export of the plan in `options.plan_dir` into `options.out_dir`: opens the plan in the
// workspace bound to lhx.ini (a relative directory is made absolute first, as lhx.ini
// remembers it), reads the map for the exports with map (without a forest in it the plan is
// still written, without map, after "Mapa nebude exportována.") and runs the export.
ExportResult ExportPlanDirectory(ExportKind kind, const ExportOptions& options);

// Writes the skeleton of `dtd_path` as {LHC}.xml with {LHC}.dtd and error.txt into
// `out_dir`/ISHULXML (created as needed). `lhc_kod` names the files and the DOCTYPE.
CommandResult ExportSkeleton(const std::filesystem::path& dtd_path,
                             const std::filesystem::path& out_dir, int lhc_kod,
                             const std::string& typ_ishul = "2005");

}  // namespace lhx::shell
