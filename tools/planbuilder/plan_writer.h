// The small interface every source-form writer of the plan builder implements: write one
// plan description into one directory (created when missing; files of the same names are
// replaced). Failures throw std::runtime_error (or the table engine's TableError) naming the
// file.
#pragma once

#include <filesystem>
#include <string>

#include "planbuilder/plan_description.h"

namespace lhx::planbuilder {

class PlanWriter {
 public:
  virtual ~PlanWriter() = default;
  // A short name for messages and the command line: "rux98", "fst2000", "map" ...
  virtual std::string Name() const = 0;
  virtual void Write(const PlanDescription& plan, const std::filesystem::path& directory) = 0;
};

}  // namespace lhx::planbuilder
