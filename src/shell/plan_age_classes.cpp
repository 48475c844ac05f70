#include "shell/plan_age_classes.h"

#include <string>

#include "forest_map/age_classes.h"
#include "plan_model/compartment.h"
#include "plan_model/forest_element.h"
#include "plan_model/forest_set.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"

namespace lhx::shell {
namespace {

struct Designation {
  std::string odd, dil, por;
};

void AddGroup(forest_map::AgeClasses& ages, TPorostniSkupina& group, const Designation& d) {
  TEtaz* main = nullptr;
  for (TEtaz* storey : group.Etaze()) {
    if (main == nullptr || storey->ETAZ_PS() > main->ETAZ_PS()) main = storey;
  }
  if (main != nullptr) {
    ages.Set(d.odd, d.dil, d.por, group.PSK(), forest_map::AgeClassOfAge(main->VEK()));
  }
}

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

}  // namespace lhx::shell
