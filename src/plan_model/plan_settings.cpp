#include "plan_model/plan_settings.h"

#include "plan_model/plan_unit.h"

namespace lhx::plan_model {
namespace {
std::string& Storage() {
  static std::string setting = "dleDat";
  return setting;
}
}  // namespace

const std::string& Katastr6mist9Mist() {
  return Storage();
}

void SetKatastr6mist9Mist(const std::string& setting) {
  Storage() = setting;
}

ComputationSwitches* SwitchesOf(TObecnyLesniPrvek& element) {
  // Up the owners (every element of a plan tree has one) to the unit; read for every value of
  // a species, so without the collecting walk of VlastnikTridy, and told by the class's
  // information rather than a dynamic_cast, which compares type names at every level.
  const ClassInfo& unit_class = TLHC::StaticClass();
  for (TEntity* entity = &element; entity != nullptr;
       entity = entity->GetOwnersCount() > 0 ? entity->GetOwner(0) : nullptr) {
    if (&entity->GetClass() == &unit_class) return &static_cast<TLHC*>(entity)->Switches();
  }
  return nullptr;
}

bool Debarked(TObecnyLesniPrvek& element) {
  const ComputationSwitches* switches = SwitchesOf(element);
  return switches != nullptr && switches->odkor_xml;
}

BarkSwitchOff::BarkSwitchOff(TObecnyLesniPrvek& element) : switches_(SwitchesOf(element)) {
  if (switches_ == nullptr) return;
  saved_ = switches_->odkor_xml;
  switches_->odkor_xml = false;
}

BarkSwitchOff::~BarkSwitchOff() {
  if (switches_ != nullptr) switches_->odkor_xml = saved_;
}

}  // namespace lhx::plan_model
