// The areas of non-stocked, other and remaining land as the exchange files spell them (the
// _XML views) and as fixed texts of six characters (the _st views), each in its place in the
// class's published order.
#include "plan_model/exchange_rules.h"
#include "plan_model/land_units.h"

namespace lhx {

namespace {

using plan_model::kArea2;
using plan_model::kArea4;
using plan_model::kFixed6x2;

// "BZL_P_XML", "BZL_P0_XML", "BZL_V_XML" after "BZL_V".
template <class T>
void AreaViews(ClassBuilder<T>& b, const std::string& p) {
  b.After(p + "_V")
      .View(p + "_P_XML", p + "_P", kArea2)
      .View(p + "_P0_XML", p + "_P0", kArea4)
      .View(p + "_V_XML", p + "_V", kArea4);
}

// "BZL_P_st", "BZL_V_st" before "BZL_KVAL_Vypocet".
template <class T>
void AreaTextViews(ClassBuilder<T>& b, const std::string& p) {
  b.Before(p + "_KVAL_Vypocet")
      .View(p + "_P_st", p + "_P", kFixed6x2)
      .View(p + "_V_st", p + "_V", kFixed6x2);
}

}  // namespace

LHX_CLASS_VIEWS(TBezlesi) {
  AreaViews(b, "BZL");
  AreaTextViews(b, "BZL");
}

LHX_CLASS_VIEWS(TJinyPozemek) {
  AreaViews(b, "JP");
  AreaTextViews(b, "JP");
}

LHX_CLASS_VIEWS(TOstatni) {
  AreaViews(b, "OST");
  AreaViews(b, "OP");
  AreaTextViews(b, "OST");
}

}  // namespace lhx
