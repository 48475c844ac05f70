// The 1998 Paradox plan directory: every plan table with its columns, keys and password,
// and ID.DB. LHC.DB has LHC_PN_PRO, which is how a 1998 directory is told apart.
#pragma once

#include "planbuilder/plan_writer.h"

namespace lhx::planbuilder {

class Rux98Writer : public PlanWriter {
 public:
  std::string Name() const override { return "rux98"; }
  void Write(const PlanDescription& plan, const std::filesystem::path& directory) override;
};

}  // namespace lhx::planbuilder
