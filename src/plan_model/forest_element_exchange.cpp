// The cadastral area's code as the exchange files spell it (KU_KOD_xml, also read as the plan
// database's KATUZE_KOD), in its place in the published order of areal elements.
#include "plan_model/forest_element.h"

namespace lhx {

LHX_CLASS_VIEWS(TLesniPlosnyPrvek) {
  b.After("NactiORPzKU6")
      .String("KU_KOD_xml", &T::KU_KOD_xml, &T::SetKU_KOD_xml)
      .NotStored()
      .Alias("KATUZE_KOD");
}

}  // namespace lhx
