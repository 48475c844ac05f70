// The element: every object of the framework. Elements form a graph in which an entity
// holds an ordered list of elements and an owner-tracking element knows every entity that
// holds it; such an element is freed by its last owner. This header declares the element
// classes that hold no list: TElement, TNameElement, TOwnerElement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/class_info.h"

namespace lhx {

class TEntity;
class TKasorMessage;
class TElement;

// Whether the element that had `serial` (asked for with Serial()) still lives at `element`.
bool IsLiveElement(const TElement* element, uint64_t serial);

// What an element shares with the weak references to it: the element while it lives, null
// once it is freed. It is made when the element is first weakly referenced and lives as long
// as the element or a reference holds it, so a reference never reads freed memory, and an
// element made later at the same address has a block of its own.
struct ElementLife {
  TElement* element;
  uint32_t holders;

  void Hold() { ++holders; }
  void Release() {
    if (--holders == 0) delete this;
  }
};

// The life block of the element, made on first use; null for null.
ElementLife* LifeOf(TElement* element);

// A reference to an element that the holder does not own. It reads as null once the
// element is freed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* element) { Set(element); }  // NOLINT: implicit on purpose, like a pointer
  WeakRef(const WeakRef& other) : element_(other.element_), life_(other.life_) {
    if (life_) life_->Hold();
  }
  WeakRef(WeakRef&& other) noexcept : element_(other.element_), life_(other.life_) {
    other.element_ = nullptr;
    other.life_ = nullptr;
  }
  WeakRef& operator=(const WeakRef& other) {
    if (other.life_) other.life_->Hold();
    Drop();
    element_ = other.element_;
    life_ = other.life_;
    return *this;
  }
  WeakRef& operator=(WeakRef&& other) noexcept {
    if (this != &other) {
      Drop();
      element_ = other.element_;
      life_ = other.life_;
      other.element_ = nullptr;
      other.life_ = nullptr;
    }
    return *this;
  }
  WeakRef& operator=(T* element) {
    ElementLife* previous = life_;
    Set(element);
    if (previous) previous->Release();
    return *this;
  }
  ~WeakRef() { Drop(); }

  // The element as it was given, alive or not: only for comparing identities.
  T* Raw() const { return element_; }
  T* Get() const { return life_ != nullptr && life_->element != nullptr ? element_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  void Set(T* element) {
    element_ = element;
    life_ = LifeOf(element);
    if (life_) life_->Hold();
  }
  void Drop() {
    if (life_) life_->Release();
  }
  T* element_ = nullptr;
  ElementLife* life_ = nullptr;
};

// The entities that hold an owner-tracking element, once per holding. The list is created
// on first use, so the many leaf elements of a plan carry none.
class OwnerList {
 public:
  int Count() const { return owners_ ? static_cast<int>(owners_->size()) : 0; }
  // Null when out of range or when that owner is gone.
  TEntity* At(int index) const {
    if (!owners_ || index < 0 || index >= Count()) return nullptr;
    return (*owners_)[static_cast<size_t>(index)].Get();
  }
  void Append(TEntity* owner);
  void Insert(int index, TEntity* owner);  // index 0 appends, as every other out-of-range index
  void RemoveFirst(TEntity* owner);
  bool Contains(const TEntity* owner) const;
  void Clear() { owners_.reset(); }
  // Asks every owner, last first, to let `element` go (SetElementToRemove), then empties
  // the list.
  void UnlinkFromAll(TElement* element);

 private:
  std::unique_ptr<std::vector<WeakRef<TEntity>>> owners_;
};

class TElement {
 public:
  using Inherited = void;
  static const ClassInfo& StaticClass();
  virtual const ClassInfo& GetClass() const { return StaticClass(); }

  TElement();
  virtual ~TElement();
  TElement(const TElement&) = delete;
  TElement& operator=(const TElement&) = delete;

  // A number unique to this element for the life of the process. Asking for it publishes
  // the element, so that IsLiveElement can tell later whether it still lives.
  uint64_t Serial() const;
  // Whether `element` is a published element that exists now (a freed one answers false).
  static bool IsLive(const TElement* element);
  // Registers the element among the live ones that IsLive and IsLiveElement look up: only
  // elements whose identity is handed out as a number are, so that making and freeing the
  // many other elements costs no registration.
  void Publish() const;

  int32_t GetID() const { return id_; }
  void SetID(int32_t id) { id_ = id; }

  bool IsA(const ClassInfo& cls) const { return GetClass().InheritsFrom(cls); }
  const std::string& ClassName() const { return GetClass().Name(); }

  // Memory size: the instance size plus what the element holds of its own.
  virtual int GetSize();
  // Size of the whole graph below, each element counted once.
  virtual int GetWholeSize();
  virtual int MarkSize(int32_t stamp);

  // Own name, or the class name when there is none.
  virtual std::string GetName() const;
  virtual void SetName(const std::string& name);
  virtual bool HasOwnName() const { return false; }

