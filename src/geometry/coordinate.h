// Coordinates of the map: a coordinate system number and two or three values. The base
// class carries only the system number; the 2D and 3D classes store their values.
#pragma once

#include <cstdint>

#include "framework/element.h"

namespace lhx {

class TCoordinate : public TElement {
  LHX_ELEMENT_CLASS(TCoordinate, TElement)

 public:
  int GetCS() const { return cs_; }
  void SetCS(int cs) { cs_ = static_cast<uint8_t>(cs); }

  // The base class has no values: it reads -1 and ignores writes.
  virtual double GetX() const { return -1; }
  virtual double GetY() const { return -1; }
  virtual double GetZ() const { return -1; }
  virtual void SetX(double) {}
  virtual void SetY(double) {}
  virtual void SetZ(double) {}
  virtual bool StoresXY() const { return false; }
  virtual bool StoresZ() const { return false; }

  // A copy of the same class with the same values; its name is that of CreateEnvelope.
  TElement* CreateEnvelope() override;
  // A new coordinate of the same class with the same values and system number.
  TCoordinate* CreateCopy() const;

 private:
  uint8_t cs_ = 0;
};

class T2DCoordinate : public TCoordinate {
  LHX_ELEMENT_CLASS(T2DCoordinate, TCoordinate)

 public:
  T2DCoordinate() = default;
  T2DCoordinate(double x, double y) : x_(x), y_(y) {}

  double GetX() const override { return x_; }
  double GetY() const override { return y_; }
  void SetX(double x) override { x_ = x; }
  void SetY(double y) override { y_ = y; }
  bool StoresXY() const override { return true; }

 private:
  double x_ = 0;
  double y_ = 0;
};

class T3DCoordinate : public T2DCoordinate {
  LHX_ELEMENT_CLASS(T3DCoordinate, T2DCoordinate)

 public:
  T3DCoordinate() = default;
  T3DCoordinate(double x, double y, double z) : T2DCoordinate(x, y), z_(z) {}

  double GetZ() const override { return z_; }
  void SetZ(double z) override { z_ = z; }
  bool StoresZ() const override { return true; }

 private:
  double z_ = 0;
};

}  // namespace lhx
