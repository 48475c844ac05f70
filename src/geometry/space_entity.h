// Map objects: rectangle entities with an owned attribute container (points, texts and the
// base of polylines and areas). Property access by name reaches the object's own published
// properties first and then its container.
#pragma once

#include <string>

#include "geometry/rect_entity.h"

namespace lhx {

class TSpaceEntity;

// The attribute container made for one map object by the map import; it knows its object,
// its block and the number the object had in its file.
class TSpaceEntityProps : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TSpaceEntityProps, TOwnerEntity)

 public:
  TSpaceEntity* OwnerObject() const { return owner_object_.Get(); }
  void SetOwnerObject(TSpaceEntity* object) { owner_object_ = object; }
  int GetOrigNo() const { return orig_no_; }
  void SetOrigNo(int number) { orig_no_ = number; }
  const std::string& GetBlockName() const { return block_name_; }
  void SetBlockName(const std::string& name) { block_name_ = name; }

 private:
  WeakRef<TSpaceEntity> owner_object_;
  int orig_no_ = 0;
  std::string block_name_;
};

class TSpaceEntity : public TRectEntity {
  LHX_ELEMENT_CLASS(TSpaceEntity, TRectEntity)

 public:
  ~TSpaceEntity() override;

  TElement* GetProperties() const { return properties_.Get(); }
  // Takes the container; the previous one is released (freed unless someone else holds it).
  void SetProperties(TElement* container);

  int GetSpaceID();
  void SetSpaceID(int id);
  int GetGroup();
  bool GetIsDone() const { return GetID() != -1; }
  void SetIsDone(bool done) { SetID(done ? 0 : -1); }
  double GetAngle() const { return angle_; }
  void SetAngle(double angle) { angle_ = angle; }

  bool HasProperty(const std::string& name) override;
  std::string GetPropertyText(const std::string& name) override;
  void SetPropertyText(const std::string& name, const std::string& text) override;
  // The string-attributed classes take the data element of message 57 as a child.
  void HandleMessage(TKasorMessage& message, bool& handled) override;

 protected:
  // The string-attributed classes make a property bag on the first attribute write.
  virtual bool CreatesContainerOnWrite() const { return false; }

 private:
  WeakRef<TElement> properties_;
  double angle_ = 0;
};

// Releases an element that a field of `holder` owns: an owner-tracking element loses the
// holder as owner and is freed when no owner is left; any other element is freed.
void ReleaseOwnedField(TEntity* holder, TElement* element);
// Makes `holder` an owner of an owner-tracking element kept in one of its fields.
void AdoptOwnedField(TEntity* holder, TElement* element);

class TSpaceEntityString : public TSpaceEntity {
  LHX_ELEMENT_CLASS(TSpaceEntityString, TSpaceEntity)

 protected:
  bool CreatesContainerOnWrite() const override { return true; }
};

// One point: its position is the rectangle entity's position.
class TPointElement : public TSpaceEntity {
  LHX_ELEMENT_CLASS(TPointElement, TSpaceEntity)
};

class TTextElement : public TSpaceEntity {
  LHX_ELEMENT_CLASS(TTextElement, TSpaceEntity)

 public:
  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }

 private:
  std::string text_;
};

// The message code by which the map import hands an element to a string-attributed object.
inline constexpr int kAddChildMessage = 57;

// The string-attributed variants of the map import: they keep every attribute they are
// given in a property bag.
class TPointString : public TPointElement {
  LHX_ELEMENT_CLASS(TPointString, TPointElement)

 protected:
  bool CreatesContainerOnWrite() const override { return true; }
};

class TTextString : public TTextElement {
  LHX_ELEMENT_CLASS(TTextString, TTextElement)

 protected:
  bool CreatesContainerOnWrite() const override { return true; }
};

}  // namespace lhx
