/*
 * Publishes the code-list elements' fields to their class tables, adding the unit code to several
 * classes and expanding array members into numbered properties. It also builds the three text sets
 * of TPoznNmdDto and defines the set classes.
 */
#include "plan_model/code_list_elements.h"

#include <fmt/format.h>

#include "framework/class_info.h"
#include "framework/text_utils.h"

namespace lhx {

namespace {
// The forest management unit's code, read by the container's elements (-1 without one).
template <class T>
ClassBuilder<T>& WithUnitCode(ClassBuilder<T>& builder) {
  // The value comes from LHC_KODOwnEnt on each read and is not stored.
  return builder.Integer("LHC_KOD", [](T& e) { return e.LHC_KODOwnEnt(); });
}
}  // namespace

LHX_CLASS_TABLE(TKodPopis) {
  b.Field("Kod", &T::kod_).Field("Popis", &T::popis_);
}

LHX_CLASS_TABLE(TOrgUr) {
  // Only LHC_KOD is added here.
  WithUnitCode(b);
}

std::string TTypRozhodnuti::JedinecnyTyp() const {
  // The type and code are joined, then blanks are removed, e.g. "A " and "12" give "A12".
  return RemoveBlanks(typ_dokum_ + kod_);
}

LHX_CLASS_TABLE(TTypRozhodnuti) {
  b.Field("Typ_Dokum", &T::typ_dokum_)
      .Field("Kod", &T::kod_)
      .Field("Popis", &T::popis_)
      .String("JedinecnyTyp", &T::JedinecnyTyp);
}

LHX_CLASS_TABLE(TOLH) {
  WithUnitCode(b)
      .Field("KOD", &T::kod_)
      .Field("JMENO", &T::jmeno_)
      .Field("OKR_URAD", &T::okr_urad_)
      .Field("CIS_LIC", &T::cis_lic_);
}

LHX_CLASS_TABLE(TCisHs) {
  WithUnitCode(b)
      .Field("CISLO_HS", &T::cislo_hs_)
      .Field("NAZEV_HS", &T::nazev_hs_)
      .Field("HOSP_ZP", &T::hosp_zp_)
      .Field("OBMYTI", &T::obmyti_)
      .Field("OBN_DOBA", &T::obn_doba_)
      .Integer("POC_OBNOVY", &T::PocObnovy)
      .Field("MZD", &T::mzd_)
      .Field("POC_PROR", &T::poc_pror_)
      .Field("POC_PROB", &T::poc_prob_)
      .Field("POC_MYTKLID", &T::poc_mytklid_)
      .Field("ODVOZ_TEZ", &T::odvoz_tez_);
}

LHX_CLASS_TABLE(TMZDHospSoub) {
  WithUnitCode(b)
      .Field("CISLO_HS", &T::cislo_hs_)
      .Field("MZD", &T::mzd_)
      .Field("DR_ZKR", &T::dr_zkr_)
      .Field("LT_SLT", &T::lt_slt_);
}

namespace {
// Publishes the elements of an array member as Name0, Name1, ... (or from `first`).
template <class T, class V, size_t N>
void PublishArray(ClassBuilder<T>& builder, const char* name, std::array<V, N> T::*member,
                  int first = 0) {
  for (size_t i = 0; i < N; ++i) {
    // The index is captured by value, so each property addresses its own array element.
    auto get = [member, i](T& e) { return (e.*member)[i]; };
    auto set = [member, i](T& e, V value) { (e.*member)[i] = value; };
    // The number is the index plus `first`, e.g. ProcTV with first 1 gives ProcTV1 to ProcTV19.
    const std::string property = fmt::format("{}{}", name, static_cast<int>(i) + first);
    // String arrays become String properties; every other element type is published as Integer.
    if constexpr (std::is_same_v<V, std::string>) {
      builder.String(property, get, set);
    } else {
      builder.Integer(property, get, set);
    }
  }
}
}  // namespace

LHX_CLASS_TABLE(THospSoubPhs) {
  b.Field("CisRad1", &T::cis_rad1_);
  // SlHospSoub0 to SlHospSoub20, one per forest-type column.
  PublishArray(b, "SlHospSoub", &T::sl_hosp_soub_);
}

LHX_CLASS_TABLE(TLesTypPhs) {
  PublishArray(b, "SlLesTyp", &T::sl_les_typ_);
}

LHX_CLASS_TABLE(TDrKtgPhs) {
  b.Field("CisRadku", &T::cis_radku_)
      .Field("Ktg_ZvlSt", &T::ktg_zvl_st_)
      .Field("ZkrDrev", &T::zkr_drev_)
      .Field("DrevPodpur", &T::drev_podpur_);
}

LHX_CLASS_TABLE(TSpecPodHSPhs) {
  b.Field("ZastoupHS", &T::zastoup_hs_)
      .Field("MinZastoupHS", &T::min_zastoup_hs_)
      .Field("UrciHS", &T::urci_hs_)
      .Field("PodminHS", &T::podmin_hs_);
}

LHX_CLASS_TABLE(TProbirkaPhs) {
  b.Field("Drevina", &T::drevina_).Field("Podminka", &T::podminka_);
  PublishArray(b, "ProcTV", &T::proc_tv_, 1);
}

LHX_CLASS_TABLE(TVybText) {
  b.Field("VybTxt", &T::vyb_txt_);
}

LHX_CLASS_TABLE(TPoznNmdDto) {}

TPoznNmdDto::TPoznNmdDto() {
  // Each of the three sets is kept in its weak reference before it is added as a child.
  for (auto& texts : texty_) {
    auto* set = new TVybTextMN();
    texts = set;
    SetNextElement(set);
  }
}

TVybTextMN* TPoznNmdDto::Texty(int index) {
  // at throws std::out_of_range for an index outside 0 to 2.
  return texty_.at(static_cast<size_t>(index)).Get();
}

LHX_DEFINE_FOREST_SET(TKodPopisMN)
LHX_DEFINE_FOREST_SET(TOrgUrMN)
LHX_DEFINE_FOREST_SET(TTypRozhodnutiMN)
LHX_DEFINE_FOREST_SET(TOLHMN)
LHX_DEFINE_FOREST_SET(TCisHsMN)
LHX_DEFINE_FOREST_SET(TMZDHospSoubMN)
LHX_DEFINE_FOREST_SET(THospSoubPhsMN)
LHX_DEFINE_FOREST_SET(TLesTypPhsMN)
LHX_DEFINE_FOREST_SET(TDrKtgPhsMN)
LHX_DEFINE_FOREST_SET(TSpecPodHSPhsMN)
LHX_DEFINE_FOREST_SET(TProbirkaPhsMN)
LHX_DEFINE_FOREST_SET(TVybTextMN)

}  // namespace lhx
