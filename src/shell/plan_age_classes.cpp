/*
 * Turns a plan into an age class for each stand group, stored in an AgeClasses table under its
 * designation. Walk goes down the plan's tree and fills in the designation at each compartment,
 * sub-compartment and stand. AddGroup picks each group's main storey and stores its class.
 * ReadPlanAgeClasses feeds Walk from a Paradox plan database one compartment tree at a time.
 */
#include "shell/plan_age_classes.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "forest_map/age_classes.h"
#include "plan_model/compartment.h"
#include "plan_model/forest_element.h"
#include "plan_model/forest_set.h"
#include "plan_model/plan_unit.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_reader.h"

namespace lhx::shell {
namespace {

// The key parts gathered on the way down; a level the walk has not passed stays empty.
struct Designation {
  std::string odd, dil, por;
};

void AddGroup(forest_map::AgeClasses& ages, TPorostniSkupina& group, const Designation& d) {
  TEtaz* main = nullptr;
  for (TEtaz* storey : group.Etaze()) {
    // The strict > keeps the first of equal shares: shares 40, 60, 60 pick the second storey.
    if (main == nullptr || storey->ETAZ_PS() > main->ETAZ_PS()) main = storey;
  }
  if (main != nullptr) {
    ages.Set(d.odd, d.dil, d.por, group.PSK(), forest_map::AgeClassOfAge(main->VEK()));
  }
}

// d is taken by value, so a level's designation reaches only its own subtree. For example,
// compartment 12, sub-compartment "a" and stand "1" give a group below them the key (12, a, 1,
// PSK).
void Walk(forest_map::AgeClasses& ages, TElement& element, Designation d) {
  if (auto* group = dynamic_cast<TPorostniSkupina*>(&element)) {
    AddGroup(ages, *group, d);
    return;
  }
  if (auto* compartment = dynamic_cast<TOddeleni*>(&element)) {
    d.odd = std::to_string(compartment->ODD());
  } else if (auto* sub = dynamic_cast<TDilec*>(&element)) {
    d.dil = sub->DIL();
  } else if (auto* stand = dynamic_cast<TPorost*>(&element)) {
    d.por = stand->POR();
  } else if (!element.IsA(TLesniSlozenyPrvek::StaticClass()) &&
             !element.IsA(TLesniMnozina::StaticClass())) {
    return;  // only the plan's hierarchy and its sets lead to stand groups
  }
  auto* entity = dynamic_cast<TEntity*>(&element);
  if (entity == nullptr) return;
  for (TElement* child : entity->Elements()) Walk(ages, *child, d);
}

}  // namespace

void AddPlanAgeClasses(forest_map::AgeClasses& ages, TElement& plan) {
  Walk(ages, plan, {});
}

bool ReadPlanAgeClasses(forest_map::AgeClasses& ages, const std::filesystem::path& directory,
                        const std::filesystem::path& code_lists) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(directory / "ODDELENI.DB", error)) return false;
  plan_sources::TOvr98 database({directory, {}, code_lists, true});
  TLHC unit;
  plan_sources::NactiLHC(unit, database);
  tables::Table& compartments = database.Table(plan_sources::PlanTableId::kOddeleni);
  // The loop has no step of its own and ends only when the compartment table reports Eof.
  for (compartments.First(); !compartments.Eof();) {
    // Each compartment is owned here and freed once its classes are added; a null result is
    // skipped.
    const std::unique_ptr<TOddeleni> compartment(plan_sources::NactiOddeleni98(database, true));
    if (compartment) AddPlanAgeClasses(ages, *compartment);
  }
  return true;
}

}  // namespace lhx::shell
