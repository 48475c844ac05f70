// The stand group's designation and areas as the exchange files spell them (the _XML views)
// and its area as the plan database's taxation column writes it (PSK_P_TAX), each in its place
// in the group's published order.
#include "plan_model/exchange_rules.h"
#include "plan_model/plan_computations.h"
#include "plan_model/stand_group.h"

namespace lhx {

LHX_CLASS_VIEWS(TPorostniSkupina) {
  using plan_model::kArea2;
  using plan_model::kArea4;
  b.After("PSK").View("PSK_XML", "PSK", plan_model::kNoBlanks).NotStored();
  b.After("PSK_P").Float("PSK_P_TAX", &T::Plocha, &plan_model::ZapisPSK_P_TAX).NotStored();
  b.After("PSK_V")
      .View("PSK_P_XML", "Plocha", kArea2)
      .NotStored()
      .View("PSK_V_XML", "PSK_V", kArea4)
      .NotStored()
      .View("PSK_P0_XML", "PSK_P0", kArea4)
      .NotStored();
}

}  // namespace lhx
