// The PHS directory beside a Paradox plan directory: the shared planning tables (owners,
// cadastral areas, management sets with their soil-improving species, forest managers,
// organisation units of three levels, stand categories, special statutes per stand, thinning
// rules) and phs.ini with its section [ObecneParametry].
#pragma once

#include "planbuilder/plan_writer.h"

namespace lhx::planbuilder {

class PhsWriter : public PlanWriter {
 public:
  std::string Name() const override { return "phs"; }
  void Write(const PlanDescription& plan, const std::filesystem::path& directory) override;
};

}  // namespace lhx::planbuilder
