// The LHP160 record files of the plan: "{LHC}.01V", "{LHC}.02V" (the compartments split in
// two halves; one file for a single compartment; with the split quirk "{LHC}.01V" and
// "{LHC}.03V", cut in the middle of the middle compartment's records), 160-character records
// ending with CR LF, one per species of a stand group's first storey (or per three
// afforestation species of a storey without species, written with age 0), repeating the keys
// and values of the levels above; and beside each a description file "{LHC}{suffix}.tlh" of
// 801-byte records (nine text lines of a length byte and 88 characters), one per change of
// compartment and sub-compartment in record order, holding the notes of its stands. Texts
// are written as they are (Windows-1250). PRIB_VZD goes into D60 as it is; D46 carries the
// storey's urgency, "3" for a thinning or tending of urgency "1" done twice.
//
// The form holds less than the plan: one storey per stand group, a two-character category,
// no note of stand groups, no land units; stands of one sub-compartment are told apart by
// their owner only; a thinning or tending of urgency "3" reads back as urgency "1" twice.
#pragma once

#include "planbuilder/plan_writer.h"

namespace lhx::planbuilder {

class Lhp160Writer : public PlanWriter {
 public:
  std::string Name() const override { return "lhp160"; }
  void Write(const PlanDescription& plan, const std::filesystem::path& directory) override;
};

// The LHP160 species number of an abbreviation (0 when it has none).
int Lhp160SpeciesNumber(const std::string& abbreviation);

}  // namespace lhx::planbuilder
