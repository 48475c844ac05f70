/*
 * Gives the class registry the class information of the plan model's element, set and code-list
 * classes, one class at a time in the order of the list. Each entry is the address of the
 * ClassInfo that a class's StaticClass returns, so the registry receives references and never
 * copies of a list. Most record classes are followed directly by their set class, whose name ends
 * in MN. A class must appear here, with its header included above, to be registered at all.
 */
#include "plan_model/register_plan_model.h"

#include "framework/class_registry.h"
#include "plan_model/afforestation.h"
#include "plan_model/cadastre_table.h"
#include "plan_model/code_list_container.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/colour_marks.h"
#include "plan_model/forest_element.h"
#include "plan_model/land_categories.h"
#include "plan_model/land_records.h"
#include "plan_model/land_units.h"
#include "plan_model/owners_register.h"
#include "plan_model/plan_string_list.h"
#include "plan_model/property_sum.h"
#include "plan_model/species_record.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"

namespace lhx {

// Walks a fixed list of every class to register and passes each one to RegisterClass in turn, so
// calling this once registers the whole plan model.
void RegisterPlanModelClasses() {
  // The braced list is a std::initializer_list of pointers, so no container needs to be built or
  // kept. Adding a class means adding its StaticClass() entry here and including its header above.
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
           &TKodPopis::StaticClass(),
           &TKodPopisMN::StaticClass(),
           &TOrgUr::StaticClass(),
           &TOrgUrMN::StaticClass(),
           &TTypRozhodnuti::StaticClass(),
           &TTypRozhodnutiMN::StaticClass(),
           &TOLH::StaticClass(),
           &TOLHMN::StaticClass(),
           &TCisHs::StaticClass(),
           &TCisHsMN::StaticClass(),
           &TMZDHospSoub::StaticClass(),
           &TMZDHospSoubMN::StaticClass(),
           &THospSoubPhs::StaticClass(),
           &THospSoubPhsMN::StaticClass(),
           &TLesTypPhs::StaticClass(),
           &TLesTypPhsMN::StaticClass(),
           &TDrKtgPhs::StaticClass(),
           &TDrKtgPhsMN::StaticClass(),
           &TSpecPodHSPhs::StaticClass(),
           &TSpecPodHSPhsMN::StaticClass(),
           &TProbirkaPhs::StaticClass(),
           &TProbirkaPhsMN::StaticClass(),
           &TVybText::StaticClass(),
           &TVybTextMN::StaticClass(),
           &TPoznNmdDto::StaticClass(),
           &Tmajetky::StaticClass(),
           &TmajetkyMN::StaticClass(),
           &TMajPoPorostech::StaticClass(),
           &TMajPoPorostechMN::StaticClass(),
           &TTransforDleMajitele::StaticClass(),
           &TTransforDleMajiteleMN::StaticClass(),
           &TCiselKasor::StaticClass(),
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
    // The pointers cannot be null, because each one is the address of the reference that
    // StaticClass returns, so dereferencing them needs no check.
    RegisterClass(*cls);
  }
}

}  // namespace lhx
