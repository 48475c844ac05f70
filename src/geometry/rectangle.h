// An axis-parallel rectangle given by its minimum and maximum corner. A new rectangle is
// empty (minimum 1E30, maximum -1E30) and becomes valid when extended by a point.
#pragma once

#include "framework/element.h"
#include "geometry/coordinate.h"

namespace lhx {

class TRectangle : public TElement {
  LHX_ELEMENT_CLASS(TRectangle, TElement)

 public:
  static constexpr double kEmpty = 1E30;

  double GetMinX() const { return min_.GetX(); }
  double GetMinY() const { return min_.GetY(); }
  double GetMaxX() const { return max_.GetX(); }
  double GetMaxY() const { return max_.GetY(); }
  void SetMinX(double v) { min_.SetX(v); }
  void SetMinY(double v) { min_.SetY(v); }
  void SetMaxX(double v) { max_.SetX(v); }
  void SetMaxY(double v) { max_.SetY(v); }
  double GetWidth() const { return GetMaxX() - GetMinX(); }
  double GetHeight() const { return GetMaxY() - GetMinY(); }
  T2DCoordinate& Min() { return min_; }
  T2DCoordinate& Max() { return max_; }

  // MinX <= MaxX, MinY <= MaxY and every value below 1E30 in absolute value.
  bool IsValid() const;
  void Reset();
  void ExtendByPoint(double x, double y);
  // Extends by both corners of the other rectangle when that one is valid.
  void ExtendByRect(const TRectangle& other);
  void MoveBy(double dx, double dy);
  bool ContainsPoint(double x, double y) const;

 private:
  T2DCoordinate min_{kEmpty, kEmpty};
  T2DCoordinate max_{-kEmpty, -kEmpty};
};

}  // namespace lhx
