/*
 * Gives a space entity a separate properties container held as a field. Such a container may have
 * several holders, and its owner count decides when it is deleted. Property reads and writes first
 * try the entity's own reflected properties and then fall through to the container. Classes whose
 * CreatesContainerOnWrite is true create a dynamic container when an unknown name is written. The
 * same classes take add-child messages by appending the message's data.
 */
#include "geometry/space_entity.h"

#include "framework/kasor_message.h"
#include "framework/list_elements.h"
#include "framework/properties.h"

namespace lhx {

namespace {

bool TracksOwners(const TElement* element) {
  // Only these elements keep owner counts; ReleaseOwnedField deletes any other element outright.
  return element->IsA(TOwnerElement::StaticClass()) || element->IsA(TOwnerEntity::StaticClass());
}

}  // namespace

void ReleaseOwnedField(TEntity* holder, TElement* element) {
  if (element == nullptr) return;
  // A counted element is deleted only when its last owner is removed.
  if (TracksOwners(element)) {
    element->RemoveOwner(holder);
    if (element->GetOwnersCount() > 0) return;
  }
  delete element;
}

void AdoptOwnedField(TEntity* holder, TElement* element) {
  if (element != nullptr && TracksOwners(element)) element->AddOwner(holder);
}

const ClassInfo& TSpaceEntityProps::StaticClass() {
  using R = TSpaceEntityProps;
  static const ClassInfo info = ClassBuilder<R>("TSpaceEntityProps")
                                    .Integer("OrigNo", &R::GetOrigNo, &R::SetOrigNo)
                                    .String("BlockName", &R::GetBlockName, &R::SetBlockName)
                                    .Build();
  return info;
}

const ClassInfo& TSpaceEntity::StaticClass() {
  using R = TSpaceEntity;
  static const ClassInfo info =
      ClassBuilder<R>("TSpaceEntity")
          .Object<TElement>("Properties", &R::GetProperties, &R::SetProperties)
          .Integer("SpaceID", &R::GetSpaceID, &R::SetSpaceID)
          .NotStored()
          .Integer("Group", &R::GetGroup)
          .NotStored()
          .Boolean("IsDone", &R::GetIsDone, &R::SetIsDone)
          .NotStored()
          .Float("Angle", &R::GetAngle, &R::SetAngle)
          .Build();
  return info;
}

TSpaceEntity::~TSpaceEntity() {
  // The field is cleared before the release, so the entity never holds a pointer to an element
  // that has been deleted.
  TElement* container = properties_.Get();
  properties_ = nullptr;
  ReleaseOwnedField(this, container);
}

void TSpaceEntity::SetProperties(TElement* container) {
  TElement* old = properties_.Get();
  // Returning early matters: adopting and then releasing the same element would delete one that
  // keeps no owner count.
  if (old == container) return;
  // A container that holds this object (directly or as its own field) cannot be owned by it.
  if (container == this) return;
  properties_ = container;
  AdoptOwnedField(this, container);
  ReleaseOwnedField(this, old);
  // Props containers get a link back to this entity.
  if (container != nullptr && container->IsA(TSpaceEntityProps::StaticClass())) {
    static_cast<TSpaceEntityProps*>(container)->SetOwnerObject(this);
  }
}

int TSpaceEntity::GetSpaceID() {
  TElement* container = properties_.Get();
  // -1 means there is no container. A props container answers with OrigNo; any other container is
  // asked for SPACEID.
  if (container == nullptr) return -1;
  if (container->IsA(TSpaceEntityProps::StaticClass())) {
    return static_cast<TSpaceEntityProps*>(container)->GetOrigNo();
  }
  return container->GetPropertyInt("SPACEID");
}

void TSpaceEntity::SetSpaceID(int id) {
  if (TElement* container = properties_.Get()) container->SetPropertyInt("SPACEID", id);
}

int TSpaceEntity::GetGroup() {
  TElement* container = properties_.Get();
  return container == nullptr ? -1 : container->GetPropertyInt("GROUP");
}

bool TSpaceEntity::HasProperty(const std::string& name) {
  // The entity's own properties are checked before the container's.
  if (TRectEntity::HasProperty(name)) return true;
  TElement* container = properties_.Get();
  return container != nullptr && container->HasProperty(name);
}

std::string TSpaceEntity::GetPropertyText(const std::string& name) {
  // An empty value from the entity's own properties counts as not found, so the container's value
  // is returned instead.
  std::string text = TRectEntity::GetPropertyText(name);
  if (!text.empty()) return text;
  TElement* container = properties_.Get();
  return container == nullptr ? text : container->GetPropertyText(name);
}

void TSpaceEntity::SetPropertyText(const std::string& name, const std::string& text) {
  // Names the entity defines itself are always written there and never reach the container.
  if (PropertyIndex(*this, name) >= 0) {
    TRectEntity::SetPropertyText(name, text);
    return;
  }
  TElement* container = properties_.Get();
  if (container == nullptr && CreatesContainerOnWrite()) {
    // SetProperties takes the new container, and from then on its owner count governs when it is
    // deleted.
    container = new TDynamicProperties();
    SetProperties(container);
  }
  if (container != nullptr) container->SetPropertyText(name, text);
}

void TSpaceEntity::HandleMessage(TKasorMessage& message, bool& handled) {
  if (CreatesContainerOnWrite() && message.GetMessage() == kAddChildMessage) {
    // Null data, or a message adding the entity to itself, falls through to the base handling.
    if (TElement* data = message.GetData(); data != nullptr && data != this) {
      SetNextElement(data);
      handled = true;
      return;
    }
  }
  TRectEntity::HandleMessage(message, handled);
}

const ClassInfo& TSpaceEntityString::StaticClass() {
  // No properties of its own; only the class name is registered.
  static const ClassInfo info = ClassBuilder<TSpaceEntityString>("TSpaceEntityString").Build();
  return info;
}

const ClassInfo& TPointElement::StaticClass() {
  static const ClassInfo info = ClassBuilder<TPointElement>("TPointElement").Build();
  return info;
}

const ClassInfo& TTextElement::StaticClass() {
  static const ClassInfo info = ClassBuilder<TTextElement>("TTextElement")
                                    .String("Text", &TTextElement::GetText, &TTextElement::SetText)
                                    .Build();
  return info;
}

const ClassInfo& TPointString::StaticClass() {
  static const ClassInfo info = ClassBuilder<TPointString>("TPointString").Build();
  return info;
}

const ClassInfo& TTextString::StaticClass() {
  static const ClassInfo info = ClassBuilder<TTextString>("TTextString").Build();
  return info;
}

}  // namespace lhx
