// Times the writing of the large plan in every form and reports the peak memory (maximum
// resident set size) of the process.
#include <fmt/format.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"

int main() {
  namespace pb = lhx::planbuilder;
  // mkdtemp replaces the XXXXXX in place and creates the directory, so the path is unique; a
  // failure ends the run with 1.
  std::string pattern = (std::filesystem::temp_directory_path() / "lhx-bench-plan-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  std::filesystem::path root = pattern;
  auto start = std::chrono::steady_clock::now();
  // Generation is timed on its own and is not part of the total below.
  pb::PlanDescription plan = pb::GeneratePlan(pb::LargePlanOptions());
  double generated =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  pb::PlanCounts c = pb::CountPlan(plan);
  fmt::print(
      "large plan: {} compartments, {} stand groups, {} species, {} land units; generated in "
      "{:.2f} s\n",
      c.compartments, c.groups, c.species, c.land_units, generated);
  double total = 0;
  // Without a form list, WritePlanForms answers each form's name and seconds, and the total adds
  // only those.
  for (const auto& w : pb::WritePlanForms(plan, root)) {
    fmt::print("  {:8} {:.2f} s\n", w.name, w.seconds);
    total += w.seconds;
  }
  // ru_maxrss covers the whole process, so the peak includes generating the plan as well as
  // writing it.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  fmt::print("all forms written in {:.2f} s; peak memory {:.0f} MB\n", total,
             usage.ru_maxrss / 1024.0);
  std::filesystem::remove_all(root);
  return 0;
}
