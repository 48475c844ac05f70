#include "plan_model/code_list_elements.h"

#include <fmt/format.h>

#include "framework/class_info.h"
#include "framework/text_utils.h"

namespace lhx {

namespace {
// The forest management unit's code, read by the container's elements (-1 without one).
template <class T>
ClassBuilder<T>& WithUnitCode(ClassBuilder<T>& builder) {
  return builder.Integer("LHC_KOD", [](T& e) { return e.LHC_KODOwnEnt(); });
}
}  // namespace

const ClassInfo& TKodPopis::StaticClass() {
  using T = TKodPopis;
  static const ClassInfo info =
      ClassBuilder<T>("TKodPopis").Field("Kod", &T::kod_).Field("Popis", &T::popis_).Build();
  return info;
}

const ClassInfo& TOrgUr::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<TOrgUr> builder("TOrgUr");
    return WithUnitCode(builder).Build();
  }();
  return info;
}

std::string TTypRozhodnuti::JedinecnyTyp() const {
  return RemoveBlanks(typ_dokum_ + kod_);
}

const ClassInfo& TTypRozhodnuti::StaticClass() {
  using T = TTypRozhodnuti;
  static const ClassInfo info = ClassBuilder<T>("TTypRozhodnuti")
                                    .Field("Typ_Dokum", &T::typ_dokum_)
                                    .Field("Kod", &T::kod_)
                                    .Field("Popis", &T::popis_)
                                    .String("JedinecnyTyp", &T::JedinecnyTyp)
                                    .Build();
  return info;
}

const ClassInfo& TOLH::StaticClass() {
  using T = TOLH;
  static const ClassInfo info = [] {
    ClassBuilder<T> builder("TOLH");
    return WithUnitCode(builder)
        .Field("KOD", &T::kod_)
        .Field("JMENO", &T::jmeno_)
        .Field("OKR_URAD", &T::okr_urad_)
        .Field("CIS_LIC", &T::cis_lic_)
        .Build();
  }();
  return info;
}

const ClassInfo& TCisHs::StaticClass() {
  using T = TCisHs;
  static const ClassInfo info = [] {
    ClassBuilder<T> builder("TCisHs");
    return WithUnitCode(builder)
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
        .Field("ODVOZ_TEZ", &T::odvoz_tez_)
        .Build();
  }();
  return info;
}

const ClassInfo& TMZDHospSoub::StaticClass() {
  using T = TMZDHospSoub;
  static const ClassInfo info = [] {
    ClassBuilder<T> builder("TMZDHospSoub");
    return WithUnitCode(builder)
        .Field("CISLO_HS", &T::cislo_hs_)
        .Field("MZD", &T::mzd_)
        .Field("DR_ZKR", &T::dr_zkr_)
        .Field("LT_SLT", &T::lt_slt_)
        .Build();
  }();
  return info;
}

namespace {
// Publishes the elements of an array member as Name0, Name1, ... (or from `first`).
template <class T, class V, size_t N>
void PublishArray(ClassBuilder<T>& builder, const char* name, std::array<V, N> T::*member,
                  int first = 0) {
  for (size_t i = 0; i < N; ++i) {
    auto get = [member, i](T& e) { return (e.*member)[i]; };
    auto set = [member, i](T& e, V value) { (e.*member)[i] = value; };
    const std::string property = fmt::format("{}{}", name, static_cast<int>(i) + first);
    if constexpr (std::is_same_v<V, std::string>) {
      builder.String(property, get, set);
    } else {
      builder.Integer(property, get, set);
    }
  }
}
}  // namespace

const ClassInfo& THospSoubPhs::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<THospSoubPhs> builder("THospSoubPhs");
    builder.Field("CisRad1", &THospSoubPhs::cis_rad1_);
    PublishArray(builder, "SlHospSoub", &THospSoubPhs::sl_hosp_soub_);
    return builder.Build();
  }();
  return info;
}

const ClassInfo& TLesTypPhs::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<TLesTypPhs> builder("TLesTypPhs");
    PublishArray(builder, "SlLesTyp", &TLesTypPhs::sl_les_typ_);
    return builder.Build();
  }();
  return info;
}

const ClassInfo& TDrKtgPhs::StaticClass() {
  using T = TDrKtgPhs;
  static const ClassInfo info = ClassBuilder<T>("TDrKtgPhs")
                                    .Field("CisRadku", &T::cis_radku_)
                                    .Field("Ktg_ZvlSt", &T::ktg_zvl_st_)
                                    .Field("ZkrDrev", &T::zkr_drev_)
                                    .Field("DrevPodpur", &T::drev_podpur_)
                                    .Build();
  return info;
}

const ClassInfo& TSpecPodHSPhs::StaticClass() {
  using T = TSpecPodHSPhs;
  static const ClassInfo info = ClassBuilder<T>("TSpecPodHSPhs")
                                    .Field("ZastoupHS", &T::zastoup_hs_)
                                    .Field("MinZastoupHS", &T::min_zastoup_hs_)
                                    .Field("UrciHS", &T::urci_hs_)
                                    .Field("PodminHS", &T::podmin_hs_)
                                    .Build();
  return info;
}

const ClassInfo& TProbirkaPhs::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<TProbirkaPhs> builder("TProbirkaPhs");
    builder.Field("Drevina", &TProbirkaPhs::drevina_).Field("Podminka", &TProbirkaPhs::podminka_);
    PublishArray(builder, "ProcTV", &TProbirkaPhs::proc_tv_, 1);
    return builder.Build();
  }();
  return info;
}

const ClassInfo& TVybText::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TVybText>("TVybText").Field("VybTxt", &TVybText::vyb_txt_).Build();
  return info;
}

const ClassInfo& TPoznNmdDto::StaticClass() {
  static const ClassInfo info = ClassBuilder<TPoznNmdDto>("TPoznNmdDto").Build();
  return info;
}

TPoznNmdDto::TPoznNmdDto() {
  for (auto& texts : texty_) {
    auto* set = new TVybTextMN();
    texts = set;
    SetNextElement(set);
  }
}

TVybTextMN* TPoznNmdDto::Texty(int index) {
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
