// Finding map units: by designation (TTarvHier) and by a point (TTarvSkupina).
#pragma once

#include <string>

#include "framework/recursor.h"
#include "framework/tool.h"
#include "geometry/rect_entity.h"

namespace lhx {
class TAreaElement;
}

namespace lhx::forest_map {

class TForestUnit;
class TPorostniSkupina;

// With the hierarchy as input, finds the LHC unit named LHC, in it the compartment named Odd,
// then Dil, Por and PSK (names compared without regard to case; the first unit of the name
// is taken; a level is looked up only when the level above was found). The output is the
// deepest unit found, or none.
class TTarvHier : public TTool {
  LHX_ELEMENT_CLASS(TTarvHier, TTool)

 public:
  std::string lhc, odd, dil, por, psk;
  void Execute() override;

 private:
  // The units found by the last run: an export asks for the stand groups in order, so the
  // upper levels are mostly the same and need no search.
  WeakRef<TForestUnit> last_[5];
};

// With the hierarchy as input, finds the stand group area that contains the point (X, Y):
// only units whose rectangle contains the point are entered. The area found is kept and
// answered again while it contains the point. The output is the area found, or none.
class TTarvSkupina : public TRecursor {
  LHX_ELEMENT_CLASS(TTarvSkupina, TRecursor)

 public:
  double x = 0, y = 0;
  bool GetFound() const { return found_; }
  TAreaElement* GetKeptArea() const { return kept_.Get(); }

  void Execute() override;
  bool QGoInside(TElement* element) override;

  // The designation of the area found (its attributes LHC, ODDELENI, DILEC, POROST, SKUPINA).
  std::string GetLHC() { return Designation("LHC"); }
  std::string GetODD() { return Designation("ODDELENI"); }
  std::string GetDIL() { return Designation("DILEC"); }
  std::string GetPOR() { return Designation("POROST"); }
  std::string GetPSk() { return Designation("SKUPINA"); }
  // The stand group unit holding the area found.
  TPorostniSkupina* GetPSKObject();

 private:
  std::string Designation(const char* attribute);
  // Looks for the area containing the point among a stand group's areas.
  void Search(TRectEntity& geometry);
  bool found_ = false;
  WeakRef<TAreaElement> kept_;
};

}  // namespace lhx::forest_map
