#include "plan_model/plan_settings.h"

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

}  // namespace lhx::plan_model

namespace lhx::plan_model {

ProcessSwitches& Switches() {
  static ProcessSwitches switches;
  return switches;
}

}  // namespace lhx::plan_model
