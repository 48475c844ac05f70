// What the plan benchmarks share: the generated plan they run on (the large plan of 500
// compartments, or `--compartments N` of the same density), written in the forms they need
// into a fresh temporary directory, and the time since a start.
#pragma once

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"

namespace lhx::bench {

struct GeneratedPlan {
  int compartments = 0;
  std::filesystem::path root;
};

inline GeneratedPlan WriteGeneratedPlan(int argc, char** argv, const std::string& tag,
                                        const std::vector<std::string>& forms) {
  planbuilder::GeneratorOptions options = planbuilder::LargePlanOptions();
  if (argc == 3 && std::string(argv[1]) == "--compartments") {
    options.compartments = std::atoi(argv[2]);
  }
  GeneratedPlan plan{options.compartments,
                     std::filesystem::temp_directory_path() /
                         fmt::format("lhx-bench-{}-{}", tag, options.compartments)};
  std::filesystem::remove_all(plan.root);
  planbuilder::WritePlanForms(planbuilder::GeneratePlan(options), plan.root.string(), forms);
  return plan;
}

inline double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace lhx::bench
