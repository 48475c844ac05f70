/*
 * Describes the system register and its class and property models as published classes. The
 * register finds or creates its IMAGES, CURSORS and CLASS MODELS children by name each time a
 * getter runs, so the first read of one of these properties adds the child. A class model instead
 * remembers its PROPERTY MODELS and SHELL children through weak references, and creates a new
 * child only when its reference is empty. The class models list takes class models as its items
 * and exposes the actual one.
 */
#include "framework/system_register.h"

namespace lhx {

const ClassInfo& TSystemRegister::StaticClass() {
  // The three children are published with getters only, so they have no writer and cannot be set
  // from text.
  static const ClassInfo info =
      ClassBuilder<TSystemRegister>("TSystemRegister")
          .Object<TStringListElement>("Images", &TSystemRegister::GetImages)
          .NotStored()
          .Object<TStringListElement>("Cursors", &TSystemRegister::GetCursors)
          .NotStored()
          .Object<TRegisterClassModels>("ClassModels", &TSystemRegister::GetClassModels)
          .NotStored()
          .Build();
  return info;
}

namespace {

template <class T>
T* ObtainChild(TEntity& entity, const std::string& name) {
  // A child with the right name but of another class is not reused; a new child of class T is
  // added under the same name.
  if (auto* found = dynamic_cast<T*>(entity.FindElementByName(name))) return found;
  // The new child is handed to the entity through SetNextElement, and later calls find it by name.
  auto* created = new T();
  created->SetName(name);
  entity.SetNextElement(created);
  return created;
}

}  // namespace

TStringListElement* TSystemRegister::GetImages() {
  return ObtainChild<TStringListElement>(*this, "IMAGES");
}

TStringListElement* TSystemRegister::GetCursors() {
  return ObtainChild<TStringListElement>(*this, "CURSORS");
}

TRegisterClassModels* TSystemRegister::GetClassModels() {
  return ObtainChild<TRegisterClassModels>(*this, "CLASS MODELS");
}

// ---- TRegisterClassModel ----

const ClassInfo& TRegisterClassModel::StaticClass() {
  using M = TRegisterClassModel;
  // Each plain field is read and written through a pair of lambdas; integer writes narrow the
  // 64-bit value to int.
  static const ClassInfo info =
      ClassBuilder<M>("TRegisterClassModel")
          .String(
              "Alias", [](M& m) { return m.alias; },
              [](M& m, const std::string& v) { m.alias = v; })
          .String(
              "Editor", [](M& m) { return m.editor; },
              [](M& m, const std::string& v) { m.editor = v; })
          .String(
              "Interpret", [](M& m) { return m.interpret; },
              [](M& m, const std::string& v) { m.interpret = v; })
          .String(
              "SubClass", [](M& m) { return m.sub_class; },
              [](M& m, const std::string& v) { m.sub_class = v; })
          .Integer(
              "ImageIndex", [](M& m) { return m.image_index; },
              [](M& m, int64_t v) { m.image_index = static_cast<int>(v); })
          .Integer(
              "ImageSelectedIndex", [](M& m) { return m.image_selected_index; },
              [](M& m, int64_t v) { m.image_selected_index = static_cast<int>(v); })
          .Object<TOwnerEntity>("PropertyModels", &M::GetPropertyModels)
          .NotStored()
          .Object<TOwnerEntity>("Shell", &M::GetShell)
          .NotStored()
          .Build();
  return info;
}

namespace {

TOwnerEntity* ChildCreatedOnFirstUse(TEntity& owner, WeakRef<TOwnerEntity>& slot,
                                     const char* name) {
  // While the weak reference still points to a live child, that child is returned; once it is
  // gone, a fresh one is created.
  if (TOwnerEntity* child = slot.Get()) return child;
  auto* child = new TOwnerEntity(name);
  // The owner takes the new child before the slot records it, so the slot refers to an element
  // held by the owner.
  owner.SetNextElement(child);
  slot = child;
  return child;
}

}  // namespace

TOwnerEntity* TRegisterClassModel::GetPropertyModels() {
  return ChildCreatedOnFirstUse(*this, property_models_, "PROPERTY MODELS");
}

TOwnerEntity* TRegisterClassModel::GetShell() {
  return ChildCreatedOnFirstUse(*this, shell_, "SHELL");
}

// ---- TRegisterClassModels ----

const ClassInfo& TRegisterClassModels::StaticClass() {
  static const ClassInfo info = ClassBuilder<TRegisterClassModels>("TRegisterClassModels")
                                    .Object<TRegisterClassModel>("ActualClassModel", &TRegisterClassModels::GetActualClassModel)
                                    .NotStored()
                                    .Build();
  return info;
}

TRegisterClassModels::TRegisterClassModels() {
  // Each class models list declares TRegisterClassModel as its item class from construction.
  SetItemClass(TRegisterClassModel::StaticClass());
}

TRegisterClassModel* TRegisterClassModels::GetActualClassModel() const {
  // Null when there is no actual item or when that item is not a TRegisterClassModel.
  return dynamic_cast<TRegisterClassModel*>(GetActualItem());
}

// ---- TRegisterPropertyModel ----

const ClassInfo& TRegisterPropertyModel::StaticClass() {
  using M = TRegisterPropertyModel;
  static const ClassInfo info =
      ClassBuilder<M>("TRegisterPropertyModel")
          .String(
              "Alias", [](M& m) { return m.alias; },
              [](M& m, const std::string& v) { m.alias = v; })
          .Integer(
              "ImageIndex", [](M& m) { return m.image_index; },
              [](M& m, int64_t v) { m.image_index = static_cast<int>(v); })
          .String(
              "Editor", [](M& m) { return m.editor; },
              [](M& m, const std::string& v) { m.editor = v; })
          .Build();
  return info;
}

}  // namespace lhx
