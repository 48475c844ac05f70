// Feeds arbitrary bytes to the LHP160 reader: the first half as record lines, the rest as
// the description file; every compartment found is built.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/class_registry.h"
#include "plan_model/compartment.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_sources/lhp160/lhp160_reader.h"
#include "plan_sources/lhp160/lhp160_records.h"
#include "platform/scripted_ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The classes are registered once per process, through the static's initializer, before any
  // record is read.
  static const bool registered = [] {
    lhx::RegisterFrameworkClasses();
    lhx::RegisterPlanModelClasses();
    return true;
  }();
  (void)registered;
  using namespace lhx::plan_sources;
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The input is cut at size / 2, so an odd size leaves the extra byte with the descriptions: for
  // 7 bytes, the records get 3 and the descriptions get 4.
  const std::string records = text.substr(0, size / 2);
  const std::string descriptions = text.substr(size / 2);
  std::vector<std::string> problems;
  const auto parsed = ParseLhp160(records, &descriptions, 1, "1.01V", problems);
  lhx::TLHC unit;
  // The unit is read only from the first parsed record; an empty parse skips it.
  if (!parsed.empty()) NactiLHC_LHP(unit, parsed.front(), "1.1.2000");
  size_t first = 0;
  // Each run of consecutive records that share a compartment is passed as first and the index one
  // past its end. The loop runs to parsed.size() so that the last run is also built: compartments
  // A, A, B give the ranges 0 to 2 and 2 to 3.
  for (size_t i = 1; i <= parsed.size(); ++i) {
    if (i < parsed.size() && parsed[i].Compartment() == parsed[first].Compartment()) continue;
    lhx::TOddeleni compartment;
    NactiOddeleni_LHP(compartment, parsed, first, i);
    first = i;
  }
  return 0;
}
