// Coordinate systems of the world: the library that holds them and S-JTSK, the national
// system of the map data, whose axes are stored with both signs reversed.
#pragma once

#include <array>
#include <string>

#include "framework/entity.h"

namespace lhx {

// A coordinate system: a kind number, axis names and the transformation of a point from
// the data's form to the system's and back.
class TWCS : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TWCS, TOwnerEntity)

 public:
  virtual int GetKind() const { return 0; }
  virtual std::string AxisName(int /*axis*/) const { return std::string(); }
  // In place, three coordinates.
  virtual void Transform(std::array<double, 3>& /*point*/) const {}
  virtual void InverseTransform(std::array<double, 3>& /*point*/) const {}
};

// S-JTSK: axes "Y", "X" and "Vyska"; both directions negate every coordinate.
class TJTSK : public TWCS {
  LHX_ELEMENT_CLASS(TJTSK, TWCS)

 public:
  static constexpr int kKind = 1;
  int GetKind() const override { return kKind; }
  std::string AxisName(int axis) const override;
  void Transform(std::array<double, 3>& point) const override;
  void InverseTransform(std::array<double, 3>& point) const override { Transform(point); }
};

class TWCSLibrary : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TWCSLibrary, TOwnerEntity)

 public:
  // The first coordinate system of that kind, or null.
  TWCS* FindKind(int kind);
};

}  // namespace lhx
