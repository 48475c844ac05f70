// The shell's export commands: the plan without map, with map, with map and other land,
// and the empty skeleton of a DTD. The opened plan is reached through ExportWorkspace.
#pragma once

#include <string>

#include "framework/element.h"
#include "islhc/export_sources.h"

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

// The operator's choices in the window.
struct ExportOptions {
  std::string typ_ishul = "2005";
  std::string ku_datum = "30.6.2004";
  bool mzd_pod_80_let = true;
  // Where the DTD source files lie (the program's data directory by default).
  std::string dtd_directory;
  // Another DTD than the shipped one of the export kind (empty: the shipped one).
  std::string dtd_file;
  // The directory chosen beforehand (lhx-cli); empty: the operator is asked.
  std::string out_dir;
};

enum class ExportKind {
  kNumerika,            // "XML Export numerika", XmlExpNU.dtd
  kWithMap,             // "XML Export včetně mapy", Xml_Exp.dtd
  kWithMapAndOtherLand  // "XML Export včetně mapy a ost. pozemků", Xml_Exp_SOST.dtd
};

const char* DtdSourceFile(ExportKind kind);

enum class CommandResult { kDone, kCancelled, kFailed };

// Runs one export command; every message and the progress line go through platform::Ui().
CommandResult RunExport(ExportKind kind, ExportWorkspace& workspace, const ExportOptions& options);

// Writes the skeleton of `dtd_path` as {LHC}.xml with {LHC}.dtd and error.txt into
// `out_dir`/ISHULXML (created as needed). `lhc_kod` names the files and the DOCTYPE.
CommandResult ExportSkeleton(const std::string& dtd_path, const std::string& out_dir, int lhc_kod,
                             const std::string& typ_ishul = "2005");

}  // namespace lhx::shell
