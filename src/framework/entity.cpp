/*
 * Implements entities as lazily allocated lists of child pointers. A TEntity records itself as
 * owner when it appends a child; on release it frees each child whose CanBeFreed allows it and
 * unlinks the rest. A TQuickEntity appends without owning, and every holding goes into one shared
 * multimap so ForgetFreed can strip a freed element from each view that holds it. Owner lookups in
 * TOwnerEntity look through an envelope to the entity it wraps. Aliases live in a TAliases child
 * whose entries point weakly at elements added to the same entity. Graph walks use a stamp stored
 * as element ID and skip children already carrying it.
 */
#include "framework/entity.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

#include "framework/class_registry.h"
#include "framework/kasor_error.h"
#include "framework/text_utils.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::Ui;
using platform::W;

// ---- TEntity ----

const ClassInfo& TEntity::StaticClass() {
  // The object properties have no getter, so they only act when written: writing NextElement
  // appends, ElementToFree frees, ElementToRemove unlinks, AddAllFrom copies another entity's
  // list. The integers are read-only.
  static const ClassInfo info =
      ClassBuilder<TEntity>("TEntity")
          .Object<TElement>("NextElement", nullptr, &TEntity::SetNextElement)
          .Object<TElement>("ElementToFree", nullptr, &TEntity::SetElementToFree)
          .Object<TElement>("ElementToRemove", nullptr, &TEntity::SetElementToRemove)
          .Object<TElement>("AddAllFrom", nullptr, &TEntity::SetAddAllFrom)
          .Integer("WholeCount", &TEntity::GetWholeCount)
          .Integer("Count", &TEntity::GetCount)
          .Integer("LastIndex", &TEntity::GetLastIndex)
          .Build();
  return info;
}

TEntity::~TEntity() {
  // A base destructor dispatches to TEntity::FreeAll, never a derived override, which is why
  // derived destructors call FreeAll themselves.
  FreeAll();
}

std::vector<TElement*>& TEntity::List() {
  // Allocated on first use; readers that must not allocate test list_ directly instead.
  if (!list_) list_ = std::make_unique<std::vector<TElement*>>();
  return *list_;
}

const std::vector<TElement*>& TEntity::Elements() {
  return List();
}

int TEntity::MarkSize(int32_t stamp) {
  int size = TElement::MarkSize(stamp);
  if (!list_) return size;
  for (TElement* child : *list_) {
    // A child already carrying the stamp has been counted on this walk; skipping it keeps shared
    // children from counting twice and stops cycles.
    if (child != nullptr && child->GetID() != stamp) size += child->MarkSize(stamp);
  }
  return size;
}

void TEntity::MarkTree(int32_t stamp) {
  TElement::MarkTree(stamp);
  if (!list_) return;
  for (TElement* child : *list_) {
    if (child != nullptr && child->GetID() != stamp) child->MarkTree(stamp);
  }
}

TElement* TEntity::CreateEnvelope() {
  TElement* copy = TElement::CreateEnvelope();
  auto* entity_copy = dynamic_cast<TEntity*>(copy);
  if (entity_copy == nullptr || !list_) return copy;
  for (TElement* child : *list_) {
    if (child == nullptr) continue;
    // Ownerless children are enveloped recursively; owned ones are shared, going through the
    // copy's SetNextElement.
    entity_copy->SetNextElement(child->HasNoOwner() ? child->CreateEnvelope() : child);
  }
  return copy;
}

void TEntity::NotifyChildren() {
  if (!list_) return;
  for (TElement* child : *list_) {
    if (child != nullptr) child->NotifyChildren();
  }
}

int TEntity::GetCount() {
  return static_cast<int>(List().size());
}

TElement* TEntity::GetElement(int index) {
  // With no list yet, any index answers null and creates the empty list; the same call again then
  // raises ListIndexError.
  if (!list_) {
    List();
    return nullptr;
  }
  if (index < 0 || index >= static_cast<int>(list_->size())) {
    throw ListIndexError(fmt::format("List index out of bounds ({})", index));
  }
  return (*list_)[index];
}

