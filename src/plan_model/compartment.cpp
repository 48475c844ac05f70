/*
 * Implements the compartment and the sub-compartment as composite elements that reach their
 * children through named child sets obtained from NamedChildSet. Setting ODD or DIL stores the
 * value and renames the element from its set's prefix. Removed children are kept in separate
 * Smazany sets, which MaSmazany checks in addition to the base class. ZajistiStrukturu walks
 * compartment, sub-compartments and stands, giving every empty level a "-" member and making the
 * first member of each set current.
 */
#include "plan_model/compartment.h"

#include "framework/class_registry.h"
#include "plan_model/stand.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;

bool AnyMembers(std::initializer_list<TLesniMnozina*> sets) {
  for (TLesniMnozina* set : sets) {
    // Null entries are skipped, and an empty list answers false.
    if (set != nullptr && set->PocetPrvku() > 0) return true;
  }
  return false;
}

namespace {
// Renames an element to the prefix of its set (or `fallback` outside a set) + " " + key.
void RenameInSet(TObecnyLesniPrvek& element, const std::string& key, const char* fallback) {
  TLesniMnozina* set = element.VlastniciMnozina();
  if (set != nullptr) {
    // The set builds the name from the key. Outside a set, a null fallback leaves the name
    // unchanged, so SetODD never renames a compartment that has no set.
    element.SetName(set->MemberName(key));
  } else if (fallback != nullptr) {
    element.SetName(std::string(fallback) + " " + key);
  }
}

template <class Member>
std::vector<Member*> MembersOf(TLesniMnozina* set) {
  std::vector<Member*> members;
  if (set == nullptr) return members;
  // Members are cast without a check, so the set must hold only Member elements.
  for (TElement* e : set->Members()) members.push_back(static_cast<Member*>(e));
  return members;
}
}  // namespace

// ---- compartment ----

TOddeleni::TOddeleni() {
  SetPuvodniOznaceni("-1");
}

LHX_CLASS_TABLE(TOddeleni) {
  // Ulozeno is bound straight to the field, and ODD_ID is another name for RId.
  b.Field("Ulozeno", &T::ulozeno_)
      .Integer("ODD", &T::ODD, &T::SetODD)
      .AliasOf("ODD_ID", "RId")
      .Integer("OwnerLHC_KOD",
               [](T& e) {
                 // The nearest owner of class TLHC is looked up on each read; without one, the
                 // answers are 0 and empty text.
                 auto* unit = static_cast<TLHC*>(e.VlastnikTridy(TLHC::StaticClass()));
                 return unit != nullptr ? unit->LHC_KOD() : 0;
               })
      .String("OwnerLHC_NAZ",
              [](T& e) {
                auto* unit = static_cast<TLHC*>(e.VlastnikTridy(TLHC::StaticClass()));
                return unit != nullptr ? unit->LHC_NAZ() : std::string();
              })
      .Object<TDilecMN>("DilecMN", &T::DilecMN)
      .NotStored()
      .Object<TDilecMN>("SmazanyDilecMN", &T::SmazanyDilecMN)
      .NotStored()
      .Object<TDilec>("Dilec", &T::Dilec)
      .NotStored();
}

void TOddeleni::SetODD(int number) {
  odd_ = number;
  RenameInSet(*this, std::to_string(number), nullptr);
}

TDilecMN* TOddeleni::DilecMN() {
  auto* set = static_cast<TDilecMN*>(NamedChildSet(*this, "DilecMN", "TDilecMN"));
  // Only this set reports its failure; SmazanyDilecMN returns null without a message.
  if (set == nullptr) platform::Ui().ShowMessage(W("Chyba v dílecMN"));
  return set;
}

TDilecMN* TOddeleni::SmazanyDilecMN() {
  return static_cast<TDilecMN*>(NamedChildSet(*this, "SmazanyDilecMN", "TDilecMN"));
}

TDilec* TOddeleni::Dilec() {
  TDilecMN* set = DilecMN();
  // The current sub-compartment, or null when the set cannot be had.
  return set != nullptr ? set->Current() : nullptr;
}

bool TOddeleni::MaSmazany() {
  // The removed set is looked up by name rather than created, so a compartment without one relies
  // on the base check alone.
  auto* removed = dynamic_cast<TLesniMnozina*>(FindElementByName("SmazanyDilecMN"));
  return TLesniSlozenyPrvek::MaSmazany() || AnyMembers({removed});
}

