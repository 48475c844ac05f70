// The 1997 Paradox plan directory: the plan tables in their older layout (LHC.DB without
// LHC_PN_PRO, no PROC_HS, Vyuziti, INV_CIS or Kategorie, 40-character use texts) with the
// counters in KLIC.DB and ID.DB.
#pragma once

#include "planbuilder/plan_writer.h"

namespace lhx::planbuilder {

class Rux97Writer : public PlanWriter {
 public:
  std::string Name() const override { return "rux97"; }
  void Write(const PlanDescription& plan, const std::filesystem::path& directory) override;
};

}  // namespace lhx::planbuilder
