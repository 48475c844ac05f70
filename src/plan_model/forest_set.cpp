/*
 * Registers the set's properties and implements adding members, tracking the current member and
 * finding or creating members by key. The current member is held by a weak reference and counts as
 * valid only while it is still a child of the set. Lookups go through MemberName, and the
 * create-by-key setters end in SetNextElement, which renames, applies the one-member rule and
 * makes the new member current.
 */
#include "plan_model/forest_set.h"

#include <fmt/format.h>

#include "framework/class_registry.h"
#include "framework/properties.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;

LHX_CLASS_TABLE(TLesniMnozina) {
  // PouzeCteni is written through SetPouzeCteni, so a write also runs its sharing check.
  b.Integer("PoradiAktualnihoPrvku", &T::PoradiAktualnihoPrvku)
      .String("JmenoAktualnihoPrvku", &T::JmenoAktualnihoPrvku, &T::SetJmenoAktualnihoPrvku)
      .NotStored()
      // Follows every change of the current member, also while a stream file adds the
      // members back: a saved value would not survive loading.
      .Field("JmenoStarehoPrvku", &T::jmeno_stareho_prvku_)
      .NotStored()
      .Object<TElement>("AktualniPrvek", &T::AktualniPrvek, &T::SetAktualniPrvek)
      .Object<TElement>("AktualniPrvekVzdy", &T::AktualniPrvekVzdy)
      .Object<TElement>("AktualniPrvekVzdyN", &T::AktualniPrvekVzdyN)
      .Object<TElement>("AktualniPrvekKdyzJe", &T::AktualniPrvekKdyzJe)
      .String("NovyPrvek", nullptr, &T::SetNovyPrvek)
      .String("NovyPrvekVzdy", nullptr, &T::SetNovyPrvekVzdy)
      .String("NovyNeboAktualniPrvek", nullptr, &T::SetNovyNeboAktualniPrvek)
      .Integer("PocetPrvku", &T::PocetPrvku)
      .Field("NechavatJenJedenPrvek", &T::nechavat_jen_jeden_prvek_)
      .Field("PredponaName", &T::predpona_name_)
      .Field("AdresaKsru", &T::adresa_ksru_)
      .Field("KontrolovatSdileni", &T::kontrolovat_sdileni_)
      .Boolean(
          "PouzeCteni", [](T& s) { return s.pouze_cteni_; },
          [](T& s, bool value) { s.SetPouzeCteni(value); });
}

void TLesniMnozina::SetNextElement(TElement* element) {
  if (element == nullptr) return;
  if (!element->IsA(MemberClass())) {
    platform::Ui().ShowMessage(
        fmt::format("Prvek \"{}\" neni typem pro mnozinu \"{}\"", element->GetName(), GetName()));
    return;
  }
  // Made current before the base class adds it, so the old name comes from the previous member;
  // the call after adding finds the new member valid and so records its own key as
  // JmenoStarehoPrvku.
  SetAktualniPrvek(element);
  const std::string name = element->GetName();
  // A name already starting with the prefix is kept; "10" in a KTG set becomes "KTG 10". With an
  // empty prefix nothing is renamed.
  if (name.compare(0, predpona_name_.size(), predpona_name_) != 0) {
    element->SetName(MemberName(name));
  }
  // Freeing runs before the element is added, so only the earlier members are freed.
  if (nechavat_jen_jeden_prvek_) UvolniPrvkyTridy(MemberClass());
  TObecnyLesniPrvek::SetNextElement(element);
  SetAktualniPrvek(element);
}

void TLesniMnozina::SetAktualniPrvek(TElement* element) {
  jmeno_stareho_prvku_ = JmenoAktualnihoPrvku();
  aktualni_prvek_ = element;
}

bool TLesniMnozina::AktualniJePlatny() {
  TElement* current = aktualni_prvek_.Get();
  // The weak reference can still point to an element that has left the set, so membership is
  // checked too.
  return current != nullptr && IndexOf(current) >= 0;
}

