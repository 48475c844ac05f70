/*
 * Registers the properties of three kinds of land that carry no stand group, and of parcel parts.
 * It also implements their owner, number and designation methods. A shared base publishes the land
 * kind, owner and inventory number. Helper templates give each kind the same families of area,
 * area-quality, suffixed alias and code-list-name properties, so TBezlesi gets BZL_P, KVAL_P_BZL
 * and BZL_DRUH_nazev. Setting a unit's number also renames the unit after its owning set, and
 * parcel parts convert hectare areas into whole square metres.
 */
#include "plan_model/land_units.h"

#include <fmt/format.h>

#include "framework/class_registry.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/land_categories.h"
#include "plan_model/owner_text.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/rounding.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;
using Unit = TLesniPlosnyNeporostniPrvek;

TCastParcelyMN& CastiParcel(TEntity& land_unit) {
  // An existing set child is reused, so repeated calls on the same unit return one set. Only when
  // none exists is a new one made and appended.
  if (TElement* set = land_unit.FindElementByClass(TCastParcelyMN::StaticClass())) {
    return static_cast<TCastParcelyMN&>(*set);
  }
  auto* set = new TCastParcelyMN();
  land_unit.SetNextElement(set);
  return *set;
}

// ---- the common base ----

LHX_CLASS_TABLE(TLesniPlosnyNeporostniPrvek) {
  // VLASTNIK reads and writes owner kind and code together as text; MAJ_NAZ has a getter only.
  b.Field("VYUZITI", &T::vyuziti_)
      .Field("MAJ_KOD", &T::maj_kod_)
      .Field("MAJ_DRUH", &T::maj_druh_)
      .Field("INV_CIS", &T::inv_cis_)
      .String("MAJ_NAZ", &T::MAJ_NAZ)
      .String("VLASTNIK", &T::VLASTNIK, &T::SetVLASTNIK);
}

std::string Unit::MAJ_NAZ() {
  std::string name;
  // The owner register comes first; only when it gives no name is the "MAJ_NAZ" column of
  // "tb_Majetky" read, keyed by MAJ_KOD.
  if (plan_model::OwnerNameFromRegister(*this, maj_kod_, name)) return name;
  return Popis("tb_Majetky", std::to_string(maj_kod_), "MAJ_KOD", "MAJ_NAZ");
}

std::string Unit::VLASTNIK() const {
  return plan_model::OwnerText(maj_druh_, maj_kod_);
}

void Unit::SetVLASTNIK(const std::string& text) {
  // Text that ParseOwnerText rejects is reported with the unit's name and the text.
  if (!plan_model::ParseOwnerText(text, maj_druh_, maj_kod_)) {
    platform::Ui().ShowMessage(fmt::format(
        fmt::runtime(W("U prvku {} není vlastník \"{}\" šestimístný.")), GetName(), text));
  }
}

void Unit::SetCislo(int32_t& field, int number) {
  // The unit is renamed only when it sits in a set; the number is stored either way.
  if (TLesniMnozina* set = VlastniciMnozina()) SetName(set->MemberName(std::to_string(number)));
  field = number;
}