void TEntity::PutElement(int index, TElement* element) {
  auto& list = List();
  // Index 0 on an empty list appends; otherwise the pointer is replaced in place, with owner
  // records left as they are.
  if (list.empty() && index == 0) {
    list.push_back(element);
    return;
  }
  if (index < 0 || index >= static_cast<int>(list.size())) {
    throw ListIndexError(fmt::format("List index out of bounds ({})", index));
  }
  list[index] = element;
}

int TEntity::IndexOf(const TElement* element) const {
  if (!list_) return -1;
  for (size_t i = 0; i < list_->size(); ++i) {
    if ((*list_)[i] == element) return static_cast<int>(i);
  }
  return -1;
}

void TEntity::ReleaseAt(int index) {
  // Precondition: list_ exists and index is in range; FreeAll checks the range.
  auto& list = *list_;
  TElement* element = list[index];
  if (element == nullptr) return;
  if (element->CanBeFreed()) {
    list.erase(list.begin() + index);
    // Let go of it before freeing it: otherwise, as it is freed, it asks this entity to
    // remove it, and this entity searches its whole remaining list in vain; freeing a list
    // from its end would take time growing with the square of its length.
    element->RemoveOwner(this);
    delete element;
  } else {
    element->RemoveOwner(this);
  }
}

void TEntity::FreeAll() {
  if (IsEmpty()) return;
  platform::BusyCursor busy;
  try {
    // Events are processed once before a long release.
    if (list_->size() > 200) Ui().ProcessEvents();
    // Walking from the end means erasing position i never shifts a position still to be visited.
    for (int i = static_cast<int>(list_->size()) - 1; i >= 0; --i) {
      // Freeing an element may unlink others from this list; skip positions now past its end.
      if (i < static_cast<int>(list_->size())) ReleaseAt(i);
    }
    // Null slots and unlinked elements that could not be freed are not erased by ReleaseAt;
    // clearing drops them. An exception skips this and leaves the list as it stood.
    list_->clear();
  } catch (const std::exception& e) {
    Ui().ShowMessage(std::string("TEntity.FreeAll\r\n") + e.what());
  }
}

TElement* TEntity::CreateElement(const std::string& class_name, const std::string& name) {
  const ClassInfo* cls = FindClass(class_name);
  // An unknown class or a failed Create answers null and adds nothing.
  if (cls == nullptr) return nullptr;
  TElement* element = cls->Create();
  if (element == nullptr) return nullptr;
  element->SetName(name);
  SetNextElement(element);
  return element;
}

void TEntity::SetNextElement(TElement* element) {
  // Duplicates are not checked: appending the same element twice lists it twice and calls AddOwner
  // twice.
  if (element == nullptr) return;
  element->AddOwner(this);
  List().push_back(element);
}

void TEntity::InsertElement(int index, TElement* element) {
  if (element == nullptr) return;
  // Without a list only index 0 is accepted; others are ignored rather than raised. An index equal
  // to the size appends.
  if (!list_ && index != 0) return;
  auto& list = List();
  if (index < 0 || index > static_cast<int>(list.size())) {
    throw ListIndexError(fmt::format("List index out of bounds ({})", index));
  }
  list.insert(list.begin() + index, element);
  element->AddOwner(this);
}

void TEntity::SetElementToRemove(TElement* element) {
  if (element == nullptr) return;
  try {
    element->RemoveOwner(this);
  } catch (const std::exception&) {
    // A failing unlink only beeps; the element still leaves the list below.
    Ui().Beep();
  }
  int index = IndexOf(element);
  // Only the first occurrence is erased.
  if (index >= 0) list_->erase(list_->begin() + index);
}

