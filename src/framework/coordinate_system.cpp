/*
 * Registers the coordinate-system classes and implements S-JTSK's axis names, its sign-reversing
 * transformation, and the library's lookup by kind.
 */
#include "framework/coordinate_system.h"

namespace lhx {

const ClassInfo& TWCS::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TWCS>("TWCS").Integer("Kind", &TWCS::GetKind).NotStored().Build();
  return info;
}

const ClassInfo& TJTSK::StaticClass() {
  static const ClassInfo info = ClassBuilder<TJTSK>("TJTSK").Build();
  return info;
}

std::string TJTSK::AxisName(int axis) const {
  static const std::array<const char*, 3> kNames = {"Y", "X", "Vyska"};
  // An axis outside 0 to 2 gets an empty name.
  return axis >= 0 && axis < 3 ? kNames[axis] : std::string();
}

void TJTSK::Transform(std::array<double, 3>& point) const {
  // Negating twice gives back the original point, which is why InverseTransform simply calls
  // Transform.
  for (double& c : point) c = -c;
}

const ClassInfo& TWCSLibrary::StaticClass() {
  static const ClassInfo info = ClassBuilder<TWCSLibrary>("TWCSLibrary").Build();
  return info;
}

TWCS* TWCSLibrary::FindKind(int kind) {
  for (TElement* e : Elements()) {
    // Children that are not coordinate systems are skipped.
    auto* wcs = dynamic_cast<TWCS*>(e);
    if (wcs != nullptr && wcs->GetKind() == kind) return wcs;
  }
  return nullptr;
}

}  // namespace lhx