int TLesniMnozina::PoradiAktualnihoPrvku() {
  TElement* current = aktualni_prvek_.Get();
  if (current == nullptr) return 0;
  const int index = IndexOf(current);
  // The index counts all children; 0 comes both for the first child and for no valid current
  // member.
  return index < 0 ? 0 : index;
}

std::string TLesniMnozina::JmenoAktualnihoPrvku() {
  if (!AktualniJePlatny()) return "PrvekNeni";
  const std::string name = aktualni_prvek_.Get()->GetName();
  // Cuts the prefix and its blank: "KTG 10" gives "10"; a shorter name gives an empty key.
  const size_t skip = predpona_name_.size() + 1;
  return name.size() >= skip ? name.substr(skip) : std::string();
}

TElement* TLesniMnozina::Member(const std::string& key) {
  return FindElementByName(MemberName(key));
}

void TLesniMnozina::SetJmenoAktualnihoPrvku(const std::string& key) {
  SetAktualniPrvek(Member(key));
}

TElement* TLesniMnozina::AktualniPrvekVzdy() {
  if (AktualniPrvek() == nullptr) SetNovyNeboAktualniPrvek("Vzdy");
  return AktualniPrvek();
}

TElement* TLesniMnozina::AktualniPrvekVzdyN() {
  if (AktualniPrvek() == nullptr) {
    // The first existing member is preferred; a member keyed "Vzdy" is made only when there is
    // none.
    if (TElement* first = FirstMember()) {
      SetAktualniPrvek(first);
    } else {
      SetNovyNeboAktualniPrvek("Vzdy");
    }
  }
  return AktualniPrvek();
}

TElement* TLesniMnozina::AktualniPrvekKdyzJe() {
  if (GetCount() == 0) {
    SetAktualniPrvek(nullptr);
    return nullptr;
  }
  // The last child by position becomes current, whatever its class.
  if (AktualniPrvek() == nullptr) SetAktualniPrvek(GetElement(GetCount() - 1));
  return AktualniPrvek();
}

void TLesniMnozina::SetNovyPrvek(const std::string& key) {
  // An existing key is not duplicated: the current member is cleared and nothing is created.
  if (Member(key) != nullptr) {
    SetAktualniPrvek(nullptr);
    return;
  }
  TElement* member = MemberClass().Create();
  if (member == nullptr) return;
  // Named with the prefix already, so SetNextElement keeps the name.
  member->SetName(MemberName(key));
  SetNextElement(member);
}

void TLesniMnozina::SetNovyPrvekVzdy(const std::string& name) {
  TElement* member = MemberClass().Create();
  if (member == nullptr) return;
  // The name gets the prefix in SetNextElement only when it lacks it.
  member->SetName(name);
  SetNextElement(member);
}

void TLesniMnozina::SetNovyNeboAktualniPrvek(const std::string& key) {
  SetJmenoAktualnihoPrvku(key);
  if (AktualniPrvek() == nullptr) SetNovyPrvek(key);
}

std::vector<TElement*> TLesniMnozina::Members() {
  std::vector<TElement*> members;
  for (TElement* child : Elements()) {
    if (child != nullptr && child->IsA(MemberClass())) members.push_back(child);
  }
  return members;
}

TElement* TLesniMnozina::FirstMember() {
  for (TElement* child : Elements()) {
    if (child != nullptr && child->IsA(MemberClass())) return child;
  }
  return nullptr;
}

int TLesniMnozina::PocetPrvku() {
  int count = 0;
  for (TElement* child : Elements()) {
    // Counts only children of the member class, so it can be less than GetCount().
    if (child != nullptr && child->IsA(MemberClass())) ++count;
  }
  return count;
}

// Frees every child from the last one back, members or not.
void TLesniMnozina::UvolniVsechnyPrvky() {
  while (GetCount() > 0) FreeElement(GetElement(GetCount() - 1));
}

}  // namespace lhx
