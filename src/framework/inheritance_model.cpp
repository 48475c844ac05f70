/*
 * Builds and searches a tree of TInheritanceModel nodes ordered by class inheritance. Each model
 * keeps its children in an "ITEMS" child that is created on first use. SetNextItem inserts a model
 * by moving below it the existing items whose class derives from its own and by passing it down to
 * an item whose class it derives from. Find descends into the first fitting item.
 * TInheritanceModelEntity, the root, drives this by class name and keeps an error number and an
 * actual item that later calls read, replace or delete.
 */
#include "framework/inheritance_model.h"

#include <memory>

#include "framework/class_registry.h"

namespace lhx {

const ClassInfo& TModelItems::StaticClass() {
  static const ClassInfo info = ClassBuilder<TModelItems>("TModelItems").Build();
  return info;
}

// ---- TInheritanceModel ----

const ClassInfo& TInheritanceModel::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TInheritanceModel>("TInheritanceModel")
          .String("ElementClassName", &TInheritanceModel::GetElementClassName,
                  &TInheritanceModel::SetElementClassName)
          .Object<TModelItems>("Items", &TInheritanceModel::GetItems)
          .NotStored()
          .Build();
  return info;
}

void TInheritanceModel::SetElementClassName(const std::string& name) {
  class_ = FindClass(name);
  // An unknown name leaves class_ null and the model's name unchanged.
  if (class_ != nullptr) SetName(class_->Name());
}

TModelItems* TInheritanceModel::GetItems() {
  // Created once and reused while items_ still refers to it.
  if (TModelItems* items = items_.Get()) return items;
  auto* items = new TModelItems();
  items->SetName("ITEMS");
  SetNextElement(items);
  items_ = items;
  return items;
}

bool TInheritanceModel::HasItems() const {
  TModelItems* items = items_.Get();
  return items != nullptr && !items->IsEmpty();
}

namespace {

// Whether a model of class `derived` belongs below a model of class `base`.
bool DerivesFrom(const ClassInfo* derived, const ClassInfo* base) {
  return derived != nullptr && base != nullptr && derived->InheritsFrom(*base);
}

}  // namespace

void TInheritanceModel::SetNextItem(TInheritanceModel* item) {
  if (item == nullptr || item == this) return;
  TModelItems* items = GetItems();
  for (int i = items->GetCount() - 1; i >= 0; --i) {
    auto* existing = dynamic_cast<TInheritanceModel*>(items->GetElement(i));
    if (existing == nullptr || existing == item) continue;
    // With items B (class derived from A) and C (unrelated), inserting A moves B into A's items;
    // inserting D, derived from C, passes D down into C.
    if (DerivesFrom(existing->class_, item->class_)) {
      // Add first, then unlink: the moved model always has an owner and is never freed.
      item->GetItems()->SetNextElement(existing);
      items->SetElementToRemove(existing);
    } else if (DerivesFrom(item->class_, existing->class_)) {
      existing->SetNextItem(item);
    }
  }
  // Added at this level only when no deeper model has taken it.
  if (item->HasNoOwner()) items->SetNextElement(item);
}

TInheritanceModel* TInheritanceModel::Find(const ClassInfo& cls) {
  // Stops at a model of the very class; otherwise the first item whose class is an ancestor of cls
  // (or null) takes the search. With root, A and B below A, a search for C (derived from B)
  // answers B.
  if (&cls != class_ && HasItems()) {
    for (TElement* e : items_.Get()->Elements()) {
      auto* item = dynamic_cast<TInheritanceModel*>(e);
      if (item == nullptr) continue;
      if (item->class_ == nullptr || cls.InheritsFrom(*item->class_)) return item->Find(cls);
    }
  }
  // A model without a class, such as a root, answers null when no item matched.
  return class_ != nullptr ? this : nullptr;
}

// ---- TInheritanceModelEntity ----

const ClassInfo& TInheritanceModelEntity::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TInheritanceModelEntity>("TInheritanceModelEntity")
          .String("ItemClassName", &TInheritanceModelEntity::GetItemClassName,
                  &TInheritanceModelEntity::SetItemClassName)
          .Object<TInheritanceModel>("ActualItem", &TInheritanceModelEntity::GetActualItem, &TInheritanceModelEntity::SetActualItem)
          .NotStored()
          .String("NewClassName", nullptr, &TInheritanceModelEntity::SetNewClassName)
          .String("FindClassName", nullptr, &TInheritanceModelEntity::SetFindClassName)
          .String("ActualClassName", &TInheritanceModelEntity::GetActualClassName,
                  &TInheritanceModelEntity::SetActualClassName)
          .NotStored()
          .Boolean("DeleteActualItem", nullptr, &TInheritanceModelEntity::SetDeleteActualItem)
          .Boolean("IsError", &TInheritanceModelEntity::GetIsError)
          .Integer("Error", &TInheritanceModelEntity::GetError)
          .NotStored()
          .Build();
  return info;
}

TInheritanceModelEntity::TInheritanceModelEntity()
    : item_class_(&TInheritanceModel::StaticClass()) {}

void TInheritanceModelEntity::SetItemClassName(const std::string& name) {
  const ClassInfo* cls = FindClass(name);
  const bool usable =
      cls != nullptr && !cls->IsAbstract() && cls->InheritsFrom(TInheritanceModel::StaticClass());
  // Abstract or unrelated classes fall back to the plain model class.
  item_class_ = usable ? cls : &TInheritanceModel::StaticClass();
}

void TInheritanceModelEntity::SetNewClassName(const std::string& name) {
  actual_ = nullptr;
  error_ = kNoError;
  if (FindClass(name) == nullptr) {
    error_ = kNotRegistered;
    return;
  }
  // The unique_ptr frees a created element that is not a model.
  std::unique_ptr<TElement> created(item_class_->Create());
  auto* item = dynamic_cast<TInheritanceModel*>(created.get());
  if (item == nullptr) return;
  created.release();
  item->SetElementClassName(name);
  actual_ = item;
  // The root sorts the new model into the tree; actual_ points at it.
  SetNextItem(item);
}

void TInheritanceModelEntity::SetFindClassName(const std::string& name) {
  error_ = kNoError;
  actual_ = nullptr;
  const ClassInfo* cls = FindClass(name);
  if (cls == nullptr) {
    error_ = kNotRegistered;
    return;
  }
  TInheritanceModel* found = Find(*cls);
  // The root itself is no answer, so a match only on the root counts as no model.
  if (found == nullptr || found == this) {
    error_ = kNoModel;
    return;
  }
  actual_ = found;
}

std::string TInheritanceModelEntity::GetActualClassName() {
  if (TInheritanceModel* item = actual_.Get()) return item->GetElementClassName();
  error_ = kNoActualItem;
  // Answers "NIL" and records kNoActualItem.
  return "NIL";
}

void TInheritanceModelEntity::SetActualClassName(const std::string& name) {
  if (actual_.Get() == nullptr) {
    error_ = kNoActualItem;
    return;
  }
  // The kNoActualItem left by the delete is reset by SetNewClassName.
  DeleteActualItem();
  SetNewClassName(name);
}

// The value is ignored; any write deletes the actual item.
void TInheritanceModelEntity::SetDeleteActualItem(bool) {
  DeleteActualItem();
}

void TInheritanceModelEntity::DeleteActualItem() {
  TInheritanceModel* item = actual_.Get();
  // Freed directly, the model unlinks itself from the tree first.
  if (item != nullptr && item != this) delete item;
  actual_ = nullptr;
  // Set even after a successful delete, since there is no actual item any more.
  error_ = kNoActualItem;
}

}  // namespace lhx
