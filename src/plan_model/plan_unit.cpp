/*
 * Defines the unit's property table, the export forms of its felling limits and the chain of
 * current-member lookups. Each Aktualni method goes down one level from the one above: the
 * compartment set, the compartment, the sub-compartment set, the sub-compartment, the stand, then
 * one of the stand's sets. It answers null as soon as a level is missing. The compartment set is
 * found by name, made on first use, and set to keep one member at every call.
 */
#include "plan_model/plan_unit.h"

#include "framework/class_registry.h"
#include "framework/text_utils.h"
#include "plan_model/compartment.h"
#include "plan_model/land_units.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/plan_settings.h"
#include "plan_model/stand.h"

namespace lhx {

// Searches first, so a set already present, including one read from a stream file, is reused
// instead of duplicated. A child of that name that is no set is passed over, and a new set is
// made.
TLesniMnozina* NamedChildSet(TEntity& owner, const std::string& name, const char* class_name) {
  if (auto* set = dynamic_cast<TLesniMnozina*>(owner.FindElementByName(name))) return set;
  auto* set = dynamic_cast<TLesniMnozina*>(CreateByClassName(class_name));
  if (set == nullptr) return nullptr;
  set->SetName(name);
  owner.SetNextElement(set);
  return set;
}

// The exchange files' views of the unit are in plan_unit_exchange.cpp.
LHX_CLASS_TABLE_WITH_VIEWS(TLHC) {
  // Each Alias gives the property before it a second name, so the LHO_ names read the same fields
  // as the LHP_ ones. UHUL_KOD is read through its getter, which answers "0" when the stored value
  // is empty.
  b.Field("LHC_KOD", &T::lhc_kod_)
      .Field("LHC_KOD_ID", &T::lhc_kod_id_)
      .Field("LHC_NAZ", &T::lhc_naz_)
      .Field("LHP_OD", &T::lhp_od_)
      .Alias("LHO_OD")
      .Field("LHP_DO", &T::lhp_do_)
      .Alias("LHO_DO")
      .Field("PUVOD_DAT", &T::puvod_dat_)
      .String("UHUL_KOD", &T::UHUL_KOD, [](T& e, const std::string& v) { e.uhul_kod_ = v; })
      .Field("ETAT_TO", &T::etat_to_)
      .Field("ETAT_TV", &T::etat_tv_)
      .Field("ETAT", &T::etat_)
      .Field("LHP_TAX", &T::lhp_tax_)
      .Alias("LHO_TAX")
      .Field("ETAT_TVYB", &T::etat_tvyb_)
      .Field("LHP_Z_OD", &T::lhp_z_od_)
      .Alias("LHO_Z_OD")
      .Field("LHP_Z_DO", &T::lhp_z_do_)
      .Alias("LHO_Z_DO")
      .Field("LHP_Z_TAX", &T::lhp_z_tax_)
      .Alias("LHO_Z_TAX")
      .Field("TEZ_PROC", &T::tez_proc_)
      .Field("NOR_PAS", &T::nor_pas_)
      .Field("LHC_PN_PRO", &T::lhc_pn_pro_)
      .Field("LHC_IND", &T::lhc_ind_)
      .Field("LHC_IND_TV", &T::lhc_ind_tv_)
      .Field("LHC_IND_TO", &T::lhc_ind_to_)
      .Field("LHC_MAX", &T::lhc_max_)
      .Field("LHP_LIC", &T::lhp_lic_)
      .Alias("LHO_LIC")
      .Field("LHP_Z_LIC", &T::lhp_z_lic_)
      .Alias("LHO_Z_LIC")
      .Field("MVYCH_DO40", &T::mvych_do40_)
      .Field("VYCH_DO40", &T::vych_do40_)
      .Field("LHP_NEZDAR", &T::lhp_nezdar_)
      .Alias("LHO_NEZDAR")
      .Field("KU_DATUM", &T::ku_datum_)
      .Field("VypMzdDleZezuly", &T::vyp_mzd_dle_zezuly_)
      .Field("VVerzeProPark", &T::v_verze_pro_park_)
      .Field("VerzeProSLPKrtiny", &T::verze_pro_slp_krtiny_)
      .Field("VerzeProKrnap", &T::verze_pro_krnap_)
      .String(
          "LHO", [](T& e) { return e.lho_; }, &T::SetLHO);
}

int TLHC::ETAT_TO_XML() const {
  if (!switches_.sniz_etat_xml) return etat_to_;
  // Subtracts the inductive cut less its TV part: ETAT_TO 500, LHC_IND 120 and LHC_IND_TV 50 give
  // 500 - 70 = 430.
  return etat_to_ - (lhc_ind_ - lhc_ind_tv_);
}

int TLHC::ETAT_TV_XML() const {
  if (!switches_.sniz_etat_xml) return etat_tv_;
  // ETAT_TV 300 with LHC_IND_TV 50 gives 250.
  return etat_tv_ - lhc_ind_tv_;
}

void TLHC::SetLHO(const std::string& value) {
  // " a " and "a" give "A"; anything else, the empty text included, gives "N".
  lho_ = RemoveBlanks(UpperCase(value)) == "A" ? "A" : "N";
}

TOddeleniMN* TLHC::OddeleniMN() {
  auto* set = static_cast<TOddeleniMN*>(NamedChildSet(*this, "OddeleniMN", "TOddeleniMN"));
  // Set again at each call, so a set read from a stream file also gets the one-member rule.
  if (set != nullptr) set->SetNechavatJenJedenPrvek(true);
  return set;
}

TOddeleni* TLHC::AktualniOddeleni() {
  TOddeleniMN* set = OddeleniMN();
  return set != nullptr ? static_cast<TOddeleni*>(set->AktualniPrvekVzdy()) : nullptr;
}

TOddeleni* TLHC::AktualniOddeleniN() {
  TOddeleniMN* set = OddeleniMN();
  return set != nullptr ? static_cast<TOddeleni*>(set->AktualniPrvekVzdyN()) : nullptr;
}

TDilec* TLHC::AktualniDilec() {
  // Goes through AktualniOddeleni, so the compartment and then the sub-compartment are made when
  // they are missing.
  TOddeleni* compartment = AktualniOddeleni();
  TDilecMN* set = compartment != nullptr ? compartment->DilecMN() : nullptr;
  return set != nullptr ? static_cast<TDilec*>(set->AktualniPrvekVzdy()) : nullptr;
}

TDilec* TLHC::AktualniDilecN() {
  TOddeleni* compartment = AktualniOddeleniN();
  TDilecMN* set = compartment != nullptr ? compartment->DilecMN() : nullptr;
  return set != nullptr ? static_cast<TDilec*>(set->AktualniPrvekVzdyN()) : nullptr;
}

TPorost* TLHC::AktualniPorost() {
  TDilec* sub_compartment = AktualniDilec();
  TPorostMN* set = sub_compartment != nullptr ? sub_compartment->PorostMN() : nullptr;
  return set != nullptr ? static_cast<TPorost*>(set->AktualniPrvekVzdy()) : nullptr;
}

namespace {
// Shared by the three stand-set lookups below; a stand without the set answers null.
TElement* CurrentIn(TLesniMnozina* set) {
  return set != nullptr ? set->AktualniPrvekVzdy() : nullptr;
}
}  // namespace

TElement* TLHC::AktualniSkupina() {
  TPorost* stand = AktualniPorost();
  return stand != nullptr ? CurrentIn(stand->PorostniSkupinaMN()) : nullptr;
}

TElement* TLHC::AktualniOstatni() {
  TPorost* stand = AktualniPorost();
  return stand != nullptr ? CurrentIn(stand->OstatniMN()) : nullptr;
}

TElement* TLHC::AktualniBezlesi() {
  TPorost* stand = AktualniPorost();
  return stand != nullptr ? CurrentIn(stand->BezlesiMN()) : nullptr;
}

}  // namespace lhx
