// The object model: the entity under which the program keeps its data roots by name (the
// opened plan, "DATA", "SOURCE", "LAYERS", "DATAMODEL"). Roots are added with
// SetNextElement and found with FindElementByName, ignoring case.
#pragma once

#include "framework/entity.h"

namespace lhx {

class TObjectModel : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TObjectModel, TOwnerEntity)

 public:
  using TOwnerEntity::TOwnerEntity;
};

}  // namespace lhx
