// Entities: elements that hold an ordered list of elements (their children). What an
// entity holds and frees follows the ownership rules: an owner-tracking child is freed by
// its last owner; a child without owner tracking by the entity that frees it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/element.h"

namespace lhx {

class TEntity : public TElement {
  LHX_ELEMENT_CLASS(TEntity, TElement)

 public:
  TEntity() = default;
  ~TEntity() override;

  int MarkSize(int32_t stamp) override;
  void MarkTree(int32_t stamp) override;
  bool IsEmpty() override { return !list_ || list_->empty(); }
  TElement* CreateEnvelope() override;
  void NotifyChildren() override;

  virtual int GetCount();
  int GetLastIndex() { return GetCount() - 1; }
  // The element at a 0-based index; an index out of range raises ListIndexError.
  virtual TElement* GetElement(int index);
  virtual void PutElement(int index, TElement* element);
  virtual int IndexOf(const TElement* element) const;
  // Releases every element: frees those that may be freed, unlinks the others.
  virtual void FreeAll();
  // Creates an element of the class registered under `class_name`, names it and adds it.
  virtual TElement* CreateElement(const std::string& class_name, const std::string& name);
  // Appends the element and records this entity as its owner; null is ignored.
  virtual void SetNextElement(TElement* element);
  virtual void InsertElement(int index, TElement* element);
  // Unlinks without freeing.
  virtual void SetElementToRemove(TElement* element);
  // Removes the element and frees it when it may be freed, else only unlinks it.
  virtual void FreeElement(TElement* element);
  virtual TElement* FindElementByClass(const ClassInfo& cls);
  // The first element whose name equals `name`, both upper-cased the locale-aware way.
  virtual TElement* FindElementByName(const std::string& name);
  // Asked by CanBeFreed of a shared element; entities refuse.
  virtual bool AllowsFree(TElement* /*element*/) { return false; }

  void SetElementToFree(TElement* element) { FreeElement(element); }
  // Appends every element of another entity; anything else is ignored.
  void SetAddAllFrom(TElement* source);
  // Number of elements of the whole graph below, each counted once.
  int GetWholeCount();
  // Empties the list without freeing and without unlinking owners.
  virtual void ClearList();
  int CountOfClass(const ClassInfo& cls);
  // FindElementByName, or a new element of the class with that name added to this entity.
  TElement* ObtainElement(const ClassInfo& cls, const std::string& name);
  // Frees the element held in `slot`, stores `element` there and adds it.
  void ReplaceElement(TElement*& slot, TElement* element);

  // Direct read access to the children, for walks.
  const std::vector<TElement*>& Elements();

 protected:
  std::vector<TElement*>& List();
  bool HasList() const { return static_cast<bool>(list_); }
  // Removes the element at `index` and frees it or unlinks it, as FreeAll decides for each.
  void ReleaseAt(int index);

 private:
  int CountWhole(int32_t stamp);

  std::unique_ptr<std::vector<TElement*>> list_;
};

// An entity that never records itself as owner of what it holds: a view over elements
// owned elsewhere. It frees nothing, and an element freed elsewhere leaves its list at once,
// so the view never hands out a freed element.
class TQuickEntity : public TEntity {
  LHX_ELEMENT_CLASS(TQuickEntity, TEntity)

 public:
  TQuickEntity() = default;
  ~TQuickEntity() override;

  void SetNextElement(TElement* element) override;
  void InsertElement(int index, TElement* element) override;
  void PutElement(int index, TElement* element) override;
  // Empties the view; the elements stay as they are.
  void FreeAll() override;
  // Takes the element out of the view without freeing it.
  void FreeElement(TElement* element) override;
  void ClearList() override { FreeAll(); }

  // Called for every element being freed: takes it out of the views that hold it.
  static void ForgetFreed(const TElement* element);

 private:
  void Hold(TElement* element);
};

class TNameEntity : public WithOwnName<TEntity> {
  LHX_ELEMENT_CLASS(TNameEntity, TEntity)

 public:
  using WithOwnName::WithOwnName;

  int GetSize() override;
};

class TEnvelopeEntity;

// An entity that knows the entities holding it and is freed by its last owner.
class TOwnerEntity : public TrackingOwners<TNameEntity> {
  LHX_ELEMENT_CLASS(TOwnerEntity, TNameEntity)

 public:
  using TrackingOwners::TrackingOwners;
  ~TOwnerEntity() override;

  // Checks what it answers: an owner that is gone is reported and answered as null.
  TEntity* GetOwner(int index) override;
  TEntity* FindOwnerByClass(const ClassInfo& cls) override;
  TEntity* FindOwnerByName(const std::string& name) override;
};

// An entity with exactly one owner, to which it passes what it receives.
class TEnvelopeEntity : public TEntity {
  LHX_ELEMENT_CLASS(TEnvelopeEntity, TEntity)

 public:
  TEntity* GetOwner(int index) override { return index == 0 ? owner_.Get() : nullptr; }
  int GetOwnersCount() const override { return owner_.Get() ? 1 : 0; }
  void AddOwner(TEntity* owner) override { owner_ = owner; }
  void RemoveOwner(TEntity* owner) override;
  bool HasOwner(const TEntity* owner) const override { return owner && owner_.Get() == owner; }
  TEntity* FindOwnerByClass(const ClassInfo& cls) override;
  TElement* FindUpByClass(const ClassInfo& cls) override;
  // Passes the message on to the owner, which becomes its receiver.
  void HandleMessage(TKasorMessage& message, bool& handled) override;

 private:
  WeakRef<TEntity> owner_;
};

// Maps an alias name to a target element, held by a TAliases child of an entity.
class TAliasElement : public TOwnerElement {
  LHX_ELEMENT_CLASS(TAliasElement, TOwnerElement)

 public:
  TElement* Target() const { return target_.Get(); }
  void SetTarget(TElement* target) { target_ = target; }

 private:
  WeakRef<TElement> target_;
};

class TAliases : public TEntity {
  LHX_ELEMENT_CLASS(TAliases, TEntity)
};

// The target of the alias `name` of the entity, or else its element of that name.
TElement* FindByAlias(TEntity& entity, const std::string& name);
// Points the alias `name` at `element` and adds the element to the entity; the element the
// alias pointed to so far is released with FreeElement. A null element only releases it.
void SetByAlias(TEntity& entity, const std::string& name, TElement* element);

}  // namespace lhx