  virtual TEntity* GetOwner(int index);
  virtual void InsertOwner(int index, TEntity* owner);
  virtual int GetOwnersCount() const { return 0; }
  virtual void AddOwner(TEntity* owner);
  virtual void RemoveOwner(TEntity* owner);
  virtual bool HasOwner(const TEntity* owner) const;
  bool HasNoOwner() const { return GetOwnersCount() == 0; }
  virtual TEntity* FindOwnerByClass(const ClassInfo& cls);
  virtual TEntity* FindOwnerByName(const std::string& name);
  virtual TElement* FindUpByClass(const ClassInfo& cls);
  // True when the element may be freed now: at most one owner, or every owner allows it.
  virtual bool CanBeFreed();

  // Marks every element of the graph below with a fresh walk stamp.
  virtual void MarkAll();
  virtual void MarkTree(int32_t stamp);

  virtual bool IsEmpty() { return true; }
  // A copy named "Obálka: " + name; an entity's copy also receives the children.
  virtual TElement* CreateEnvelope();
  // Calls NotifyChildren on every child of an entity; nothing on an element.
  virtual void NotifyChildren() {}

  // Paths: see element_paths.cpp. Errors are raised as KasorError.
  virtual std::string GetValueByPath(const std::string& path);
  virtual std::vector<std::string> GetValuesByPath(const std::string& path);
  virtual TElement* GetElementByPath(const std::string& path);

  // Published properties read and written by name as text.
  virtual bool HasProperty(const std::string& name);
  virtual std::string GetPropertyText(const std::string& name);
  virtual void SetPropertyText(const std::string& name, const std::string& text);
  virtual int GetPropertyInt(const std::string& name);
  virtual void SetPropertyInt(const std::string& name, int value);
  virtual bool GetPropertyBool(const std::string& name);
  virtual void SetPropertyBool(const std::string& name, bool value);

  // Framework messages (kasor_message.h). HandleMessage does nothing on plain elements;
  // tools and envelopes override it.
  virtual void HandleMessage(TKasorMessage& message, bool& handled);
  // Offers the message to every owner in order until one handles it; ends handled.
  virtual void PassToOwners(TKasorMessage& message, bool& handled);
  // Delivers a new message from this element at once, as a posted one would be delivered.
  virtual void Send(int code, TElement* receiver, TElement* data);
  // Queues a new message from this element; it is delivered after the current command.
  virtual void Post(int code, TElement* receiver, TElement* data);
  virtual void SendToOwners(int code, TElement* data);
  virtual void PostToOwners(int code, TElement* data);

 protected:
  OwnerList& Owners() { return owners_storage_; }
  const OwnerList& Owners() const { return owners_storage_; }

 private:
  friend ElementLife* LifeOf(TElement* element);

  int32_t id_ = -1;
  mutable bool published_ = false;
  uint64_t serial_;
  ElementLife* life_ = nullptr;
  // Used only by the owner-tracking classes; kept here so both of their families share it.
  OwnerList owners_storage_;
};

// The element as a T when its class is T or derives from it, else null. The class
// information answers this by following its parents, without the type-name comparisons of a
// dynamic_cast; it mirrors the C++ classes, since each class information is built with the
// class's own base as its parent.
template <class T>
T* ElementCast(TElement* element) {
  return element != nullptr && element->IsA(T::StaticClass()) ? static_cast<T*>(element) : nullptr;
}

// Gives an element class a name of its own; without one it answers its class name. Shared by
// the named elements and the named entities.
template <class Base>
class WithOwnName : public Base {
 public:
  WithOwnName() = default;
  explicit WithOwnName(std::string name) : name_(std::move(name)) {}

  std::string GetName() const override { return name_.empty() ? this->ClassName() : name_; }
  void SetName(const std::string& name) override { name_ = name; }
  bool HasOwnName() const override { return !name_.empty(); }

 protected:
  const std::string& OwnName() const { return name_; }
  void ClearOwnName() { name_.clear(); }

 private:
  std::string name_;
};

// Gives an element class the list of entities that hold it. Shared by the owner-tracking
// elements and entities.
template <class Base>
class TrackingOwners : public Base {
 public:
  using Base::Base;

  TEntity* GetOwner(int index) override { return this->Owners().At(index); }
  void InsertOwner(int index, TEntity* owner) override { this->Owners().Insert(index, owner); }
  int GetOwnersCount() const override { return this->Owners().Count(); }
  void AddOwner(TEntity* owner) override { this->Owners().Append(owner); }
  void RemoveOwner(TEntity* owner) override { this->Owners().RemoveFirst(owner); }
  bool HasOwner(const TEntity* owner) const override { return this->Owners().Contains(owner); }
};

class TNameElement : public WithOwnName<TElement> {
  LHX_ELEMENT_CLASS(TNameElement, TElement)

 public:
  using WithOwnName::WithOwnName;

  int GetSize() override;
};

// An element that knows the entities holding it. Freed directly, it first unlinks itself
// from every owner, so no entity keeps a reference to it.
class TOwnerElement : public TrackingOwners<TNameElement> {
  LHX_ELEMENT_CLASS(TOwnerElement, TNameElement)

 public:
  using TrackingOwners::TrackingOwners;
  ~TOwnerElement() override;
};

// Takes a fresh walk stamp: a negative number that differs from the previous one.
int32_t NewWalkStamp();

}  // namespace lhx
