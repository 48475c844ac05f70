#include "shell/export_commands.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "framework/element.h"
#include "framework/kasor_error.h"
#include "framework/list_elements.h"
#include "framework/value_elements.h"
#include "framework/world.h"
#include "forest_map/map_panel.h"
#include "islhc/export_lhc_xml.h"
#include "islhc/map_export.h"
#include "plan_model/plan_unit.h"
#include "plan_sources/plan_location.h"
#include "plan_sources/workspace.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "shell/export_directory.h"
#include "shell/plan_export_workspace.h"
#include "shell/read_map.h"

namespace lhx::shell {

namespace fs = std::filesystem;

namespace {

fs::path DtdDirectory(const ExportOptions& options) {
  return options.dtd_directory.empty() ? platform::ToFsPath(platform::DataDirectory())
                                       : options.dtd_directory;
}

// Creates the writer, hands it the plan and the choices, runs it and frees it. The exports
// with map take the map's elements from a map supplier in front of the plan's. The file is
// written beside its place and renamed there only when the export succeeded, so a failed
// export never leaves a complete-looking exchange file. The rename comes before the writer is
// freed, as freeing it tells the operator that the export has ended; the writer has written
// out the whole file by then. The writer names its files by texts (its published
// properties): the directory becomes text here.
void WriteExchangeFile(ExportKind kind, ExportWorkspace& workspace, const ExportOptions& options,
                       const fs::path& dir, const std::string& lhc_kod) {
  const fs::path target = dir / (lhc_kod + ".xml");
  fs::path partial = target;
  partial += ".part";
  try {
    islhc::TExportLHC_XML writer;
    writer.SetXMLFileName(platform::FromFsPath(partial));
    writer.SetDTDFileName(platform::FromFsPath(dir / (lhc_kod + ".dtd")));
    writer.SetErrorFileName(platform::FromFsPath(dir / "error.txt"));
    writer.SetLHC(workspace.Unit());
    writer.SetPlan(workspace.Plan());
    writer.SetSupplier(workspace.Supplier());
    writer.SetTypIshul(options.typ_ishul);
    writer.SetKU_DATUM(options.ku_datum);
    writer.SetTarvinn(workspace.MapPanel());
    writer.SetEmptyXML(false);
    std::optional<islhc::MapExportSupplier> map;
    if (kind != ExportKind::kNumerika && workspace.Supplier() != nullptr) {
      writer.SetSupplier(&map.emplace(writer, *workspace.Supplier()));
    }
    writer.Export();
    std::error_code error;
    fs::rename(partial, target, error);
    if (error) {
      throw KasorError(platform::W("Nelze vytvořit soubor \"") + platform::FromFsPath(target) +
                       "\". " + error.message());
    }
  } catch (...) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw;
  }
  platform::Ui().ShowProgress("Export proveden.");
}

// The switches of the plan being exported; none when the unit is no plan's unit.
plan_model::ComputationSwitches* PlanSwitches(ExportWorkspace& workspace) {
  auto* unit = dynamic_cast<TLHC*>(workspace.Unit());
  return unit != nullptr ? &unit->Switches() : nullptr;
}

void PrepareUnit(ExportWorkspace& workspace, const ExportOptions& options) {
  // The exported felling limits are reduced by the inductive cut from the first export on.
  if (plan_model::ComputationSwitches* switches = PlanSwitches(workspace))
    switches->sniz_etat_xml = true;
  if (TElement* unit = workspace.Unit()) {
    if (unit->HasProperty("VypMzdDleZezuly")) {
      unit->SetPropertyText("VypMzdDleZezuly", options.mzd_pod_80_let ? "True" : "False");
    }
  }
}

void RemoveSpaces(ExportWorkspace& workspace, const ExportOptions& options) {
  platform::Ui().ShowProgress("Hledam mezery.");
  platform::Ui().ProcessEvents();
  PrepareUnit(workspace, options);
  workspace.RemoveMapUnitSpaces();
  platform::Ui().ShowProgress(platform::W("Mezery vyhledány případně odstraněny."));
}

CommandResult Run(ExportKind kind, ExportWorkspace& workspace, const ExportOptions& options) {
  if (plan_model::ComputationSwitches* switches = PlanSwitches(workspace))
    switches->odkor_xml = options.odkor;
  TElement* unit = workspace.Unit();
  const std::string lhc_kod = std::to_string(unit != nullptr ? unit->GetPropertyInt("LHC_KOD") : 0);
  const fs::path source =
      options.dtd_file.empty() ? DtdDirectory(options) / DtdSourceFile(kind) : options.dtd_file;

  if (kind != ExportKind::kNumerika) {
    RemoveSpaces(workspace, options);
  }
  const std::optional<fs::path> chosen =
      options.out_dir.empty() ? ChooseExportDirectory(workspace.GeneralDataDirectory())
                              : std::optional<fs::path>(options.out_dir);
  if (!chosen) return CommandResult::kCancelled;
  const std::optional<fs::path> dir = MakeExportDirectory(*chosen);
  if (!dir) return CommandResult::kFailed;
  if (kind == ExportKind::kWithMapAndOtherLand && unit != nullptr &&
      unit->GetPropertyText("LHO") == "A") {
    platform::Ui().ShowMessage(platform::W("Ostatní pozemky na osnovách nemají být."));
    return CommandResult::kFailed;
  }
  if (!CopyDtd(source, *dir, lhc_kod)) return CommandResult::kFailed;
  if (kind == ExportKind::kNumerika) PrepareUnit(workspace, options);
  WriteExchangeFile(kind, workspace, options, *dir, lhc_kod);
  return CommandResult::kDone;
}

// Reads the map for an export with map; without a forest in it the export still runs, as
// the window's does, and its units carry no map. The map panel keeps its directory as a text
// (its published LHCDir).
void ReadExportMap(forest_map::TTarvinnPanel& panel, const fs::path& directory, TElement* unit) {
  ForestMapPanel access(panel);
  access.Init();
  PlanPosition position;
  if (unit != nullptr) position.lhc = unit->GetPropertyText("LHC_KOD");
  if (!ReadForestFrom(access, platform::FromFsPath(directory), position))
    platform::Ui().ShowMessage(platform::W("Mapa nebude exportována."));
}

}  // namespace

