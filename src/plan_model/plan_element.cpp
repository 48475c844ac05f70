/*
 * Common base of the plan's elements: it publishes their record identity, flags and lookups as
 * class properties. Lookups such as the code list, the code-list container, the management unit
 * and the export list search the element's own children from the end first, then ask the owners up
 * the tree. Colour marks live in a TVlastnostiMN child, found lazily and cached, with one mark per
 * property declared after "LastIndex". Edit and deletion flags are judged over the subtree.
 * Further members copy an element with its marks, sum a property over the subtree and load
 * properties from name and text pairs, checking each value first.
 */
#include "plan_model/plan_element.h"

#include <fmt/format.h>

#include "framework/class_registry.h"
#include "framework/number_text.h"
#include "framework/properties.h"
#include "framework/text_utils.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/colour_marks.h"
#include "plan_model/forest_set.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/property_sum.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;

LHX_CLASS_TABLE(TObecnyLesniPrvek) {
  // The Boolean, Object and Integer entries publish computed getters, while the Field entries
  // publish stored members.
  b.Field("Puvodni_oznaceni", &T::puvodni_oznaceni_)
      .Field("RId", &T::rid_)
      .Field("Vazba", &T::vazba_)
      .Boolean("BylNoveVytvoren", &T::BylNoveVytvoren)
      .Field("BylEditovan", &T::byl_editovan_)
      .Boolean("BylEditovanNeboNoveVytvorenRekurz", &T::BylEditovanNeboNoveVytvorenRekurz)
      .Boolean("MaSmazany", &T::MaSmazany)
      .Boolean("MaSmazanyRekurz", &T::MaSmazanyRekurz)
      .Object<tciselnik>("Ciselnik", &T::Ciselnik)
      .Object<TOwnerEntity>("ciselKasorOwnEnt", &T::CiselKasorOwnEnt)
      .Object<TOwnerEntity>("LHCOwnEnt", &T::LHCOwnEnt)
      .Integer("LHC_KODOwnEnt", &T::LHC_KODOwnEnt)
      .Object<TOwnerEntity>("SeznamExportStandard", &T::SeznamExportStandard);
}

namespace {
// The last child that passes the test, or null.
template <class Test>
TElement* LastChild(TEntity& entity, Test test) {
  const auto& children = entity.Elements();
  // Searching from the end means the most recently added matching child wins; null children are
  // skipped.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (*it != nullptr && test(**it)) return *it;
  }
  return nullptr;
}

// The first answer that is not null of `ask` put to the owners that are plan elements, in
// owner order. The upward searches run for nearly every value read, so the owners are visited
// in place rather than collected first.
template <class Answer, class Ask>
Answer* FirstOwnerAnswer(TObecnyLesniPrvek& element, Ask ask) {
  for (int i = 0; i < element.GetOwnersCount(); ++i) {
    if (auto* owner = ElementCast<TObecnyLesniPrvek>(element.GetOwner(i))) {
      if (Answer* found = ask(*owner)) return found;
    }
  }
  return nullptr;
}

// The answer of the last owner that is a plan element, even when it is none.
template <class Answer, class Ask>
Answer* LastOwnerAnswer(TObecnyLesniPrvek& element, Ask ask) {
  Answer* answer = nullptr;
  for (int i = 0; i < element.GetOwnersCount(); ++i) {
    // Every plan-element owner is asked and each answer replaces the previous one, so the whole
    // upward search runs even after a match.
    if (auto* owner = ElementCast<TObecnyLesniPrvek>(element.GetOwner(i))) answer = ask(*owner);
  }
  return answer;
}
}  // namespace

bool TObecnyLesniPrvek::BylEditovanNeboNoveVytvorenRekurz() {
  // True when this element or any plan element below it was edited or newly created.
  if (byl_editovan_ || BylNoveVytvoren()) return true;
  for (TElement* child : Elements()) {
    auto* element = dynamic_cast<TObecnyLesniPrvek*>(child);
    if (element != nullptr && element->BylEditovanNeboNoveVytvorenRekurz()) return true;
  }
  return false;
}

