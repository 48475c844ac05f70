#include "plan_model/plan_settings.h"

namespace lhx::plan {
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

}  // namespace lhx::plan

namespace lhx::plan {

ProcessSwitches& Switches() {
  static ProcessSwitches switches;
  return switches;
}

}  // namespace lhx::plan
