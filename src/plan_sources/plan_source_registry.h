// The plan sources the program knows, in the order in which they are asked about a directory:
// the first that takes it opens it. Adding a source is adding its folder and one line to the
// list in plan_source_registry.cpp.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "plan_sources/plan_source.h"

namespace lhx::plan_sources {

// The registered sources, highest priority first.
const std::vector<PlanSourceDriver>& PlanSourceDrivers();

// Opens the directory with the first source, in priority order, that takes it: one that
// identifies it as its own, or one that was unsure and whose opening found it its own. Null
// when none does (an empty path included). Opening only reads, so a look around directories
// may use it; it throws what a source's opening throws (a damaged table, for one).
std::unique_ptr<PlanSource> OpenPlanSource(const std::filesystem::path& directory);

// One more source, asked after the registered ones while the object lives (a test's fake).
class ScopedPlanSourceDriver {
 public:
  explicit ScopedPlanSourceDriver(PlanSourceDriver driver);
  ~ScopedPlanSourceDriver();
  ScopedPlanSourceDriver(const ScopedPlanSourceDriver&) = delete;
  ScopedPlanSourceDriver& operator=(const ScopedPlanSourceDriver&) = delete;
};

}  // namespace lhx::plan_sources