std::vector<TDilec*> TOddeleni::Dilce() {
  return MembersOf<TDilec>(DilecMN());
}

TDilec* TOddeleni::DilecJmenem(const std::string& short_name) {
  TDilecMN* set = DilecMN();
  // Looked up directly: the set's current member is not touched at all.
  return set != nullptr ? static_cast<TDilec*>(set->Member(short_name)) : nullptr;
}

void TOddeleni::ZajistiStrukturu() {
  TDilecMN* set = DilecMN();
  if (set == nullptr) return;
  // An empty compartment gets the sub-compartment "-" with the stand "-", and the walk stops
  // there.
  if (set->PocetPrvku() == 0) {
    set->SetNovyPrvek("-");
    auto* sub_compartment = set->Current();
    sub_compartment->SetDIL("-");
    sub_compartment->PorostMN()->SetNovyPrvek("-");
    sub_compartment->PorostMN()->Current()->SetPOR("-");
    return;
  }
  // Otherwise the first sub-compartment becomes current. In each sub-compartment an empty stand
  // set gets "-"; otherwise the first stand becomes current, and so does the first group of each
  // stand that has any.
  set->SetAktualniPrvek(set->Members().front());
  for (TDilec* sub_compartment : Dilce()) {
    TPorostMN* stands = sub_compartment->PorostMN();
    if (stands->PocetPrvku() == 0) {
      stands->SetNovyPrvek("-");
      stands->Current()->SetPOR("-");
      continue;
    }
    stands->SetAktualniPrvek(stands->Members().front());
    for (TPorost* stand : sub_compartment->Porosty()) {
      TLesniMnozina* groups = stand->PorostniSkupinaMN();
      if (groups != nullptr && groups->PocetPrvku() > 0) {
        groups->SetAktualniPrvek(groups->Members().front());
      }
    }
  }
}

// ---- sub-compartment ----

LHX_CLASS_TABLE(TDilec) {
  b.String(
       "DIL", [](T& e) { return e.dil_; }, &T::SetDIL)
      .String("CeleOznaceni", &T::CeleOznaceni)
      .String("CeleOznaceniKratce", &T::CeleOznaceniKratce);
}

void TDilec::SetDIL(const std::string& letter) {
  dil_ = letter;
  // With the fallback, a sub-compartment outside a set with letter "a" is named "DIL a".
  RenameInSet(*this, letter, "DIL");
}

std::string TDilec::CeleOznaceni() {
  TElement* compartment = VlastnikTridy(TOddeleni::StaticClass());
  // Without an owning compartment, both forms are the letter alone.
  return compartment != nullptr ? compartment->GetName() + dil_ : dil_;
}

std::string TDilec::CeleOznaceniKratce() {
  auto* compartment = static_cast<TOddeleni*>(VlastnikTridy(TOddeleni::StaticClass()));
  // Compartment 12 with letter "a" gives "12a"; CeleOznaceni puts the compartment's element name
  // in front of the letter instead.
  return compartment != nullptr ? std::to_string(compartment->ODD()) + dil_ : dil_;
}

TPorostMN* TDilec::PorostMN() {
  return static_cast<TPorostMN*>(NamedChildSet(*this, "PorostMN", "TPorostMN"));
}

TPorostMN* TDilec::SmazanyPorostMN() {
  return static_cast<TPorostMN*>(NamedChildSet(*this, "SmazanyPorostMN", "TPorostMN"));
}

bool TDilec::MaSmazany() {
  auto* removed = dynamic_cast<TLesniMnozina*>(FindElementByName("SmazanyPorostMN"));
  return TLesniSlozenyPrvek::MaSmazany() || AnyMembers({removed});
}

std::vector<TPorost*> TDilec::Porosty() {
  return MembersOf<TPorost>(PorostMN());
}

TPorost* TDilec::PorostJmenem(const std::string& short_name) {
  // PorostMN is used without a check, so the stand set must exist.
  return static_cast<TPorost*>(PorostMN()->Member(short_name));
}

LHX_DEFINE_FOREST_SET(TOddeleniMN)
LHX_DEFINE_FOREST_SET(TDilecMN)

}  // namespace lhx