const char* DtdSourceFile(ExportKind kind) {
  switch (kind) {
    case ExportKind::kNumerika:
      return "XmlExpNU.dtd";
    case ExportKind::kWithMap:
      return "Xml_Exp.dtd";
    case ExportKind::kWithMapAndOtherLand:
      return "Xml_Exp_SOST.dtd";
  }
  return "";
}

CommandResult RunExport(ExportKind kind, ExportWorkspace& workspace, const ExportOptions& options) {
  try {
    return Run(kind, workspace, options);
  } catch (const std::exception& error) {
    ReportWorldLevelError(error.what());
    return CommandResult::kFailed;
  }
}

ExportResult ExportPlanDirectory(ExportKind kind, const ExportOptions& options) {
  ExportResult result;
  TLesniCelek workspace;
  if (!OpenPlanDirectory(workspace, fs::absolute(options.plan_dir))) {
    result.error = plan_sources::NoPlanDataExplanation(options.plan_dir);
    return result;
  }
  PlanExportWorkspace exporting(workspace);
  forest_map::TTarvinnPanel panel;
  if (kind != ExportKind::kNumerika) {
    const fs::path map_dir = options.map_dir.empty()
                                 ? plan_sources::PlanMapDirectory(options.plan_dir)
                                 : options.map_dir;
    ReadExportMap(panel, map_dir, exporting.Unit());
    exporting.SetMapPanel(&panel);
  }
  result.status = RunExport(kind, exporting, options);
  if (TElement* unit = exporting.Unit()) result.lhc_kod = unit->GetPropertyInt("LHC_KOD");
  result.directory = IshulXmlDirectory(options.out_dir);
  result.written = exporting.Written();
  return result;
}

CommandResult ExportSkeleton(const fs::path& dtd_path, const fs::path& out_dir, int lhc_kod,
                             const std::string& typ_ishul) {
  try {
    std::optional<fs::path> dir = MakeExportDirectory(out_dir);
    if (!dir) return CommandResult::kFailed;
    const std::string code = std::to_string(lhc_kod);
    if (!CopyDtd(dtd_path, *dir, code)) return CommandResult::kFailed;
    // The unit stands for itself with only its number: the skeleton reads no plan.
    TDynamicProperties unit;
    unit.SetPropertyInt("LHC_KOD", lhc_kod);
    {
      islhc::TExportLHC_XML writer;
      writer.SetXMLFileName(platform::FromFsPath(*dir / (code + ".xml")));
      writer.SetDTDFileName(platform::FromFsPath(*dir / (code + ".dtd")));
      writer.SetErrorFileName(platform::FromFsPath(*dir / "error.txt"));
      writer.SetLHC(&unit);
      writer.SetTypIshul(typ_ishul);
      writer.SetEmptyXML(true);
      writer.Export();
    }
    platform::Ui().ShowProgress("Export proveden.");
    return CommandResult::kDone;
  } catch (const std::exception& error) {
    ReportWorldLevelError(error.what());
    return CommandResult::kFailed;
  }
}

}  // namespace lhx::shell
