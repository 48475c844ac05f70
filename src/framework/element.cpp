/*
 * Implements element identity and lifetime: serial numbers, the live-element map for published
 * elements, the life blocks that weak references share, and the random negative stamps that mark
 * graph walks. It also implements OwnerList, through which owner-tracking elements unlink from
 * their entities, and the default TElement behaviour of no owners and the class name as the name.
 * Property access by name is routed to the text functions of properties.h.
 */
#include "framework/element.h"

#include <chrono>
#include <random>
#include <unordered_map>

#include "framework/entity.h"
#include "framework/number_text.h"
#include "framework/properties.h"
#include "framework/text_utils.h"
#include "platform/text_encoding.h"

namespace lhx {
namespace {

// Every published element that exists now, with the serial number it was given when created.
std::unordered_map<const TElement*, uint64_t>& LiveElements() {
  // Only elements that called Publish are entered here, keyed by address.
  static std::unordered_map<const TElement*, uint64_t> live;
  return live;
}
// The serial is pre-incremented, so the first element gets serial 1.
uint64_t next_serial = 0;

}  // namespace

bool IsLiveElement(const TElement* element, uint64_t serial) {
  if (element == nullptr) return false;
  auto it = LiveElements().find(element);
  // Comparing the serial as well as the address means a new element made at a freed element's
  // address answers false for the old serial.
  return it != LiveElements().end() && it->second == serial;
}

ElementLife* LifeOf(TElement* element) {
  if (element == nullptr) return nullptr;
  // The block starts with one holder, the element itself, which the destructor releases.
  if (element->life_ == nullptr) element->life_ = new ElementLife{element, 1};
  return element->life_;
}

bool TElement::IsLive(const TElement* element) {
  return element != nullptr && LiveElements().count(element) != 0;
}

uint64_t TElement::Serial() const {
  Publish();
  return serial_;
}

void TElement::Publish() const {
  if (published_) return;
  LiveElements().emplace(this, serial_);
  // The flag is mutable so that the const Serial can publish.
  published_ = true;
}

int32_t NewWalkStamp() {
  static int32_t previous = 0;
  // The generator is reseeded from the clock on every call, and the loop then makes sure two calls
  // in a row never return the same stamp.
  std::mt19937 generator(
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // 0 and 1 are left out: a stamp of -1 would equal the ID of every element never walked,
  // and 0 the first number a stream gives, so such elements would count as visited.
  std::uniform_int_distribution<int32_t> draw(2, 31999);
  int32_t stamp;
  do {
    // Stamps lie between -31999 and -2.
    stamp = -draw(generator);
  } while (stamp == previous);
  previous = stamp;
  return stamp;
}

// ---- OwnerList ----

void OwnerList::Append(TEntity* owner) {
  // The vector is allocated only on the first append.
  if (!owners_) owners_ = std::make_unique<std::vector<WeakRef<TEntity>>>();
  owners_->emplace_back(owner);
}

void OwnerList::Insert(int index, TEntity* owner) {
  if (index <= 0 || index >= Count()) {
    Append(owner);
    return;
  }
  owners_->insert(owners_->begin() + index, WeakRef<TEntity>(owner));
}

void OwnerList::RemoveFirst(TEntity* owner) {
  if (!owners_) return;
  for (auto it = owners_->begin(); it != owners_->end(); ++it) {
    if (it->Raw() == owner) {
      owners_->erase(it);
      return;
    }
  }
}

void OwnerList::UnlinkFromAll(TElement* element) {
  while (Count() > 0) {
    int before = Count();
    // SetElementToRemove is expected to take this owner off the list, which shrinks Count.
    if (TEntity* owner = At(before - 1)) owner->SetElementToRemove(element);
    // An owner that is gone, or one that did not let go, is dropped from the list here.
    if (Count() == before) owners_->pop_back();
  }
  // Clear frees the vector, so the element ends with no list at all.
  Clear();
}

bool OwnerList::Contains(const TEntity* owner) const {
  if (!owners_ || owner == nullptr) return false;
  for (const auto& ref : *owners_) {
    // An owner that has been freed does not count, even when its address matches.
    if (ref.Raw() == owner && ref.Get() != nullptr) return true;
  }
  return false;
}

// ---- TElement ----

const ClassInfo& TElement::StaticClass() {
  // Name is written only when the element has a name of its own, and OwnersCount, Size and
  // WholeSize have readers only.
  static const ClassInfo info = ClassBuilder<TElement>("TElement")
                                    .Integer("ID", &TElement::GetID, &TElement::SetID)
                                    .String("Name", &TElement::GetName, &TElement::SetName)
                                    .StoredIf(&TElement::HasOwnName)
                                    .Integer("OwnersCount", &TElement::GetOwnersCount)
                                    .Integer("Size", &TElement::GetSize)
                                    .Integer("WholeSize", &TElement::GetWholeSize)
                                    .Build();
  return info;
}

TElement::TElement() : serial_(++next_serial) {}

TElement::~TElement() {
  // Only published elements are in the map, so only they are erased from it.
  if (published_) LiveElements().erase(this);
  TQuickEntity::ForgetFreed(this);
  if (life_ != nullptr) {
    // Nulling the element first makes every weak reference read null, and the block itself
    // survives until the last reference releases it.
    life_->element = nullptr;
    life_->Release();
  }
}

int TElement::GetSize() {
  return static_cast<int>(GetClass().InstanceSize());
}

int TElement::GetWholeSize() {
  // On a plain element, MarkSize stamps only the element itself, so the whole size equals its own
  // size.
  return MarkSize(NewWalkStamp());
}

int TElement::MarkSize(int32_t stamp) {
  // Marking overwrites the ID with the stamp, so an element whose ID equals the current stamp
  // counts as already visited.
  id_ = stamp;
  return GetSize();
}

std::string TElement::GetName() const {
  return GetClass().Name();
}
void TElement::SetName(const std::string&) {}

TEntity* TElement::GetOwner(int) {
  return nullptr;
}
void TElement::InsertOwner(int, TEntity*) {}
void TElement::AddOwner(TEntity*) {}
void TElement::RemoveOwner(TEntity*) {}
bool TElement::HasOwner(const TEntity*) const {
  return false;
}

TEntity* TElement::FindOwnerByClass(const ClassInfo& cls) {
  for (int i = 0; i < GetOwnersCount(); ++i) {
    TEntity* owner = GetOwner(i);
    if (owner != nullptr && owner->IsA(cls)) return owner;
  }
  return nullptr;
}

TEntity* TElement::FindOwnerByName(const std::string& name) {
  for (int i = 0; i < GetOwnersCount(); ++i) {
    TEntity* owner = GetOwner(i);
    if (owner != nullptr && owner->GetName() == name) return owner;
  }
  return nullptr;
}

TElement* TElement::FindUpByClass(const ClassInfo& cls) {
  // Owners are searched depth first in order, and the first branch that finds a match wins.
  if (IsA(cls)) return this;
  for (int i = 0; i < GetOwnersCount(); ++i) {
    TEntity* owner = GetOwner(i);
    if (owner == nullptr) continue;
    if (TElement* found = owner->FindUpByClass(cls)) return found;
  }
  return nullptr;
}

bool TElement::CanBeFreed() {
  int count = GetOwnersCount();
  // With no owner or one owner, freeing is always allowed, and with more owners any live owner can
  // veto it.
  if (count <= 1) return true;
  for (int i = 0; i < count; ++i) {
    TEntity* owner = GetOwner(i);
    if (owner != nullptr && !owner->AllowsFree(this)) return false;
  }
  return true;
}

void TElement::MarkAll() {
  MarkTree(NewWalkStamp());
}
void TElement::MarkTree(int32_t stamp) {
  id_ = stamp;
}

TElement* TElement::CreateEnvelope() {
  TElement* copy = GetClass().Create();
  if (copy == nullptr) return nullptr;
  // The copy gets ID 0, whatever the source's ID was.
  copy->SetID(0);
  copy->SetName(platform::W("Obálka: ") + GetName());
  return copy;
}

bool TElement::HasProperty(const std::string& name) {
  return PropertyIndex(*this, name) >= 0;
}

std::string TElement::GetPropertyText(const std::string& name) {
  return GetPropertyTextByName(*this, name);
}

void TElement::SetPropertyText(const std::string& name, const std::string& text) {
  SetPropertyTextByName(*this, name, text);
}

int TElement::GetPropertyInt(const std::string& name) {
  return TextToIntOrZero(GetPropertyText(name));
}

void TElement::SetPropertyInt(const std::string& name, int value) {
  SetPropertyText(name, std::to_string(value));
}

bool TElement::GetPropertyBool(const std::string& name) {
  return TextToBool(GetPropertyText(name));
}

void TElement::SetPropertyBool(const std::string& name, bool value) {
  SetPropertyText(name, BoolToText(value));
}

// ---- TNameElement ----

const ClassInfo& TNameElement::StaticClass() {
  static const ClassInfo info = ClassBuilder<TNameElement>("TNameElement").Build();
  return info;
}

int TNameElement::GetSize() {
  // The name's length plus one: an own name "Bod" adds 4 to the instance size.
  return TElement::GetSize() + static_cast<int>(OwnName().size()) + 1;
}

// ---- TOwnerElement ----

const ClassInfo& TOwnerElement::StaticClass() {
  static const ClassInfo info = ClassBuilder<TOwnerElement>("TOwnerElement").Build();
  return info;
}

TOwnerElement::~TOwnerElement() {
  // Runs before the base destructors, so every owner lets the element go while the object is still
  // whole.
  Owners().UnlinkFromAll(this);
  ClearOwnName();
}

}  // namespace lhx