namespace {

// The area properties of one name prefix ("BZL_P", "BZL_P0", "BZL_V"; their exchange views
// are in land_units_exchange.cpp) and the quality of the area that recomputes the area.
template <class T>
void AreaFamily(ClassBuilder<T>& b, const std::string& p) {
  // Each prefix gets three area properties, so "BZL" yields BZL_P, BZL_P0 and BZL_V. All three map
  // onto the same inherited area methods.
  b.Float(p + "_P", &Unit::Plocha, &Unit::SetPlocha)
      .Float(p + "_P0", &Unit::Plocha0, &Unit::SetPlocha0)
      .Float(p + "_V", &Unit::Vymera, &Unit::SetVymera);
}
template <class T>
void AreaQuality(ClassBuilder<T>& b, const std::string& p) {
  // Has a setter only. The quality is stored before PrepocitejPlochu runs, so the recomputation
  // uses the new quality.
  b.Integer(p + "_KVAL_Vypocet", nullptr, [](Unit& u, int quality) {
    u.SetKVAL_P(quality);
    u.PrepocitejPlochu();
  });
}

// The inherited values again under names with the class's suffix ("KVAL_P_BZL").
template <class T>
void SuffixFamily(ClassBuilder<T>& b, const std::string& s) {
  b.AliasOf("KVAL_P" + s, "KVAL_P")
      .AliasOf("POT_VLAST" + s, "POT_VLAST")
      .AliasOf("KAT_PAR_KOD" + s, "POT_VLAST")
      .AliasOf("SKUPPARC" + s, "SKUPPARC")
      .AliasOf("INV_CIS" + s, "INV_CIS")
      .AliasOf("MAJ_KOD" + s, "MAJ_KOD")
      .AliasOf("MAJ_DRUH" + s, "MAJ_DRUH")
      .AliasOf("KU_KOD" + s, "KU_KOD")
      .AliasOf("LES_URAD" + s, "LES_URAD")
      .AliasOf("MAJ_NAZ" + s, "MAJ_NAZ");
}

// The names of the cadastre, the forest office and the quality of the area.
template <class T>
void SuffixNames(ClassBuilder<T>& b, const std::string& s) {
  // Reads each value through its published property name, so these names must stay registered on
  // the class.
  auto inherited = [](const char* property) {
    return [property](Unit& u) { return u.GetPropertyText(property); };
  };
  b.String("NazevKatastru" + s, inherited("NazevKatastru"))
      .String("KU_NAZ" + s, inherited("NazevKatastru"))
      .String("LES_URAD" + s + "_nazev", inherited("LES_URAD_Nazev"))
      .String("KVAL_P" + s + "_nazev",
              [](Unit& u) { return u.Popis("tb_Kval_P", std::to_string(u.KVAL_P())); });
}

// The description of the unit's kind in its code list, and whether the kind is in it.
template <class T>
void KindNames(ClassBuilder<T>& b, const std::string& p, const char* table) {
  auto description = [table](Unit& u) {
    // VYUZITI is trimmed before the lookup, so surrounding blanks do not spoil a match.
    return u.Popis(table, Trim(u.GetPropertyText("VYUZITI")));
  };
  b.String(p + "_DRUH_nazev", description).Boolean(p + "_DRUHVPoradku", [description](Unit& u) {
    const std::string text = description(u);
    // A description starting with '*' marks the kind as out of order; an empty description counts
    // as in order.
    return text.empty() || text[0] != '*';
  });
}

}  // namespace

// ---- non-stocked land ----

LHX_CLASS_TABLE_WITH_VIEWS(TBezlesi) {
  // Writing BZL goes through SetBZL, which also renames the unit. BZL_DRUH is the base's VYUZITI
  // under this kind's name.
  b.Integer("BZL", &T::Cislo, &T::SetBZL)
      .AliasOf("BZL_DRUH", "VYUZITI")
      .Field("BZL_VYUZ", &T::bzl_vyuz_);
  AreaFamily(b, "BZL");
  AreaQuality(b, "BZL");
  SuffixFamily(b, "_BZL");
  SuffixNames(b, "_BZL");
  KindNames(b, "BZL", "TB_Cis_Bezl");
  b.String("CeleOznaceni", &T::CeleOznaceni);
}

std::string TBezlesi::CeleOznaceni() {
  // Appends " Bezlesí: " and the number to the designation of the stand above this unit.
  return StandDesignationAbove(*this) + W(" Bezlesí: ") + std::to_string(bzl_);
}

std::vector<std::string> TBezlesi::PropertiesWithColour() {
  // Each name here must match a property name published for this class.
  return {"BZL",           "MAJ_KOD_BZL",  "MAJ_DRUH_BZL", "KU_KOD_BZL", "LES_URAD_BZL",
          "BZL_P_st",      "BZL_V_st",     "KVAL_P_BZL",   "BZL_VYUZ",   "BZL_DRUH",
          "POT_VLAST_BZL", "SKUPPARC_BZL", "INV_CIS_BZL"};
}

// ---- other land ----

