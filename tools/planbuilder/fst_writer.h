// The standard FST directories in the 1997, 1998 and 2000 layouts: PP.FST (one record per
// species of a storey, or one per storey without species, repeating the keys and values of
// the levels above), BZL.FST (non-stocked land), JP.FST (other land; its header has POR from
// the 1998 layout on) and KATALOG.FST (first line "1997", "1998" or "2000"); from 1998 on
// also LHC.FST (the unit), the code-list files Cis_051.FST to Cis_055.FST and Maj.FST
// (owners). Texts are in code page 852, lines end with CR LF, the field separator is "|"
// and the separator of multi-valued fields "," (";" with the quirk of loose numbers, whose
// decimals have a comma). Remaining areas (OST_POZ) have no FST file and are not written.
// With the quirk of unsorted files the first compartment is written last.
#pragma once

#include "planbuilder/plan_writer.h"

namespace lhx::planbuilder {

enum class FstLayout { k1997, k1998, k2000 };

class FstWriter : public PlanWriter {
 public:
  explicit FstWriter(FstLayout layout) : layout_(layout) {}
  std::string Name() const override;
  void Write(const PlanDescription& plan, const std::filesystem::path& directory) override;

 private:
  FstLayout layout_;
};

}  // namespace lhx::planbuilder
