/*
 * Implements validity, reset, growth, moving and the point test on the rectangle's two corner
 * coordinates. Because an empty rectangle has its corners inverted at ±1E30, taking the min and
 * max turns the first point into a degenerate rectangle with no special case.
 */
#include "geometry/rectangle.h"

#include <algorithm>
#include <cmath>

namespace lhx {

const ClassInfo& TRectangle::StaticClass() {
  static const ClassInfo info = ClassBuilder<TRectangle>("TRectangle")
                                    .Float("MinX", &TRectangle::GetMinX, &TRectangle::SetMinX)
                                    .Float("MinY", &TRectangle::GetMinY, &TRectangle::SetMinY)
                                    .Float("MaxX", &TRectangle::GetMaxX, &TRectangle::SetMaxX)
                                    .Float("MaxY", &TRectangle::GetMaxY, &TRectangle::SetMaxY)
                                    .Float("Width", &TRectangle::GetWidth)
                                    .NotStored()
                                    .Float("Height", &TRectangle::GetHeight)
                                    .NotStored()
                                    .Build();
  return info;
}

bool TRectangle::IsValid() const {
  const double a = GetMinX(), b = GetMinY(), c = GetMaxX(), d = GetMaxY();
  // A single vertical or horizontal line, where a min equals its max, still counts as valid.
  return a <= c && b <= d && std::fabs(a) < kEmpty && std::fabs(b) < kEmpty &&
         std::fabs(c) < kEmpty && std::fabs(d) < kEmpty;
}

void TRectangle::Reset() {
  min_.SetX(kEmpty);
  min_.SetY(kEmpty);
  max_.SetX(-kEmpty);
  max_.SetY(-kEmpty);
}

void TRectangle::ExtendByPoint(double x, double y) {
  // For example, extending an empty rectangle by (3, 4) gives min(1E30, 3) = 3 and max(-1E30, 3) =
  // 3, so X spans 3..3 and Y spans 4..4.
  min_.SetX(std::min(GetMinX(), x));
  min_.SetY(std::min(GetMinY(), y));
  max_.SetX(std::max(GetMaxX(), x));
  max_.SetY(std::max(GetMaxY(), y));
}

void TRectangle::ExtendByRect(const TRectangle& other) {
  // Skipping invalid rectangles keeps the ±1E30 sentinels from spreading into this one.
  if (!other.IsValid()) return;
  ExtendByPoint(other.GetMinX(), other.GetMinY());
  ExtendByPoint(other.GetMaxX(), other.GetMaxY());
}

void TRectangle::MoveBy(double dx, double dy) {
  // An empty rectangle stays invalid after a move, because the sentinels only shift slightly.
  SetMinX(GetMinX() + dx);
  SetMaxX(GetMaxX() + dx);
  SetMinY(GetMinY() + dy);
  SetMaxY(GetMaxY() + dy);
}

bool TRectangle::ContainsPoint(double x, double y) const {
  // Edges count as inside. An empty rectangle contains nothing, because its min is greater than
  // its max.
  return x >= GetMinX() && x <= GetMaxX() && y >= GetMinY() && y <= GetMaxY();
}

}  // namespace lhx
