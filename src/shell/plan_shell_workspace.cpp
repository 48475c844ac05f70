/*
 * Lets the window's commands reach the opened plan. OpenPlan creates the workspace, hands it to
 * the object model and opens a directory. It builds the export side only on success. The export
 * methods go through Exporting, which throws without a plan. Position and PlanName read the plan's
 * current units and return empty text where a level is missing. Writing to the database goes
 * through the optional store.
 */
#include "shell/plan_shell_workspace.h"

#include <stdexcept>

#include "framework/object_model.h"
#include "framework/text_utils.h"
#include "framework/world.h"
#include "plan_model/compartment.h"
#include "plan_model/plan_unit.h"
#include "plan_model/stand.h"
#include "plan_sources/workspace.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "shell/plan_export_workspace.h"

namespace lhx::shell {

namespace {

// The current member of `set`, as the member class, or null.
template <typename Member>
Member* Current(TLesniMnozina* set) {
  return set != nullptr ? dynamic_cast<Member*>(set->AktualniPrvek()) : nullptr;
}

std::string Text(TElement* element, const char* property) {
  return element != nullptr ? element->GetPropertyText(property) : std::string();
}

}  // namespace

PlanShellWorkspace::PlanShellWorkspace(TWorld& world) : world_(world) {}

PlanShellWorkspace::~PlanShellWorkspace() = default;

TLesniCelek* PlanShellWorkspace::Workspace() {
  return plan_.Get();
}

bool PlanShellWorkspace::OpenPlan() {
  // The world's object model takes the workspace; plan_ is only a weak reference that empties when
  // the world frees it.
  auto* plan = new TLesniCelek();
  plan->SetName("TLesniCelek");
  world_.GetObjectModel()->SetNextElement(plan);
  plan_ = plan;
  // On failure plan_ is already set but exporting_ is not, so Unit answers null and Exporting
  // throws.
  if (!OpenPlanDirectory(*plan, "")) return false;
  exporting_ = std::make_unique<PlanExportWorkspace>(*plan);
  return true;
}

void PlanShellWorkspace::StoreUnitRecord() {
  if (TLesniCelek* plan = plan_.Get(); plan != nullptr && store_ != nullptr)
    store_->StoreUnit(*plan);
}

PlanPosition PlanShellWorkspace::Position() {
  TLesniCelek* plan = plan_.Get();
  if (plan == nullptr) return {};
  auto* compartment = plan->AktualniOddeleni();
  // Each missing level leaves the deeper ones null, so their fields in the position are empty.
  auto* sub = compartment != nullptr ? Current<TDilec>(compartment->DilecMN()) : nullptr;
  auto* stand = sub != nullptr ? Current<TPorost>(sub->PorostMN()) : nullptr;
  TElement* group = stand != nullptr ? stand->PorostniSkupinaMN()->AktualniPrvek() : nullptr;
  return {Text(plan->LHC(), "LHC_KOD"), Text(compartment, "ODD"), Text(sub, "DIL"),
          Text(stand, "POR"), Text(group, "PSK")};
}

// Both checks are needed: the world can free the plan while exporting_ still exists.
PlanExportWorkspace& PlanShellWorkspace::Exporting() {
  // The shell runs no command over a plan that did not open.
  if (plan_.Get() == nullptr || exporting_ == nullptr) throw std::logic_error("no plan is open");
  return *exporting_;
}

TElement* PlanShellWorkspace::Unit() {
  return plan_.Get() != nullptr && exporting_ != nullptr ? exporting_->Unit() : nullptr;
}

std::string PlanShellWorkspace::GeneralDataDirectory() {
  return Exporting().GeneralDataDirectory();
}

void PlanShellWorkspace::RemoveMapUnitSpaces() {
  Exporting().RemoveMapUnitSpaces();
}

islhc::ExportPlan* PlanShellWorkspace::Plan() {
  return Exporting().Plan();
}

islhc::ExportSupplier* PlanShellWorkspace::Supplier() {
  return Exporting().Supplier();
}

std::string PlanShellWorkspace::PlanName() {
  TLesniCelek* plan = plan_.Get();
  if (plan == nullptr) return {};
  std::string name = Text(plan->LHC(), "LHC_KOD");
  const std::string title = Trim(Text(plan->LHC(), "LHC_NAZ"));
  // The name is trimmed and added only when it is not blank. For example, "123" with "  Les "
  // gives "123 Les v adresáři "dir"", and "123" with "  " gives "123 v adresáři "dir"".
  if (!title.empty()) name += " " + title;
  return name + platform::W(" v adresáři \"") + plan->ZdrojNazev() + "\"";
}

bool PlanShellWorkspace::ImportExchangeFile(const std::filesystem::path& path,
                                            ImportCounts& counts) {
  if (store_ == nullptr) {
    platform::Ui().ShowMessage(platform::W("Načtení z XML tato verze ještě neumí."));
    return false;
  }
  TLesniCelek* plan = plan_.Get();
  // With a store but no open plan the call fails without a message.
  return plan != nullptr && store_->Import(*plan, path, counts);
}

}  // namespace lhx::shell
