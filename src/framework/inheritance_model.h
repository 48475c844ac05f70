// Inheritance models: a tree of models, one per class, in which each model holds (in its
// "ITEMS" child) the models of the classes derived from its own. Models are inserted in
// any order and the tree sorts itself; a lookup answers the most specific model whose class
// a given class derives from. The system register keeps its class models in such a tree.
#pragma once

#include <string>

#include "framework/entity.h"

namespace lhx {

class TModelItems : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TModelItems, TOwnerEntity)
};

class TInheritanceModel : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TInheritanceModel, TOwnerEntity)

 public:
  // The class the model describes; null when none or not registered.
  const ClassInfo* ModelClass() const { return class_; }
  std::string GetElementClassName() const { return class_ ? class_->Name() : std::string(); }
  // Looks the class up in the registry and names the model after it.
  void SetElementClassName(const std::string& name);
  // The "ITEMS" child, created on first use.
  TModelItems* GetItems();
  bool HasItems() const;

  // Puts a new model where it belongs below this one: models of classes derived from the
  // new one move under it, and it goes under the model of a class it derives from.
  void SetNextItem(TInheritanceModel* item);
  // The most specific model below (or this one) for the class; null when none.
  TInheritanceModel* Find(const ClassInfo& cls);

 private:
  const ClassInfo* class_ = nullptr;
  WeakRef<TModelItems> items_;
};

// The root of an inheritance tree, with operations by class name and an error number:
// 0 none, 1 no model for the class, 2 class name not registered, 3 no actual item.
class TInheritanceModelEntity : public TInheritanceModel {
  LHX_ELEMENT_CLASS(TInheritanceModelEntity, TInheritanceModel)

 public:
  static constexpr int kNoError = 0;
  static constexpr int kNoModel = 1;
  static constexpr int kNotRegistered = 2;
  static constexpr int kNoActualItem = 3;

  TInheritanceModelEntity();

  std::string GetItemClassName() const { return item_class_->Name(); }
  // A name that is not a registered subclass of TInheritanceModel falls back to it.
  void SetItemClassName(const std::string& name);
  TInheritanceModel* GetActualItem() const { return actual_.Get(); }
  void SetActualItem(TInheritanceModel* item) { actual_ = item; }

  void SetNewClassName(const std::string& name);
  void SetFindClassName(const std::string& name);
  std::string GetActualClassName();
  void SetActualClassName(const std::string& name);
  void SetDeleteActualItem(bool);
  void DeleteActualItem();
  bool GetIsError() const { return error_ != kNoError; }
  int GetError() const { return error_; }

 protected:
  void SetItemClass(const ClassInfo& cls) { item_class_ = &cls; }

 private:
  const ClassInfo* item_class_;
  WeakRef<TInheritanceModel> actual_;
  int error_ = kNoError;
};

}  // namespace lhx
