// The afforestation record's area as a fixed text of six characters (ZAL_P_st), in its place
// in the record's published order.
#include "plan_model/afforestation.h"
#include "plan_model/exchange_rules.h"

namespace lhx {

LHX_CLASS_VIEWS(TZalesneni) {
  b.After("ZAL_DR").View("ZAL_P_st", "ZAL_P", plan_model::kFixed6x2).NotStored();
}

}  // namespace lhx
