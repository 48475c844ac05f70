/*
 * Keeps a sorted list of TKasorClass entries, one per registered ClassInfo, so that classes can be
 * found and instances created by name. RegisterClass builds an entry, optionally gives it one
 * property child per published property, and inserts it at the position Search computes. FindEntry
 * answers from the found_ cache when the cached slot still holds the same live entry, and
 * otherwise searches again. A single registry is created by the first free-function RegisterClass,
 * and the free FindClass, CreateByClassName and CloneElement build on it.
 */
#include "framework/class_registry.h"

#include <fmt/format.h>

#include "framework/kasor_error.h"
#include "framework/properties.h"
#include "framework/text_utils.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;

const ClassInfo& TKasorClassProperty::StaticClass() {
  // Each StaticClass builds its ClassInfo once, on the first call, and returns that same object on
  // every later call.
  static const ClassInfo info =
      ClassBuilder<TKasorClassProperty>("TKasorClassProperty")
          .Integer("PropIndex", &TKasorClassProperty::GetPropIndex,
                   &TKasorClassProperty::SetPropIndex)
          .Enumeration("TypeKind", PropKindNames(), &TKasorClassProperty::GetTypeKind,
                       &TKasorClassProperty::SetTypeKind)
          .Boolean("LostProperty", &TKasorClassProperty::GetLostProperty,
                   &TKasorClassProperty::SetLostProperty)
          .Build();
  return info;
}

const ClassInfo& TKasorClass::StaticClass() {
  static const ClassInfo info = ClassBuilder<TKasorClass>("TKasorClass")
                                    .Integer("PropCount", &TKasorClass::GetPropCount)
                                    .String("ElementClassName", &TKasorClass::GetElementClassName)
                                    .String("AncestorClassName", &TKasorClass::GetAncestorClassName)
                                    .Build();
  return info;
}

// The property count is fixed here from the class's list, while ShowProperties reads the list
// again each time it runs.
TKasorClass::TKasorClass(const ClassInfo& cls)
    : TOwnerEntity(cls.Name()),
      class_(&cls),
      prop_count_(static_cast<int>(cls.Properties().size())) {}

std::string TKasorClass::GetAncestorClassName() const {
  return class_ && class_->Parent() ? class_->Parent()->Name() : std::string();
}

void TKasorClass::ShowProperties() {
  // Freeing the old children first means repeated calls still leave exactly one child per
  // property.
  FreeAll();
  if (class_ == nullptr) return;
  const auto& props = class_->Properties();
  for (size_t i = 0; i < props.size(); ++i) {
    auto* p = new TKasorClassProperty();
    p->SetName(props[i]->name);
    p->SetPropIndex(static_cast<int>(i));
    // The PropKind is stored as its integer, which the TypeKind enumeration turns back into a name
    // through PropKindNames.
    p->SetTypeKind(static_cast<int>(props[i]->kind));
    SetNextElement(p);
  }
}

const ClassInfo& TKasorInstance::StaticClass() {
  static const ClassInfo info = ClassBuilder<TKasorInstance>("TKasorInstance").Build();
  return info;
}

const ClassInfo& TKasorClasses::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TKasorClasses>("TKasorClasses")
          .Boolean("ShowProperties", &TKasorClasses::GetShowProperties,
                   &TKasorClasses::SetShowProperties)
          .Boolean("SortByName", &TKasorClasses::GetSortByName, &TKasorClasses::SetSortByName)
          .Build();
  return info;
}

TKasorClasses::TKasorClasses() : TOwnerEntity("ObjectClasses") {}

// The last element is checked first and then the first one, so names registered in ascending order
// are placed after a single comparison. For example, with A, C, E and the name D: E gives <0, A
// gives >0, then mid 1 (C) gives >0, so low becomes 1, the loop ends, and the result is {false,
// 2}.
TKasorClasses::Position TKasorClasses::Search(const std::string& name) {
  const int n = GetCount();
  if (n == 0) return {false, 0};
  auto compare = [&](int i) { return CompareTextCzech(name, GetElement(i)->GetName()); };
  int c = compare(n - 1);
  if (c > 0) return {false, n};
  if (c == 0) return {true, n - 1};
  if (n == 1) return {false, 0};
  c = compare(0);
  if (c < 0) return {false, 0};
  if (c == 0) return {true, 0};
  int low = 0;
  int high = n - 1;
  // Throughout the loop, the name sorts after element low and before element high, so high is the
  // insertion index when no match turns up.
  while (high - low > 1) {
    int mid = low + (high - low) / 2;
    c = compare(mid);
    if (c < 0) {
      high = mid;
    } else if (c == 0) {
      return {true, mid};
    } else {
      low = mid;
    }
  }
  return {false, high};
}