void TEntity::FreeElement(TElement* element) {
  if (element == nullptr) return;
  try {
    // Only the first occurrence is erased; the free-or-unlink decision below is made even when the
    // element was not in the list.
    int index = IndexOf(element);
    if (index >= 0) list_->erase(list_->begin() + index);
    if (element->CanBeFreed()) {
      delete element;
    } else {
      element->RemoveOwner(this);
    }
  } catch (const std::exception& e) {
    Ui().ShowMessage(std::string("TEntity.FreeElement\r\n") + e.what());
    Ui().SetCursor(platform::Cursor::kDefault);
  }
}

TElement* TEntity::FindElementByClass(const ClassInfo& cls) {
  if (!list_) return nullptr;
  for (TElement* child : *list_) {
    if (child != nullptr && child->IsA(cls)) return child;
  }
  return nullptr;
}

TElement* TEntity::FindElementByName(const std::string& name) {
  if (!list_) return nullptr;
  // Upper-cased once; e.g. "data" matches a child named "Data".
  const std::string wanted = UpperCase(name);
  for (TElement* child : *list_) {
    if (child != nullptr && UpperCase(child->GetName()) == wanted) return child;
  }
  return nullptr;
}

void TEntity::SetAddAllFrom(TElement* source) {
  auto* entity = dynamic_cast<TEntity*>(source);
  if (entity == nullptr || entity == this || !entity->list_) return;
  // Appends from a copy, so changes to the source list during the appends cannot disturb the loop.
  const std::vector<TElement*> elements = *entity->list_;
  for (TElement* element : elements) SetNextElement(element);
}

int TEntity::CountWhole(int32_t stamp) {
  // Stamping itself first makes a cycle back to this entity stop here. The count covers distinct
  // elements below, not this one: A holding entity B and C, with B also holding C, gives B (1), C
  // inside B (2), then C is skipped in A, total 2.
  SetID(stamp);
  int count = 0;
  if (!list_) return 0;
  for (TElement* child : *list_) {
    if (child == nullptr || child->GetID() == stamp) continue;
    ++count;
    if (auto* entity = dynamic_cast<TEntity*>(child)) {
      count += entity->CountWhole(stamp);
    } else {
      child->SetID(stamp);
    }
  }
  return count;
}

int TEntity::GetWholeCount() {
  // A fresh stamp keeps marks left by earlier walks from hiding elements.
  return CountWhole(NewWalkStamp());
}

void TEntity::ClearList() {
  if (list_) list_->clear();
}

int TEntity::CountOfClass(const ClassInfo& cls) {
  int count = 0;
  if (!list_) return 0;
  for (TElement* child : *list_) {
    if (child != nullptr && child->IsA(cls)) ++count;
  }
  return count;
}

TElement* TEntity::ObtainElement(const ClassInfo& cls, const std::string& name) {
  // The name lookup ignores the class, so an element of another class with that name is returned
  // as found.
  if (TElement* found = FindElementByName(name)) return found;
  TElement* element = cls.Create();
  if (element == nullptr) return nullptr;
  element->SetName(name);
  SetNextElement(element);
  return element;
}

void TEntity::ReplaceElement(TElement*& slot, TElement* element) {
  // Same pointer is a no-op; otherwise the old element is freed (null ignored) and the new one
  // appended (null ignored).
  if (slot == element) return;
  FreeElement(slot);
  slot = element;
  SetNextElement(element);
}

// ---- TQuickEntity ----

const ClassInfo& TQuickEntity::StaticClass() {
  static const ClassInfo info = ClassBuilder<TQuickEntity>("TQuickEntity").Build();
  return info;
}

namespace {
// Which views hold an element; an element held twice by one view is listed twice.
std::unordered_multimap<const TElement*, TQuickEntity*>& QuickHoldings() {
  static std::unordered_multimap<const TElement*, TQuickEntity*> holdings;
  return holdings;
}

void Unhold(const TElement* element, const TQuickEntity* view) {
  // Erases one holding only, matching the one list entry being dropped.
  auto [first, last] = QuickHoldings().equal_range(element);
  for (auto it = first; it != last; ++it) {
    if (it->second == view) {
      QuickHoldings().erase(it);
      return;
    }
  }
}
}  // namespace