bool TObecnyLesniPrvek::MaSmazanyRekurz() {
  // A new element never counts as having deleted children, and its subtree is not searched.
  if (BylNoveVytvoren()) return false;
  if (MaSmazany()) return true;
  for (TElement* child : Elements()) {
    auto* element = dynamic_cast<TObecnyLesniPrvek*>(child);
    if (element != nullptr && element->MaSmazanyRekurz()) return true;
  }
  return false;
}

tciselnik* TObecnyLesniPrvek::Ciselnik() {
  if (TElement* own = LastChild(*this, [](TElement& e) { return e.IsA(tciselnik::StaticClass()); }))
    return static_cast<tciselnik*>(own);
  // Recursive: each owner tries its own children first, so the nearest code list up the tree is
  // found.
  return FirstOwnerAnswer<tciselnik>(*this, [](TObecnyLesniPrvek& owner) { return owner.Ciselnik(); });
}

TObecnyLesniPrvek* TObecnyLesniPrvek::CiselKasorOwnEnt() {
  if (TElement* own = LastChild(*this, [](TElement& e) { return e.GetName() == "CiselKasor"; }))
    return ElementCast<TObecnyLesniPrvek>(own);
  // The container is recognised by the child's name "CiselKasor", not by its class.
  return FirstOwnerAnswer<TObecnyLesniPrvek>(
      *this, [](TObecnyLesniPrvek& owner) { return owner.CiselKasorOwnEnt(); });
}

TObecnyLesniPrvek* TObecnyLesniPrvek::LHCOwnEnt() {
  if (TElement* own = LastChild(*this, [](TElement& e) { return e.GetName() == "TLHC"; }))
    return ElementCast<TObecnyLesniPrvek>(own);
  // Unlike the code list, the unit comes from the last owner's answer.
  return LastOwnerAnswer<TObecnyLesniPrvek>(
      *this, [](TObecnyLesniPrvek& owner) { return owner.LHCOwnEnt(); });
}

TElement* TObecnyLesniPrvek::SeznamExportStandard() {
  if (TElement* own = FindElementByName("SeznamExportStandard")) return own;
  return LastOwnerAnswer<TElement>(
      *this, [](TObecnyLesniPrvek& owner) { return owner.SeznamExportStandard(); });
}

int TObecnyLesniPrvek::LHC_KODOwnEnt() {
  TObecnyLesniPrvek* unit = LHCOwnEnt();
  // -1 when there is no unit or it has no LHC_KOD.
  if (unit == nullptr || !unit->HasProperty("LHC_KOD")) return -1;
  return unit->GetPropertyInt("LHC_KOD");
}

uint8_t TObecnyLesniPrvek::DruhZdroje() {
  // An element's own kind wins; otherwise the first owner whose kind, resolved upward the same
  // way, is set.
  if (druh_zdroje_ != kSourceKindNotSet) return druh_zdroje_;
  // Asked for nearly every value read or written: the owners are visited without collecting
  // them first.
  for (int i = 0; i < GetOwnersCount(); ++i) {
    auto* owner = ElementCast<TObecnyLesniPrvek>(GetOwner(i));
    const uint8_t kind = owner != nullptr ? owner->DruhZdroje() : kSourceKindNotSet;
    if (kind != kSourceKindNotSet) return kind;
  }
  return kSourceKindNotSet;
}

std::string TObecnyLesniPrvek::Popis(std::string_view table, const std::string& code,
                                     std::string_view key_column, std::string_view value_column) {
  tciselnik* lists = Ciselnik();
  // Without a code list the code's missing-code text is returned instead of a description.
  if (lists == nullptr) return plan_model::MissingCode(code);
  return lists->Hodnota(table, key_column, code, value_column);
}

bool TObecnyLesniPrvek::JeVCiselniku(std::string_view table, const std::string& code,
                                     std::string_view key_column) {
  tciselnik* lists = Ciselnik();
  if (lists == nullptr) return false;
  return tciselnik::JeVCiselniku(lists->Tabulka(table), key_column, code, false, true);
}

// ---- colour marks ----

