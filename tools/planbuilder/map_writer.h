// The plan's map directory: the block DET.BLK with one area per stand group, non-stocked,
// other and remaining land unit, each as large as the plan's area of its unit (rectangles in
// rows 100 m high, compartment after compartment; other land lies inside the largest group
// of its stand where it fits, so that group has a hole; a group the plan's situations split
// has a second area under its designation written with a blank), its boundary lines with
// their links and left and right areas, and the attribute tables P0012.DBF (stand groups),
// P0013.DBF (non-stocked land), P0014.DBF (other land) and P0015.DBF (remaining areas)
// carrying LHC, ODDELENI, DILEC, POROST and SKUPINA (the group's PSK or the land unit's
// number) with their .IND indexes, and labels in TN.TBX; and the block SLU.BLK with roads
// (lines whose symbol is 1000 or more for the forest roads), survey points (B0530.DBF) and
// place names written in code page 852. The writer quirks of the map add islands with an
// islet to the first group wide enough for them, a place name in code page 867 to DET.BLK,
// SLU.BLK's tables in code page 852, and a missing B0530.IND and a stale P0013.IND.
#pragma once

#include "planbuilder/plan_writer.h"

namespace lhx::planbuilder {

class MapWriter : public PlanWriter {
 public:
  std::string Name() const override { return "map"; }
  void Write(const PlanDescription& plan, const std::filesystem::path& directory) override;
};

}  // namespace lhx::planbuilder
