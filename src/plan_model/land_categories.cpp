/*
 * Implements the category, special-status and organisation-level records and their sets. Each
 * record's designation is the designation of the stand above it plus its own value. The category
 * and status sets are rebuilt from "/"-separated text by freeing the members and splitting the
 * text twice, once into names and once into the value property.
 */
#include "plan_model/land_categories.h"

#include "framework/text_utils.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/stand.h"

namespace lhx {

std::string StandDesignationAbove(TObecnyLesniPrvek& element) {
  auto* stand = static_cast<TPorost*>(element.VlastnikTridy(TPorost::StaticClass()));
  // An element with no stand above gets an empty text.
  return stand != nullptr ? stand->CeleOznaceni() : std::string();
}

namespace {
// Frees the members and makes one member per "/"-separated item of the value, named
// prefix + " " + item, its `property` := the item.
void ReplaceMembers(TLesniMnozina& set, const std::string& property, const std::string& value) {
  // Frees only members of the member class. The first split creates and names the members by
  // index, the second fills the property of the same children: "10/32E" gives "KTG 10" with
  // KATEGORIE 10 and "KTG 32E" with KATEGORIE 32E.
  set.UvolniPrvkyTridy(set.MemberClass());
  set.RozdelDoPrvku("NAME", value, '/');
  set.RozdelDoPrvku(property, value, '/');
}
}  // namespace

// ---- categories ----

LHX_CLASS_TABLE(TKategorie1) {
  b.Field("KATEGORIE", &T::kategorie_)
      .Integer("KAT_SPEC", &T::KAT_SPEC)
      .String("CeleOznaceni", &T::CeleOznaceni);
}

int TKategorie1::KAT_SPEC() {
  auto* stand = static_cast<TPorost*>(VlastnikTridy(TPorost::StaticClass()));
  return stand != nullptr ? stand->KAT_SPEC() : 0;
}

std::string TKategorie1::CeleOznaceni() {
  return StandDesignationAbove(*this) + " Ktg: " + kategorie_;
}

LHX_CLASS_TABLE(TKategorie1MN) {
  b.Object<TKategorie1>("Kategorie1", &T::Current)
      .Integer("KATEGORIEint", &T::KATEGORIEint)
      .String("KategorieVcetnePrekryvu", &T::KategorieVcetnePrekryvu)
      .String("NovaKategorieVcetnePrekryvu", nullptr, &T::SetNovaKategorieVcetnePrekryvu);
}

int TKategorie1MN::KATEGORIEint() {
  std::vector<TElement*> members = Members();
  if (members.empty()) return 0;
  // Only the first member counts, upper-cased first: "32e" gives 32 × 10 = 320 plus 'E' − 64 = 5,
  // so 325. The letter counts only for exactly three characters.
  const std::string category = UpperCase(static_cast<TKategorie1*>(members[0])->KATEGORIE());
  int number = plan_model::DigitValue(category.substr(0, 2)) * 10;
  if (category.size() == 3) number += static_cast<unsigned char>(category[2]) - 64;
  return number;
}

void TKategorie1MN::SetNovaKategorieVcetnePrekryvu(const std::string& value) {
  ReplaceMembers(*this, "KATEGORIE", value);
}

// ---- special statuses ----

LHX_CLASS_TABLE(TZvlSt) {
  b.String(
       "ZVL_STATUT", [](T& e) { return e.zvl_statut_; }, &T::SetZVL_STATUT)
      .Field("Z_Porostu", &T::z_porostu_)
      .String("ZVL_STATUT_nazev", [](T& e) { return e.Popis("tb_ZVL_Stat", e.zvl_statut_); })
      .String("CeleOznaceni", &T::CeleOznaceni);
}

void TZvlSt::SetZVL_STATUT(const std::string& status) {
  // Outside a set the name is left alone; in a ZVLST set status "A" makes the name "ZVLST A".
  if (TLesniMnozina* set = VlastniciMnozina()) SetName(set->MemberName(status));
  zvl_statut_ = status;
}

std::string TZvlSt::CeleOznaceni() {
  return StandDesignationAbove(*this) + " Ktg: " + zvl_statut_;
}

LHX_CLASS_TABLE(TZvlStMN) {
  b.Object<TZvlSt>("ZvlSt", &T::Current)
      .String("ZvlStVcetnePrekryvu", &T::ZvlStVcetnePrekryvu)
      .String("NovaZvlStVcetnePrekryvu", nullptr, &T::SetNovaZvlStVcetnePrekryvu)
      .String("ZvlStVcetnePrekryvuBezMazani", nullptr, &T::SetZvlStVcetnePrekryvuBezMazani);
}

void TZvlStMN::SetNovaZvlStVcetnePrekryvu(const std::string& value) {
  ReplaceMembers(*this, "ZVL_STATUT", value);
}

void TZvlStMN::SetZvlStVcetnePrekryvuBezMazani(const std::string& value) {
  // The kept members are marked with SetElementToRemove before ReplaceMembers frees the members,
  // then added back one by one in their old order; SetNextElement keeps their prefixed names and
  // makes the last one current.
  std::vector<TElement*> kept = Members();
  for (TElement* member : kept) SetElementToRemove(member);
  ReplaceMembers(*this, "ZVL_STATUT", value);
  for (TElement* member : kept) SetNextElement(member);
}

// ---- organisation levels ----

LHX_CLASS_TABLE(TOrg_Uroven) {
  b.Field("ORG_UROVEN", &T::org_uroven_).String("CeleOznaceni", &T::CeleOznaceni);
}

std::string TOrg_Uroven::CeleOznaceni() {
  return StandDesignationAbove(*this) + " Org_U: " + std::to_string(org_uroven_);
}

LHX_DEFINE_FOREST_SET(TOrg_UrovenMN)

}  // namespace lhx