TQuickEntity::~TQuickEntity() {
  FreeAll();
}

void TQuickEntity::Hold(TElement* element) {
  QuickHoldings().emplace(element, this);
}

void TQuickEntity::SetNextElement(TElement* element) {
  if (element == nullptr) return;
  // No AddOwner call: the view never becomes an owner.
  List().push_back(element);
  Hold(element);
}

void TQuickEntity::InsertElement(int index, TElement* element) {
  if (element == nullptr) return;
  if (!HasList() && index != 0) return;
  auto& list = List();
  if (index < 0 || index > static_cast<int>(list.size())) {
    throw ListIndexError(fmt::format("List index out of bounds ({})", index));
  }
  list.insert(list.begin() + index, element);
  Hold(element);
}

void TQuickEntity::PutElement(int index, TElement* element) {
  auto& list = List();
  // Unlike TEntity::PutElement this inserts instead of replacing, and an index equal to the size
  // appends; null is ignored only after the range check.
  if (index < 0 || index > static_cast<int>(list.size())) {
    throw ListIndexError(fmt::format("List index out of bounds ({})", index));
  }
  if (element == nullptr) return;
  list.insert(list.begin() + index, element);
  Hold(element);
}

void TQuickEntity::FreeAll() {
  if (!HasList()) return;
  // One Unhold per list entry, so a view holding an element twice drops both holdings.
  for (TElement* element : List()) Unhold(element, this);
  List().clear();
}

void TQuickEntity::FreeElement(TElement* element) {
  const int index = IndexOf(element);
  if (index < 0) return;
  List().erase(List().begin() + index);
  Unhold(element, this);
}

void TQuickEntity::ForgetFreed(const TElement* element) {
  auto& holdings = QuickHoldings();
  if (holdings.empty()) return;
  auto [first, last] = holdings.equal_range(element);
  // Each holding entry erases one occurrence from its view, so a view listed twice loses both
  // copies; then all holdings for the element go.
  for (auto it = first; it != last; ++it) {
    auto& list = it->second->List();
    auto position = std::find(list.begin(), list.end(), element);
    if (position != list.end()) list.erase(position);
  }
  holdings.erase(element);
}

// ---- TNameEntity ----

const ClassInfo& TNameEntity::StaticClass() {
  static const ClassInfo info = ClassBuilder<TNameEntity>("TNameEntity").Build();
  return info;
}

int TNameEntity::GetSize() {
  int size = TEntity::GetSize();
  // A non-empty own name adds its length plus one: name "Box" adds 4.
  return OwnName().empty() ? size : size + static_cast<int>(OwnName().size()) + 1;
}

// ---- TOwnerEntity ----

const ClassInfo& TOwnerEntity::StaticClass() {
  static const ClassInfo info = ClassBuilder<TOwnerEntity>("TOwnerEntity").Build();
  return info;
}

TOwnerEntity::~TOwnerEntity() {
  // Unlinks from every owner before freeing its own children.
  Owners().UnlinkFromAll(this);
  ClearOwnName();
  FreeAll();
}

TEntity* TOwnerEntity::GetOwner(int index) {
  // Out of range answers null quietly; a null owner within range is reported first, then answered
  // as null.
  if (index < 0 || index >= Owners().Count()) return nullptr;
  TEntity* owner = Owners().At(index);
  if (owner == nullptr) {
    Ui().ShowMessage(
        fmt::format("TOwnerEntity({}).GetOwner: {}", GetName(), W("Objekt vlastníka je prázdný")));
  }
  return owner;
}

namespace {
// An envelope stands for the entity it wraps.
TEntity* LookThroughEnvelope(TEntity* owner) {
  // Looks through one level only: an envelope wrapped in an envelope answers the inner envelope.
  if (owner != nullptr && owner->IsA(TEnvelopeEntity::StaticClass())) return owner->GetOwner(0);
  return owner;
}
}  // namespace

