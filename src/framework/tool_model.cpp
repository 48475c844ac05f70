/*
 * Publishes the properties through which scripts build tool models, and keeps each model's child
 * lists under fixed names. A script assigns a name to NewPropertyName, NewElementName, NewImage or
 * NewToolName. That setter creates the matching list on first use and appends one new child, and
 * the script then reaches the child through LastPropertyModel or LastToolModel to fill in its own
 * properties. The list getters create missing lists, while the No... queries and the Last...
 * getters only look lists up. Because TToolModel extends TElementModel, each sub-tool model can
 * carry its own properties, elements, images and tools.
 */
#include "framework/tool_model.h"

namespace lhx {

const ClassInfo& TPropertyModel::StaticClass() {
  // Built once, on the first call; Value and Alias are the only properties a property model
  // publishes.
  static const ClassInfo info =
      ClassBuilder<TPropertyModel>("TPropertyModel")
          .String("Value", &TPropertyModel::GetValue, &TPropertyModel::SetValue)
          .String("Alias", &TPropertyModel::GetAlias, &TPropertyModel::SetAlias)
          .Build();
  return info;
}

const ClassInfo& TElementModel::StaticClass() {
  using M = TElementModel;
  // The list objects and the No... and LastPropertyModel queries are each flagged NotStored. The
  // three New... properties pass nullptr as getter, so scripts can only assign them, and each
  // assignment appends one child.
  static const ClassInfo info =
      ClassBuilder<M>("TElementModel")
          .String(
              "ElementClassName", [](M& m) { return m.element_class_name; },
              [](M& m, const std::string& v) { m.element_class_name = v; })
          .String(
              "AttachToPropertyName", [](M& m) { return m.attach_to_property_name; },
              [](M& m, const std::string& v) { m.attach_to_property_name = v; })
          .String(
              "Alias", [](M& m) { return m.alias; },
              [](M& m, const std::string& v) { m.alias = v; })
          .String(
              "Comment", [](M& m) { return m.comment; },
              [](M& m, const std::string& v) { m.comment = v; })
          .Integer(
              "ImageIndex", [](M& m) { return m.image_index; },
              [](M& m, int64_t v) { m.image_index = static_cast<int>(v); })
          .Object<TEntity>("ModelProperties", &M::GetModelProperties)
          .NotStored()
          .Object<TEntity>("ModelElements", &M::GetModelElements)
          .NotStored()
          .Object<TStringListElement>("Images", &M::GetImages)
          .NotStored()
          .Boolean("NoModelProperties", &M::GetNoModelProperties)
          .NotStored()
          .Boolean("NoModelElements", &M::GetNoModelElements)
          .NotStored()
          .Boolean("NoImages", &M::GetNoImages)
          .NotStored()
          .String("NewPropertyName", nullptr, &M::SetNewPropertyName)
          .String("NewElementName", nullptr, &M::SetNewElementName)
          .String("NewImage", nullptr, &M::SetNewImage)
          .Object<TPropertyModel>("LastPropertyModel", &M::GetLastPropertyModel)
          .NotStored()
          .Build();
  return info;
}

// Looks the child up by name first, so repeated calls return the same list. An element of that
// name that is not a TEntity casts to null, and with create set a second child of the same name is
// then added.
TEntity* TElementModel::ListNamed(const std::string& name, bool create) {
  if (auto* found = dynamic_cast<TEntity*>(FindElementByName(name))) return found;
  if (!create) return nullptr;
  auto* list = new TOwnerEntity(name);
  // SetNextElement appends the new list as a child of this model.
  SetNextElement(list);
  return list;
}

// Creates PROPERTIES on first read, so reading ModelProperties of a fresh model adds the list;
// GetNoModelProperties does not.
TEntity* TElementModel::GetModelProperties() {
  return ListNamed("PROPERTIES", true);
}
TEntity* TElementModel::GetModelElements() {
  return ListNamed("ELEMENTS", true);
}

// Kept apart from ListNamed because the list must be a TStringListElement. A same-named child of
// another class is not matched, and a new IMAGES list is appended instead.
TStringListElement* TElementModel::GetImages() {
  if (auto* found = dynamic_cast<TStringListElement*>(FindElementByName("IMAGES"))) {
    return found;
  }
  auto* images = new TStringListElement();
  images->SetName("IMAGES");
  SetNextElement(images);
  return images;
}

namespace {
// A missing list counts as empty, so the No... queries give true both before a list exists and
// while it exists empty.
bool MissingOrEmpty(TEntity* list) {
  return list == nullptr || list->IsEmpty();
}

template <class T>
T* LastOf(TEntity* list) {
  // Checked first, so back() is never reached on a list that IsEmpty reports empty.
  if (MissingOrEmpty(list)) return nullptr;
  // Only the last child is looked at. When it is of another class, the cast returns null even if
  // earlier children match.
  return dynamic_cast<T*>(list->Elements().back());
}
}  // namespace

bool TElementModel::GetNoModelProperties() {
  return MissingOrEmpty(ListNamed("PROPERTIES", false));
}
bool TElementModel::GetNoModelElements() {
  return MissingOrEmpty(ListNamed("ELEMENTS", false));
}
bool TElementModel::GetNoImages() {
  return MissingOrEmpty(dynamic_cast<TEntity*>(FindElementByName("IMAGES")));
}

// Each call appends a new TPropertyModel, even for a name already present. Assigning "Width" twice
// leaves two children named Width, and LastPropertyModel returns the second.
void TElementModel::SetNewPropertyName(const std::string& name) {
  GetModelProperties()->SetNextElement(new TPropertyModel(name));
}

void TElementModel::SetNewElementName(const std::string& name) {
  GetModelElements()->SetNextElement(new TElementModel(name));
}

// Images are kept as names in a string list rather than as model children.
void TElementModel::SetNewImage(const std::string& image) {
  GetImages()->SetNextName(image);
}

// Does not create PROPERTIES, so on a fresh model this returns null.
TPropertyModel* TElementModel::GetLastPropertyModel() {
  return LastOf<TPropertyModel>(ListNamed("PROPERTIES", false));
}

// ---- TToolModel ----

const ClassInfo& TToolModel::StaticClass() {
  using M = TToolModel;
  // DynamicTool stores any nonzero value as true. LastToolModel is published as a TElementModel
  // object although the getter returns a TToolModel.
  static const ClassInfo info =
      ClassBuilder<M>("TToolModel")
          .Boolean(
              "DynamicTool", [](M& m) { return m.dynamic_tool; },
              [](M& m, int64_t v) { m.dynamic_tool = v != 0; })
          .Object<TEntity>("ModelTools", &M::GetModelTools)
          .NotStored()
          .Boolean("NoModelTools", &M::GetNoModelTools)
          .NotStored()
          .String("NewToolName", nullptr, &M::SetNewToolName)
          .Object<TElementModel>("LastToolModel", &M::GetLastToolModel)
          .NotStored()
          .Build();
  return info;
}

TEntity* TToolModel::GetModelTools() {
  return ListNamed("TOOLS", true);
}
bool TToolModel::GetNoModelTools() {
  return MissingOrEmpty(ListNamed("TOOLS", false));
}

// Appends a TToolModel rather than a TElementModel, so the new sub-tool can hold its own TOOLS
// list and GetLastToolModel's cast succeeds for it.
void TToolModel::SetNewToolName(const std::string& name) {
  GetModelTools()->SetNextElement(new TToolModel(name));
}

TToolModel* TToolModel::GetLastToolModel() {
  return LastOf<TToolModel>(ListNamed("TOOLS", false));
}

}  // namespace lhx