void TKasorClasses::RegisterClass(const ClassInfo& cls) {
  // Inserting an entry shifts the indices after it, so every cached position is discarded.
  found_.clear();
  auto* entry = new TKasorClass(cls);
  // IDs follow registration order and start at 0.
  entry->SetID(counter_++);
  if (show_properties_) entry->ShowProperties();
  Position at = Search(cls.Name());
  // A second entry of a name already present goes right after the first.
  int index = at.found ? at.index + 1 : at.index;
  if (index >= GetCount()) {
    SetNextElement(entry);
  } else {
    InsertElement(index, entry);
  }
  current_ = entry;
}

TKasorClass* TKasorClasses::FindEntry(const std::string& name) {
  if (auto known = found_.find(name); known != found_.end()) {
    TKasorClass* entry = known->second.entry.Get();
    const int index = known->second.index;
    // A cached answer is used only while the entry lives, its index is in range and that slot
    // still holds it; otherwise it is erased and the list is searched again.
    if (entry != nullptr && index < GetCount() && GetElement(index) == entry) {
      current_ = entry;
      return entry;
    }
    found_.erase(known);
  }
  Position at = Search(name);
  if (!at.found) return nullptr;
  auto* entry = static_cast<TKasorClass*>(GetElement(at.index));
  found_[name] = {WeakRef<TKasorClass>(entry), at.index};
  current_ = entry;
  return entry;
}

const ClassInfo* TKasorClasses::FindClass(const std::string& name) {
  TKasorClass* entry = FindEntry(name);
  return entry ? entry->ElementClass() : nullptr;
}

const ClassInfo& TKasorClasses::GetClass(const std::string& name) {
  if (const ClassInfo* cls = FindClass(name)) return *cls;
  // GetClass differs from FindClass only in throwing where FindClass returns null.
  throw ClassNotFoundError(fmt::format("{} {}", W("Kasor nenašel třídu"), name));
}

namespace {
WeakRef<TKasorClasses>& Registry() {
  // A static weak reference, so KasorClasses reads null until the first registration.
  static WeakRef<TKasorClasses> registry;
  return registry;
}
}  // namespace

TKasorClasses* KasorClasses() {
  return Registry().Get();
}

void RegisterClass(const ClassInfo& cls) {
  if (!Registry()) Registry() = new TKasorClasses();
  Registry()->RegisterClass(cls);
}

const ClassInfo* FindClass(const std::string& name) {
  TKasorClasses* registry = KasorClasses();
  return registry ? registry->FindClass(name) : nullptr;
}

TElement* CreateByClassName(const std::string& name) {
  const ClassInfo* cls = FindClass(name);
  // The retry with a "T" prefix lets "Bod" find a class registered as "TBod".
  if (cls == nullptr) cls = FindClass("T" + name);
  if (cls == nullptr) {
    platform::Ui().ShowMessage(W("Neregistrovaný element: T") + name);
    return nullptr;
  }
  // When Create throws, the caller gets null and no message is shown.
  try {
    return cls->Create();
  } catch (const std::exception&) {
    return nullptr;
  }
}

TElement* CloneElement(TElement& source) {
  TElement* copy = source.GetClass().Create();
  if (copy == nullptr) return nullptr;
  // Only properties that can be read, can be written and are stored on the source are copied.
  for (const PropertyDef* p : source.GetClass().Properties()) {
    if (!p->HasReader() || !p->HasWriter() || !p->IsStored(source)) continue;
    switch (p->kind) {
      case PropKind::tkFloat:
        p->set_float(*copy, p->get_float(source));
        break;
      case PropKind::tkString:
      case PropKind::tkLString:
        p->set_string(*copy, p->get_string(source));
        break;
      case PropKind::tkClass:
        p->set_object(*copy, p->get_object(source));
        break;
      // Every kind other than float, string and class is copied through the ordinal getter and
      // setter.
      default:
        p->set_ord(*copy, p->get_ord(source));
        break;
    }
  }
  return copy;
}

}  // namespace lhx
