// The storey's values as the exchange files spell them (the _XML and _xml views) and as the
// plan database's taxation columns write them (the _TAX views), each in its place in the
// storey's published order.
#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/exchange_rules.h"
#include "plan_model/plan_computations.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/storey.h"

namespace lhx {

using plan_model::kArea2;
using plan_model::kPoint2;

LHX_CLASS_VIEWS(TEtaz) {
  b.After("ETAZ")
      .View("ETAZ_XML", "ETAZ",
            TextRule<std::string>{plan_model::kNoBlanks.show,
                                  [](const std::string& v) { return Code2LowerPad3(v); }})
      .NotStored();
  b.After("Podil_TO_P")
      .Integer(
          "ZAKM_XML", [](T& e) { return e.zakm_ == 0 ? 10 : e.zakm_; }, &T::SetZAKM)
      .NotStored()
      .View("ETAZ_PP_XML", "ETAZ_PP", kPoint2)
      .NotStored()
      .View("ETAZ_PS_XML", "ETAZ_PS", kPoint2)
      .NotStored()
      .View("PRO_P_XML", "PRO_P", kArea2)
      .NotStored()
      .View("TV_P_XML", "TV_P", kArea2)
      .NotStored()
      .View("TO_P_XML", "TO_P", kArea2)
      .NotStored()
      .View("TVYB_P_XML", "TVYB_P", kPoint2)
      .ReadOnly()
      .Float("TV_P_TAX", &T::TV_P, &plan_model::ZapisTV_P_TAX)
      .NotStored()
      .Float("TO_P_TAX", &T::TO_P, &plan_model::ZapisTO_P_TAX)
      .NotStored();
  b.After("MZDs")
      .String(
          "MZD_xml",
          [](T& e) {
            if (!e.MusiBytMZD()) return std::string();
            return e.mzd_ < 0 ? std::string("0") : std::to_string(e.mzd_);
          },
          &T::SetMZDs)
      .NotStored();
  b.After("ZAL_DRUH_ETAZ")
      .String(
          "ZAL_DRUH_xml",
          [](T& e) {
            std::string kind = e.ZAL_DRUH();
            return kind == "-" ? std::string() : kind;
          },
          [](T& e, const std::string& v) {
            if (!RemoveBlanks(v).empty()) e.SetZAL_DRUH(v);
          })
      .NotStored();
  // Stored: it keeps the afforestation area the taxation wrote (the records' sum without).
  b.After("ZAL_P_ETAZ")
      .Float(
          "ZAL_P_TAX", [](T& e) { return e.zal_p_stored_ > 0.001 ? e.zal_p_stored_ : e.ZAL_P(); },
          &plan_model::ZapisZAL_P_TAX)
      .String(
          "ZAL_P_xml",
          [](T& e) {
            const double area = e.ZAL_P();
            if (area == 0) return std::string();
            return RemoveBlanks(CommaToDot(FormatFixed(6, 2, area)));
          },
          [](T& e, const std::string& v) {
            plan_model::ZapisZAL_P_TAX(e, plan_model::NumberWithEitherSeparator(v));
          })
      .NotStored();
}

}  // namespace lhx
