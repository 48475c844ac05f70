#include "plan_model/register_plan_model.h"

#include "framework/class_registry.h"
#include "plan_model/cadastre_table.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/colour_marks.h"
#include "plan_model/forest_element.h"
#include "plan_model/plan_string_list.h"
#include "plan_model/property_sum.h"

namespace lhx {

void RegisterPlanModelClasses() {
  for (const ClassInfo* cls : {
           &TVlastnosti::StaticClass(),
           &TVlastnostiMN::StaticClass(),
           &TVlastnostiSloupcu::StaticClass(),
           &TVlastnostiSloupcuMN::StaticClass(),
           &TObecnyLesniPrvek::StaticClass(),
           &TLesniMnozina::StaticClass(),
           &TLesniPrvek::StaticClass(),
           &TLesniSlozenyPrvek::StaticClass(),
           &TLesniPlosnyPrvek::StaticClass(),
           &TFPole::StaticClass(),
           &TRadekPole::StaticClass(),
           &TLesniStringListElement::StaticClass(),
           &TSumaPodleProperty::StaticClass(),
           &tciselnik::StaticClass(),
       }) {
    RegisterClass(*cls);
  }
}

}  // namespace lhx
