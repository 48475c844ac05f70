// Colour marks of a plan element's properties: the colour that the planner's tools gave the
// cell of each value. Aqua marks a value the planner entered; the recomputations of the plan
// leave such values as they are.
#pragma once

#include <cstdint>
#include <string>

#include "plan_model/forest_set.h"

namespace lhx {

// Code of a colour: 0 info background, 1 white, 2 yellow, 5 aqua, -1 3D light and any other.
int KodBarvy(uint32_t colour);
// The colour of a code; any code other than those of KodBarvy gives the value itself.
uint32_t BarvaKodu(int code);
// Both tests accept the five known colours only; any other shows "To je ale divná barva
// políčka." and answers false.
bool JeModra(uint32_t colour);
bool JeBezneBarvy(uint32_t colour);

// The colour mark of one property, named "VLAS " + the property's name.
class TVlastnosti : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TVlastnosti, TOwnerEntity)

 public:
  uint32_t Barva() const { return barva_; }
  void SetBarva(uint32_t colour) { barva_ = colour; }

 private:
  uint32_t barva_ = clInfoBk;
};

class TVlastnostiMN : public TLesniMnozina {
  LHX_FOREST_SET(TVlastnostiMN, TLesniMnozina, TVlastnosti, "VLAS")
};

// Column properties: registered, never created or read by this program.
class TVlastnostiSloupcu : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TVlastnostiSloupcu, TOwnerEntity)
};

class TVlastnostiSloupcuMN : public TLesniMnozina {
  LHX_FOREST_SET(TVlastnostiSloupcuMN, TLesniMnozina, TVlastnostiSloupcu, "SLOUP")
};

}  // namespace lhx
