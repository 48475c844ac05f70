#include "plan_model/register_plan_model.h"

#include "framework/class_registry.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/colour_marks.h"
#include "plan_model/forest_element.h"
#include "plan_model/land_categories.h"
#include "plan_model/land_records.h"
#include "plan_model/land_units.h"
#include "plan_model/stand.h"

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
           &TLHC::StaticClass(),
           &TOddeleni::StaticClass(),
           &TOddeleniMN::StaticClass(),
           &TDilec::StaticClass(),
           &TDilecMN::StaticClass(),
           &TPorost::StaticClass(),
           &TPorostMN::StaticClass(),
           &TLesniPlosnyNeporostniPrvek::StaticClass(),
           &TBezlesi::StaticClass(),
           &TBezlesiMN::StaticClass(),
           &TJinyPozemek::StaticClass(),
           &TJinyPozemekMN::StaticClass(),
           &TOstatni::StaticClass(),
           &TOstatniMN::StaticClass(),
           &TCastParcely::StaticClass(),
           &TCastParcelyMN::StaticClass(),
           &TKategorie1::StaticClass(),
           &TKategorie1MN::StaticClass(),
           &TZvlSt::StaticClass(),
           &TZvlStMN::StaticClass(),
           &TOrg_Uroven::StaticClass(),
           &TOrg_UrovenMN::StaticClass(),
           &TRadekLHEvidence::StaticClass(),
           &TRadekLHEvidenceMN::StaticClass(),
           &TRadekRozhodnuti::StaticClass(),
           &TRadekRozhodnutiMN::StaticClass(),
           &TOddDilPorSkABlokMapy::StaticClass(),
           &TOddDilPorSkABlokMapyMN::StaticClass(),
           &TKolonkaDotazu::StaticClass(),
           &TKolonkaDotazuMN::StaticClass(),
           &TpolozkaSeznamuCelku::StaticClass(),
           &TpolozkaSeznamuCelkuMN::StaticClass(),
           &TObdelniky::StaticClass(),
           &TObdelnikyMN::StaticClass(),
           &TAdresarRastru::StaticClass(),
           &TAdresarRastruMN::StaticClass(),
       }) {
    RegisterClass(*cls);
  }
}

}  // namespace lhx
