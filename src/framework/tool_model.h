// Tool models: descriptions, built by scripts through published properties, of elements
// and tools to be created: the class name, property values ("PROPERTIES"), sub-elements
// ("ELEMENTS"), images ("IMAGES") and, for tools, sub-tools ("TOOLS").
#pragma once

#include <string>

#include "framework/entity.h"
#include "framework/list_elements.h"

namespace lhx {

// One property value of a model; its name is the property name.
class TPropertyModel : public TOwnerElement {
  LHX_ELEMENT_CLASS(TPropertyModel, TOwnerElement)

 public:
  using TOwnerElement::TOwnerElement;
  const std::string& GetValue() const { return value_; }
  void SetValue(const std::string& value) { value_ = value; }
  const std::string& GetAlias() const { return alias_; }
  void SetAlias(const std::string& alias) { alias_ = alias; }

 private:
  std::string value_;
  std::string alias_;
};

class TElementModel : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TElementModel, TOwnerEntity)

 public:
  using TOwnerEntity::TOwnerEntity;

  std::string element_class_name;
  std::string attach_to_property_name;
  std::string alias;
  std::string comment;
  int image_index = 0;

  // The child lists, found by name and created on first use.
  TEntity* GetModelProperties();    // "PROPERTIES" of TPropertyModel
  TEntity* GetModelElements();      // "ELEMENTS" of TElementModel
  TStringListElement* GetImages();  // "IMAGES"
  // Whether a list is missing or empty; never creates it.
  bool GetNoModelProperties();
  bool GetNoModelElements();
  bool GetNoImages();
  void SetNewPropertyName(const std::string& name);
  void SetNewElementName(const std::string& name);
  void SetNewImage(const std::string& image);
  TPropertyModel* GetLastPropertyModel();

 protected:
  // The child list of that name, or null; `create` makes a TOwnerEntity when missing.
  TEntity* ListNamed(const std::string& name, bool create);
};

class TToolModel : public TElementModel {
  LHX_ELEMENT_CLASS(TToolModel, TElementModel)

 public:
  using TElementModel::TElementModel;

  bool dynamic_tool = false;

  TEntity* GetModelTools();  // "TOOLS" of TToolModel
  bool GetNoModelTools();
  void SetNewToolName(const std::string& name);
  TToolModel* GetLastToolModel();
};

}  // namespace lhx
