/*
 * These are the window's commands. They keep one piece of state, plan_opened_, which the first
 * successful FormShow sets. Export and Import check it through RequirePlan before reaching the
 * workspace, while Reformat also runs without a plan. The LHO box and the "V XML odkorněno" box
 * write straight into the workspace's unit.
 */
#include "shell/converter_shell.h"

#include "framework/element.h"
#include "plan_model/plan_unit.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::shell {

bool ConverterShell::FormShow(WindowChoices& choices) {
  // A failed open returns false and leaves plan_opened_ unset.
  if (!plan_opened_) {
    if (!workspace_.OpenPlan()) return false;
    plan_opened_ = true;
    TElement* unit = workspace_.Unit();
    // A missing unit counts as not an outline, just like any LHO value other than "A".
    const bool outline = unit != nullptr && unit->GetPropertyText("LHO") == "A";
    if (outline != choices.lho) {
      choices.lho = outline;
      // The change is handled as a click of the box, so the unit's record is written back as well.
      LhoLeft(outline);
    }
  }
  // This runs on every show, not only the first one.
  OdkorClicked(choices.odkor);
  if (MapPanelAccess* panel = workspace_.MapPanelAccessor()) ReadMap(*panel, workspace_.Position());
  return true;
}

void ConverterShell::OdkorClicked(bool checked) {
  // A null unit, or one that is not a TLHC, is left as it is.
  if (auto* unit = dynamic_cast<TLHC*>(workspace_.Unit())) unit->Switches().odkor_xml = checked;
}

void ConverterShell::LhoLeft(bool checked) {
  TElement* unit = workspace_.Unit();
  if (unit == nullptr) return;
  unit->SetPropertyText("LHO", checked ? "A" : "N");
  workspace_.StoreUnitRecord();
}

bool ConverterShell::RequirePlan() const {
  // The message appears on every call made without a plan.
  if (!plan_opened_) platform::Ui().ShowMessage(platform::W("Plán není otevřen."));
  return plan_opened_;
}

CommandResult ConverterShell::Export(ExportKind kind, const WindowChoices& choices) {
  if (!RequirePlan()) return CommandResult::kFailed;
  // The writer takes the map's units and geometry from the map panel it is given; without
  // one the exports with map would write a plan without its map.
  if (kind != ExportKind::kNumerika && workspace_.MapPanel() == nullptr) {
    platform::Ui().ShowMessage(platform::W("Export s mapou tato verze ještě neumí."));
    return CommandResult::kFailed;
  }
  ExportOptions options;
  options.typ_ishul = choices.typ_ishul;
  options.ku_datum = choices.ku_datum;
  options.mzd_pod_80_let = choices.mzd_pod_80_let;
  options.odkor = choices.odkor;
  options.dtd_directory = dtd_directory_;
  return RunExport(kind, workspace_, options);
}

CommandResult ConverterShell::Import() {
  return RequirePlan() ? RunImport(workspace_) : CommandResult::kFailed;
}

CommandResult ConverterShell::Reformat(bool with_trace) {
  ExportWorkspace& plan = workspace_;
  // Without a plan an empty start directory is passed.
  return RunReformat(plan_opened_ ? plan.GeneralDataDirectory() : std::string(), with_trace);
}

}  // namespace lhx::shell
