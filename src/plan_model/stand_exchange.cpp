// The stand's values as the exchange files spell them (the _XML, _xml and _Xml views), each in
// its place in the stand's published order.
#include "plan_model/exchange_rules.h"
#include "plan_model/stand.h"
#include "plan_model/stand_text.h"

namespace lhx {

LHX_CLASS_VIEWS(TPorost) {
  b.After("LES_OBL").View("LES_OBL_XML", "LES_OBL", plan_model::kNoBlanks).NotStored();
  b.After("MAJ_NAZ").String("MAJ_NAZ_xml", &T::MAJ_NAZ, &T::SetMAJ_NAZ_xml).NotStored();
  b.After("OLH").String("OLH_XML", &T::OLH, &T::SetOLH_XML).NotStored();
  // Read as the joined text, written back into the lines that join to it.
  b.After("POR_TEXT_Vse")
      .String("POR_TEXT_Xml", &T::POR_TEXT_Vse,
              [](T& e, const std::string& v) { e.por_text_ = plan_model::SplitStandText(v); })
      .NotStored();
  b.After("ZVL_STATUT3")
      .String("ZVL_STATUT_XML", &T::ZVL_STATUT_XML, &T::SetZVL_STATUT_XML)
      .NotStored();
}

}  // namespace lhx
