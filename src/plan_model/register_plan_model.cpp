#include "plan_model/register_plan_model.h"

#include "framework/class_registry.h"
#include "plan_model/afforestation.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/colour_marks.h"
#include "plan_model/forest_element.h"
#include "plan_model/species_record.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"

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
           &tciselnik::StaticClass(),
           &TPorostniSkupina::StaticClass(),
           &TPorostniSkupinaMN::StaticClass(),
           &TEtaz::StaticClass(),
           &TEtazMN::StaticClass(),
           &TZalesneni::StaticClass(),
           &TZalesneniMN::StaticClass(),
           &TDrevina::StaticClass(),
           &TDrevinaMN::StaticClass(),
           &TPoskozeni::StaticClass(),
           &TPoskozeniMN::StaticClass(),
       }) {
    RegisterClass(*cls);
  }
}

}  // namespace lhx
