// The code-list directory as a plan form, so one run of the builder writes everything a
// conversion needs (code_lists.h).
#pragma once

#include "planbuilder/plan_writer.h"

namespace lhx::planbuilder {

class CiselnikWriter : public PlanWriter {
 public:
  std::string Name() const override { return "ciselnik"; }
  void Write(const PlanDescription& plan, const std::filesystem::path& directory) override;
};

}  // namespace lhx::planbuilder