TEntity* TOwnerEntity::FindOwnerByClass(const ClassInfo& cls) {
  for (int i = 0; i < Owners().Count(); ++i) {
    TEntity* owner = LookThroughEnvelope(Owners().At(i));
    if (owner != nullptr && owner->IsA(cls)) return owner;
  }
  return nullptr;
}

TEntity* TOwnerEntity::FindOwnerByName(const std::string& name) {
  for (int i = 0; i < Owners().Count(); ++i) {
    TEntity* owner = LookThroughEnvelope(Owners().At(i));
    // Exact, case-sensitive match, unlike FindElementByName.
    if (owner != nullptr && owner->GetName() == name) return owner;
  }
  return nullptr;
}

// ---- TEnvelopeEntity ----

const ClassInfo& TEnvelopeEntity::StaticClass() {
  static const ClassInfo info = ClassBuilder<TEnvelopeEntity>("TEnvelopeEntity").Build();
  return info;
}

void TEnvelopeEntity::RemoveOwner(TEntity* owner) {
  // Only the current owner can be removed; any other is ignored.
  if (owner_.Raw() == owner) owner_ = nullptr;
}

TEntity* TEnvelopeEntity::FindOwnerByClass(const ClassInfo& cls) {
  // The envelope itself is tried before its owner.
  if (IsA(cls)) return this;
  TEntity* owner = owner_.Get();
  return owner != nullptr && owner->IsA(cls) ? owner : nullptr;
}

TElement* TEnvelopeEntity::FindUpByClass(const ClassInfo& cls) {
  TEntity* owner = owner_.Get();
  return owner != nullptr ? owner->FindUpByClass(cls) : nullptr;
}

// ---- Aliases ----

const ClassInfo& TAliasElement::StaticClass() {
  static const ClassInfo info = ClassBuilder<TAliasElement>("TAliasElement").Build();
  return info;
}

const ClassInfo& TAliases::StaticClass() {
  static const ClassInfo info = ClassBuilder<TAliases>("TAliases").Build();
  return info;
}

namespace {
TAliasElement* FindAlias(TEntity& entity, const std::string& name) {
  auto* aliases = static_cast<TAliases*>(entity.FindElementByClass(TAliases::StaticClass()));
  if (aliases == nullptr) return nullptr;
  TElement* alias = aliases->FindElementByName(name);
  return alias != nullptr && alias->IsA(TAliasElement::StaticClass())
             ? static_cast<TAliasElement*>(alias)
             : nullptr;
}
}  // namespace

TElement* FindByAlias(TEntity& entity, const std::string& name) {
  TAliasElement* alias = FindAlias(entity, name);
  // An alias whose weak target is gone falls back to the element of that name.
  if (alias != nullptr && alias->Target() != nullptr) return alias->Target();
  return entity.FindElementByName(name);
}

void SetByAlias(TEntity& entity, const std::string& name, TElement* element) {
  auto* aliases = static_cast<TAliases*>(entity.FindElementByClass(TAliases::StaticClass()));
  if (aliases == nullptr) {
    aliases = new TAliases();
    entity.SetNextElement(aliases);
  }
  TAliasElement* alias = FindAlias(entity, name);
  TElement* old_target = alias != nullptr ? alias->Target() : nullptr;
  // Re-pointing an alias at its present target changes nothing; in particular the element is not
  // appended again.
  if (old_target != nullptr && old_target == element) return;  // already set
  if (old_target != nullptr) entity.FreeElement(old_target);
  // A null element leaves an existing alias in place with its old target released.
  if (element == nullptr) return;
  if (alias == nullptr) {
    alias = new TAliasElement();
    alias->SetName(name);
    aliases->SetNextElement(alias);
  }
  alias->SetTarget(element);
  // The element is appended to the entity even when an element of the same name is already there.
  entity.SetNextElement(element);
}

}  // namespace lhx
