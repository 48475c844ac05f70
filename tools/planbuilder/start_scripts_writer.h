// The start scripts a map reading runs from the program's directory: "SysReg.Ksl" (nothing
// to register for the plan map; comment lines only) and "Model.Ksl", which leaves the layer
// description "DATAMODEL" in the object model: the areas, lines and texts of DET.BLK, the
// lines, line symbols, points and texts of SLU.BLK.
#pragma once

#include <string>

#include "planbuilder/plan_writer.h"

namespace lhx::planbuilder {

class StartScriptsWriter : public PlanWriter {
 public:
  std::string Name() const override { return "scripts"; }
  void Write(const PlanDescription& plan, const std::filesystem::path& directory) override;
};

// The texts of the two scripts (Windows-1250, CR LF).
std::string SysRegScript();
std::string ModelScript(int min_size = 0);

}  // namespace lhx::planbuilder
