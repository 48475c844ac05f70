// Reading the plan's map into the object model: the layer description "DATAMODEL" left by the
// start scripts names the blocks of the map directory; every string of map objects read goes
// to "DATA"/"LAYERS" under the layer TYPE + "_" + block base name (ARE_DET, LIN_SLU, ...), and
// the areas of the block DET are grouped into "DATA"/"HIERARCHY" by their attributes LHC,
// ODDELENI, DILEC, POROST and SKUPINA.
//
// A reading starts by emptying LAYERS and HIERARCHY, so reading a map again gives the same
// layers and hierarchy instead of a second copy beside the first.
#pragma once

#include <string>

#include "framework/tool.h"
#include "geometry/rect_entity.h"

namespace lhx {
class TAreaElement;
}

namespace lhx::forest_map {

// "DATA" of the world's object model and its children "LAYERS" and "HIERARCHY"; null without
// a world, or when missing and `create` is false.
TEntity* MapData(bool create);
TRectEntity* MapLayers(bool create);
TRectEntity* MapHierarchy(bool create);

// The name of the unit that an attribute value designates: the value without the blanks that
// pad dBASE fields on the right; "___" when nothing is left.
std::string UnitName(const std::string& value);

// Reads the map directory `Directory` (TTarvNacti of the map panel). Marks itself busy while
// it runs. Without "DATAMODEL" the status text "Chyba vytváření popisu modelu ..." is shown
// and the hierarchy stays empty.
class TTarvNacti : public TTool {
  LHX_ELEMENT_CLASS(TTarvNacti, TTool)

 public:
  const std::string& GetDirectory() const { return directory_; }
  void SetDirectory(const std::string& directory) { directory_ = directory; }
  void Execute() override;

 private:
  // Groups the detail areas under `hierarchy`, showing progress in about 20 steps.
  void BuildHierarchy(TRectEntity& hierarchy, TEntity& areas);

  std::string directory_;
};

}  // namespace lhx::forest_map