std::vector<std::string> TObecnyLesniPrvek::PropertiesWithColour() {
  // Every property after the framework's own, whose last is "LastIndex".
  std::vector<std::string> names;
  // Only the properties after the framework's "LastIndex" get colour marks.
  const auto& properties = GetClass().Properties();
  const int last_index = GetClass().IndexOf("LastIndex");
  for (size_t i = static_cast<size_t>(last_index + 1); i < properties.size(); ++i) {
    names.push_back(properties[i]->name);
  }
  return names;
}

TVlastnostiMN* TObecnyLesniPrvek::Vlastnosti() {
  if (vlastnosti_.Get() == nullptr) {
    // Looked up among the children without creating one; while none exists, each call searches
    // again.
    vlastnosti_ = static_cast<TVlastnostiMN*>(LastChildOfClass("TVlastnostiMN", false));
  }
  return vlastnosti_.Get();
}

TElement* TObecnyLesniPrvek::LastChildOfClass(const std::string& class_name, bool create) {
  const ClassInfo* cls = FindClass(class_name);
  // An unknown class name gives null.
  if (cls == nullptr) return nullptr;
  if (TElement* own = LastChild(*this, [cls](TElement& e) { return e.IsA(*cls); })) return own;
  if (!create) return nullptr;
  TElement* child = cls->Create();
  // A created instance is appended as the element's next child.
  if (child != nullptr) SetNextElement(child);
  return child;
}

void TObecnyLesniPrvek::VytvorVlastnosti() {
  // A second set would leave the first one behind as a stray child: keep the one there is.
  if (Vlastnosti() != nullptr) {
    platform::Ui().ShowMessage(W("Pozor, Vlastnosti už jsou vytvořené"));
    return;
  }
  auto* marks = new TVlastnostiMN();
  vlastnosti_ = marks;
  SetNextElement(marks);
  // One mark per colourable property; the current mark is then cleared.
  for (const std::string& name : PropertiesWithColour()) marks->SetNovyPrvek(name);
  marks->SetAktualniPrvek(nullptr);
}

void TObecnyLesniPrvek::ZajistiVlastnosti() {
  if (Vlastnosti() == nullptr) VytvorVlastnosti();
}

uint32_t TObecnyLesniPrvek::BarvaVlastnosti(const std::string& property) {
  TVlastnostiMN* marks = Vlastnosti();
  // Without marks, or without a mark for the property, the colour is cl3DLight, which Aqua and
  // Ordinary then judge. The name is upper-cased for the lookup.
  if (marks == nullptr) return cl3DLight;
  marks->SetJmenoAktualnihoPrvku(UpperCase(property));
  auto* mark = dynamic_cast<TVlastnosti*>(marks->AktualniPrvek());
  return mark != nullptr ? mark->Barva() : cl3DLight;
}

void TObecnyLesniPrvek::NastavBarvuVlastnosti(const std::string& property, uint32_t colour) {
  TVlastnostiMN* marks = Vlastnosti();
  if (marks == nullptr) return;
  marks->SetJmenoAktualnihoPrvku(property);
  if (auto* mark = dynamic_cast<TVlastnosti*>(marks->AktualniPrvek())) mark->SetBarva(colour);
}

// ---- operations on the tree ----

TElement* TObecnyLesniPrvek::VlastnikTridy(const ClassInfo& cls) {
  // Direct owners of the class are returned first; only then is the search continued up through
  // each plan-element owner in turn.
  for (int i = 0; i < GetOwnersCount(); ++i) {
    TEntity* owner = GetOwner(i);
    if (owner != nullptr && owner->IsA(cls)) return owner;
  }
  return FirstOwnerAnswer<TElement>(
      *this, [&cls](TObecnyLesniPrvek& owner) { return owner.VlastnikTridy(cls); });
}

TLesniMnozina* TObecnyLesniPrvek::VlastniciMnozina() {
  return static_cast<TLesniMnozina*>(VlastnikTridy(TLesniMnozina::StaticClass()));
}

void TObecnyLesniPrvek::UvolniPrvkyTridy(const ClassInfo& cls) {
  // Walks backwards so that freeing a child does not shift the ones still to be visited.
  for (int i = GetCount() - 1; i >= 0; --i) {
    // Freeing may remove more than one child, so the index is checked again.
    if (i >= GetCount()) continue;
    TElement* child = GetElement(i);
    if (child != nullptr && child->IsA(cls)) FreeElement(child);
  }
}

