// The unit's felling limits and tending areas as the exchange files write them (the _XML
// views), after the unit's own values.
#include "plan_model/exchange_rules.h"
#include "plan_model/plan_unit.h"

namespace lhx {

LHX_CLASS_VIEWS(TLHC) {
  using plan_model::kPoint2;
  b.After("LHO")
      .Integer("ETAT_TO_XML", &T::ETAT_TO_XML)
      .Integer("ETAT_TV_XML", &T::ETAT_TV_XML)
      .View("MVYCH_DO40_XML", "MVYCH_DO40", kPoint2)
      .ReadOnly()
      .View("VYCH_DO40_XML", "VYCH_DO40", kPoint2)
      .ReadOnly();
}

}  // namespace lhx
