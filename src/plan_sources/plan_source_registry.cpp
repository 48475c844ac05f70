#include "plan_sources/plan_source_registry.h"

#include "plan_sources/fst/fst_plan_source.h"
#include "plan_sources/lhp160/lhp160_plan_source.h"
#include "plan_sources/paradox/paradox_plan_source.h"
#include "plan_sources/remote/remote_plan_sources.h"

namespace lhx::plan_sources {

namespace {

std::vector<PlanSourceDriver>& ExtraDrivers() {
  static std::vector<PlanSourceDriver> extra;
  return extra;
}

std::unique_ptr<PlanSource> OpenWith(const std::vector<PlanSourceDriver>& drivers,
                                     const std::filesystem::path& directory) {
  for (const PlanSourceDriver& driver : drivers) {
    if (driver.identify(directory) == Identification::kNo) continue;
    if (auto source = driver.open(directory)) return source;
  }
  return nullptr;
}

}  // namespace

// A directory holding Paradox plan tables beside other files is a Paradox plan; FST files
// come before LHP160 record files. The remote sources are told by the directory's name alone.
const std::vector<PlanSourceDriver>& PlanSourceDrivers() {
  static const std::vector<PlanSourceDriver> drivers = {
      ParadoxDriver(),    // paradox/: the plan database, 1998 or 1997 layout
      FstDriver(),        // fst/: the standard's files, 1997, 1998 or 2000
      Lhp160Driver(),     // lhp160/: LHP160 record files
      AliasDriver(),      // remote/: a database alias, not readable
      DezOracleDriver(),  // remote/: a DEZ-Oracle database, not readable
  };
  return drivers;
}

std::unique_ptr<PlanSource> OpenPlanSource(const std::filesystem::path& directory) {
  if (directory.empty()) return nullptr;
  if (auto source = OpenWith(PlanSourceDrivers(), directory)) return source;
  return OpenWith(ExtraDrivers(), directory);
}

ScopedPlanSourceDriver::ScopedPlanSourceDriver(PlanSourceDriver driver) {
  ExtraDrivers().push_back(driver);
}

ScopedPlanSourceDriver::~ScopedPlanSourceDriver() {
  ExtraDrivers().pop_back();
}

}  // namespace lhx::plan_sources