void TObecnyLesniPrvek::VelkaJmena(TEntity& entity) {
  for (TElement* child : entity.Elements()) {
    if (child == nullptr) continue;
    // Upper-cases the names of the whole subtree, depth first.
    child->SetName(UpperCase(child->GetName()));
    if (auto* inner = dynamic_cast<TEntity*>(child)) VelkaJmena(*inner);
  }
}

}  // namespace lhx

namespace lhx {

TObecnyLesniPrvek* TObecnyLesniPrvek::KopiePrvku() {
  auto* copy = dynamic_cast<TObecnyLesniPrvek*>(CloneElement(*this));
  if (copy == nullptr) return nullptr;
  if (Vlastnosti() != nullptr) {
    // The copy's cached marks are dropped so that its marks are resolved on the copy, then each
    // colour is taken over from this element.
    copy->vlastnosti_ = nullptr;
    copy->VytvorVlastnosti();
    for (const std::string& name : copy->PropertiesWithColour()) {
      copy->NastavBarvuVlastnosti(name, BarvaVlastnosti(name));
    }
  }
  // The copy carries no record identity: both ids are -1 and its original designation is the
  // new-element mark.
  copy->rid_ = -1;
  copy->vazba_ = -1;
  copy->puvodni_oznaceni_ = std::string(kNewElementMark);
  return copy;
}

}  // namespace lhx

namespace lhx {

int TObecnyLesniPrvek::SoucetVPodstromu(const std::string& property) {
  TSumaPodleProperty sum;
  sum.SetPropertaStr(property);
  sum.SetInput(this);
  sum.Execute();
  // Rounded half to even: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(RoundHalfEven(sum.Suma()));
}

namespace {
// Whether the text is a value the property takes: integers and numbers must read as such,
// enumerations by a value name or an ordinal; a property without a writer takes nothing.
bool TakesText(const PropertyDef& p, const std::string& text) {
  if (!p.HasWriter()) return false;
  int64_t ordinal = 0;
  switch (p.kind) {
    case PropKind::tkInteger:
      // The integer must fit 32 bits: "3000000000" is refused.
      return TryTextToInt(text, ordinal) && ordinal == static_cast<int32_t>(ordinal);
    case PropKind::tkFloat:
      // An empty text is accepted for a number.
      return text.empty() || IsFloatText(text);
    case PropKind::tkEnumeration:
      // Any integer passes as an ordinal without a range check; otherwise a value name must match.
      if (TryTextToInt(text, ordinal)) return true;
      for (const std::string& name : p.enum_names) {
        if (ClassInfo::SameName(name, text)) return true;
      }
      return false;
    default:
      return true;
  }
}
}  // namespace

void TObecnyLesniPrvek::NactiVlastnostiZeSeznamu(
    const std::vector<std::pair<std::string, std::string>>& items) {
  for (const auto& [name, value] : items) {
    // A property's "_XML" variant is preferred to the plain name; unknown names are skipped
    // without a message.
    const PropertyDef* p = GetClass().Find(name + "_XML");
    if (p == nullptr) p = GetClass().Find(name);
    if (p == nullptr) continue;
    if (TakesText(*p, value)) {
      SetPropertyValueText(*this, *p, value);
      continue;
    }
    // A refused value is reported by the element's full designation when it has one, else by its
    // name, and loading goes on with the next item.
    if (HasProperty("CeleOznaceni")) {
      platform::Ui().ShowMessage(
          fmt::format(fmt::runtime(W("Do vlastnosti \"{}\" prvku označení \"{}\" nejde načíst "
                                     "hodnota \"{}\".")),
                      p->name, GetPropertyText("CeleOznaceni"), value));
    } else {
      platform::Ui().ShowMessage(fmt::format(
          fmt::runtime(W("Do vlastnosti \"{}\" prvku jménem \"{}\" nejde načíst hodnota \"{}\".")),
          p->name, GetName(), value));
    }
  }
}

}  // namespace lhx
