/*
 * Class information and copying for coordinates. The system number is always a property, X and Y
 * are stored only where StoresXY answers true, and Z only where StoresZ does, so a base coordinate
 * stores its system number alone.
 */
#include "geometry/coordinate.h"

namespace lhx {

const ClassInfo& TCoordinate::StaticClass() {
  static const ClassInfo info = ClassBuilder<TCoordinate>("TCoordinate")
                                    .Integer("CS", &TCoordinate::GetCS, &TCoordinate::SetCS)
                                    .Float("X", &TCoordinate::GetX, &TCoordinate::SetX)
                                    .StoredIf(&TCoordinate::StoresXY)
                                    .Float("Y", &TCoordinate::GetY, &TCoordinate::SetY)
                                    .StoredIf(&TCoordinate::StoresXY)
                                    .Float("Z", &TCoordinate::GetZ, &TCoordinate::SetZ)
                                    .StoredIf(&TCoordinate::StoresZ)
                                    .Build();
  return info;
}

const ClassInfo& T2DCoordinate::StaticClass() {
  static const ClassInfo info = ClassBuilder<T2DCoordinate>("T2DCoordinate").Build();
  return info;
}

const ClassInfo& T3DCoordinate::StaticClass() {
  static const ClassInfo info = ClassBuilder<T3DCoordinate>("T3DCoordinate").Build();
  return info;
}

TCoordinate* TCoordinate::CreateCopy() const {
  // Created from the dynamic class, so a T3DCoordinate copies to a T3DCoordinate; on a base copy
  // the value setters do nothing.
  auto* copy = static_cast<TCoordinate*>(GetClass().Create());
  if (copy == nullptr) return nullptr;
  // The system number is kept in one byte, so 300 would read back as 44.
  copy->SetCS(GetCS());
  copy->SetX(GetX());
  copy->SetY(GetY());
  copy->SetZ(GetZ());
  return copy;
}

TElement* TCoordinate::CreateEnvelope() {
  return CreateCopy();
}

}  // namespace lhx