LHX_CLASS_TABLE_WITH_VIEWS(TJinyPozemek) {
  b.Integer("JP", &T::Cislo, &T::SetJP)
      .AliasOf("JP_DRUH", "VYUZITI")
      .Field("JP_VYUZ", &T::jp_vyuz_)
      .Field("JP_PUPFL", &T::jp_pupfl_)
      .Field("DRUH_POZ", &T::druh_poz_)
      .Alias("DRUH_POZ_JP");
  AreaFamily(b, "JP");
  AreaQuality(b, "JP");
  SuffixFamily(b, "_JP");
  SuffixNames(b, "_JP");
  KindNames(b, "JP", "TB_Cis_Jine");
  // Describes druh_poz_ through "tb_Druh_poz".
  b.String("DRUH_POZ_JP_nazev", [](T& e) {
     return e.Popis("tb_Druh_poz", e.druh_poz_);
   }).String("CeleOznaceni", &T::CeleOznaceni);
}

std::string TJinyPozemek::CeleOznaceni() {
  return StandDesignationAbove(*this) + " JinPoz: " + std::to_string(jp_);
}

std::vector<std::string> TJinyPozemek::PropertiesWithColour() {
  return {"JP",           "MAJ_KOD_JP",  "MAJ_DRUH_JP", "KU_KOD_JP", "LES_URAD_JP",
          "JP_P_st",      "JP_V_st",     "KVAL_P_JP",   "JP_VYUZ",   "JP_DRUH",
          "POT_VLAST_JP", "SKUPPARC_JP", "DRUH_POZ_JP", "INV_CIS_JP"};
}

// ---- remaining areas ----

LHX_CLASS_TABLE_WITH_VIEWS(TOstatni) {
  // The same number and use are also published under the OP names, and both area families are
  // registered. Unlike the other two kinds, no suffixed name or kind-description properties are
  // added.
  b.Integer("OST", &T::Cislo, &T::SetOST)
      .Alias("OP")
      .AliasOf("OP_DRUH", "VYUZITI")
      .Field("OST_VYUZ", &T::ost_vyuz_)
      .Alias("OP_VYUZ")
      .Field("DRUH_POZ", &T::druh_poz_)
      .Alias("DRUH_POZ_OST");
  AreaFamily(b, "OST");
  AreaFamily(b, "OP");
  AreaQuality(b, "OST");
  SuffixFamily(b, "_OST");
  b.String("CeleOznaceni", &T::CeleOznaceni);
}

std::string TOstatni::CeleOznaceni() {
  return StandDesignationAbove(*this) + " Ostatni: " + std::to_string(ost_);
}

std::vector<std::string> TOstatni::PropertiesWithColour() {
  return {"OST",          "MAJ_KOD_OST",  "MAJ_DRUH_OST", "KU_KOD_OST", "LES_URAD_OST",
          "OST_P_st",     "OST_V_st",     "KVAL_P_OST",   "OST_VYUZ",   "POT_VLAST_OST",
          "SKUPPARC_OST", "DRUH_POZ_OST", "OP_DRUH",      "INV_CIS_OST"};
}

LHX_DEFINE_FOREST_SET(TBezlesiMN)
LHX_DEFINE_FOREST_SET(TJinyPozemekMN)
LHX_DEFINE_FOREST_SET(TOstatniMN)

// ---- parts of parcels ----

LHX_CLASS_TABLE(TCastParcely) {
  // Converts hectares to whole square metres, so 0.0125 ha gives 125.
  auto square_metres = [](double hectares) { return plan_model::RoundToInt(hectares * 10000); };
  // PAR_P0r and PAR_Vr expose the inherited Plocha0 and Vymera in hectares. CP_P0, PAR_P0 and
  // PAR_V give the same areas in square metres.
  b.Field("PAR_SKU_KN", &T::par_sku_kn_)
      .Field("PAR_CIS", &T::par_cis_)
      .Field("PAR_POD", &T::par_pod_)
      .Field("PAR_DIL", &T::par_dil_)
      .Field("CP_P0r", &T::cp_p0r_)
      .Field("CP_CAST", &T::cp_cast_)
      .Field("DRUH_POZ", &T::druh_poz_)
      .AliasOf("PAR_P0r", "Plocha0")
      .AliasOf("PAR_Vr", "Vymera")
      .Integer("CP_P0", [square_metres](T& e) { return square_metres(e.cp_p0r_); })
      .Integer("PAR_P0", [square_metres](T& e) { return square_metres(e.Plocha0()); })
      .Integer("PAR_V", [square_metres](T& e) { return square_metres(e.Vymera()); });
}

LHX_DEFINE_FOREST_SET(TCastParcelyMN)

}  // namespace lhx
