// What the export does to a compartment before writing it: every land unit gets a parcel part,
// duplicate land units are merged, stands without a category get category 10, and empty
// afforestation records are dropped.
#include "framework/class_registry.h"
#include "framework/text_utils.h"
#include "plan_model/land_units.h"
#include "plan_model/stand.h"

namespace lhx {

namespace {
// The stands come in the order of their sub-compartments and then their sets. A compartment whose
// DilecMN fails gives none.
std::vector<TPorost*> StandsOf(TOddeleni& compartment) {
  std::vector<TPorost*> stands;
  for (TDilec* dilec : compartment.Dilce()) {
    for (TPorost* stand : dilec->Porosty()) stands.push_back(stand);
  }
  return stands;
}

// Merges into member k every later member with the same number and cadastral area.
void MergeDuplicates(TLesniMnozina& set) {
  // The loop works on a copy of the member list and keeps it in step with the set by erasing each
  // freed member.
  std::vector<TElement*> members = set.Members();
  for (size_t k = 0; k < members.size(); ++k) {
    auto& unit = static_cast<TLesniPlosnyNeporostniPrvek&>(*members[k]);
    while (true) {
      size_t duplicate = 0;
      // The search runs downward and takes the last match above k, and the outer loop repeats
      // until no match is left. Because j is always above k, index 0 never matches, so 0 means
      // that none was found. For example, numbers 5, 7, 5, 5 in one cadastral area merge index 3,
      // then index 2, leaving 5, 7.
      for (size_t j = members.size(); j-- > k + 1;) {
        auto& other = static_cast<TLesniPlosnyNeporostniPrvek&>(*members[j]);
        if (other.Cislo() == unit.Cislo() && other.KU_KOD() == unit.KU_KOD()) {
          duplicate = j;
          break;
        }
      }
      if (duplicate == 0) break;
      auto& other = static_cast<TLesniPlosnyNeporostniPrvek&>(*members[duplicate]);
      // The duplicate's three areas are added to member k before the duplicate is freed.
      unit.SetPlocha(unit.Plocha() + other.Plocha());
      unit.SetPlocha0(unit.Plocha0() + other.Plocha0());
      unit.SetVymera(unit.Vymera() + other.Vymera());
      set.FreeElement(&other);
      members.erase(members.begin() + static_cast<std::ptrdiff_t>(duplicate));
    }
  }
}

void CollectOfClass(TEntity& entity, const ClassInfo& cls, std::vector<TElement*>& found) {
  for (TElement* child : entity.Elements()) {
    if (child == nullptr) continue;
    if (child->IsA(cls)) found.push_back(child);
    if (auto* inner = dynamic_cast<TEntity*>(child)) CollectOfClass(*inner, cls, found);
  }
}
}  // namespace

void TOddeleni::DoplnCastiParcel() {
  for (TPorost* stand : StandsOf(*this)) {
    for (TLesniMnozina* set :
         {stand->PorostniSkupinaMN(), static_cast<TLesniMnozina*>(stand->BezlesiMN()),
          static_cast<TLesniMnozina*>(stand->JinyPozemekMN())}) {
      if (set == nullptr) continue;
      for (TElement* unit : set->Members()) {
        CastiParcel(static_cast<TEntity&>(*unit)).AktualniPrvekVzdyN();
      }
    }
  }
}

void TOddeleni::SlucDuplicitniPozemky() {
  for (TPorost* stand : StandsOf(*this)) {
    // The three sets are used without checks, so every stand must have all of them.
    MergeDuplicates(*stand->BezlesiMN());
    MergeDuplicates(*stand->JinyPozemekMN());
    MergeDuplicates(*stand->OstatniMN());
  }
}

void TOddeleni::DoplnKategorii10() {
  for (TPorost* stand : StandsOf(*this)) {
    TLesniMnozina* categories = stand->Kategorie1MN();
    // Only a stand that has a category set with no member gets "10", through the set's
    // NovaKategorieVcetnePrekryvu property.
    if (categories != nullptr && categories->PocetPrvku() == 0) {
      categories->SetPropertyText("NovaKategorieVcetnePrekryvu", "10");
    }
  }
}

void TOddeleni::OdstranPrazdnaZalesneni() {
  const ClassInfo* afforestation = FindClass("TZalesneni");
  // If no TZalesneni class is registered, nothing is removed.
  if (afforestation == nullptr) return;
  for (TPorost* stand : StandsOf(*this)) {
    TLesniMnozina* groups = stand->PorostniSkupinaMN();
    if (groups == nullptr) continue;
    std::vector<TElement*> records;
    // Records are collected recursively first and freed afterwards, so the walk never runs over
    // elements that are being freed.
    CollectOfClass(*groups, *afforestation, records);
    for (TElement* record : records) {
      if (!RemoveBlanks(record->GetPropertyText("ZAL_DR")).empty()) continue;
      // A record counts as empty when ZAL_DR holds only blanks. It is freed from its first owner,
      // and a record without an owner is kept.
      if (TEntity* set = record->GetOwner(0)) set->FreeElement(record);
    }
  }
}

void TOddeleni::PripravKExportu() {
  DoplnCastiParcel();
  SlucDuplicitniPozemky();
  DoplnKategorii10();
  OdstranPrazdnaZalesneni();
}

}  // namespace lhx
