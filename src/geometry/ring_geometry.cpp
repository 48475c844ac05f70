/*
 * Computes area, length, point containment and nearness over plain point vectors, with no
 * reference to map objects.
 */
#include "geometry/ring_geometry.h"

#include <algorithm>
#include <cmath>

namespace lhx::geometry {

double SignedArea(const std::vector<Point>& ring) {
  const size_t n = ring.size();
  // A single point gives 0 as well, since its closing edge has no width.
  if (n == 0) return 0;
  double sum = 0;
  for (size_t i = 1; i < n; ++i) {
    // Each edge adds its x-extent times its mean height, a signed trapezoid. For example, for
    // (0,0), (1,0), (1,1), (0,1) the only non-zero edge is the third: (0-1)*(1+1)/2 = -1.
    sum += (ring[i].x - ring[i - 1].x) * (ring[i].y + ring[i - 1].y) / 2;
  }
  // The closing edge from the last vertex back to the first.
  sum += (ring[0].x - ring[n - 1].x) * (ring[0].y + ring[n - 1].y) / 2;
  return sum;
}

double PolylineLength(const std::vector<Point>& vertices) {
  double sum = 0;
  for (size_t i = 1; i < vertices.size(); ++i) {
    sum += std::hypot(vertices[i].x - vertices[i - 1].x, vertices[i].y - vertices[i - 1].y);
  }
  return sum;
}

bool RingContains(const std::vector<Point>& ring, double x, double y) {
  const size_t n = ring.size();
  if (n < 3) return false;
  bool inside = false;
  // j trails i, so the first pair checked is the closing edge (vertex 0 and vertex n-1).
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = ring[i];
    const Point& b = ring[j];
    // Half-open in y: a vertex on the ray counts once for an edge pair that crosses it and
    // twice (or never) for one that turns back.
    if ((a.y > y) != (b.y > y)) {
      // The condition above guarantees a.y != b.y, so this division is never by zero.
      const double cross_x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (cross_x > x) inside = !inside;
    }
  }
  return inside;
}

bool PolylineNear(const std::vector<Point>& vertices, double x, double y, double distance) {
  constexpr double kAxis = 1E-9;
  constexpr double kTolerance = 1E-4;
  for (size_t i = 1; i < vertices.size(); ++i) {
    const Point& a = vertices[i - 1];
    const Point& b = vertices[i];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    Point foot;
    // Nearly vertical or horizontal segments take the foot straight across. This also keeps a
    // zero-length segment away from the division below.
    if (std::fabs(dx) < kAxis) {
      foot = {a.x, y};
    } else if (std::fabs(dy) < kAxis) {
      foot = {x, a.y};
    } else {
      // t is the projection of the point onto the segment's direction; 0 is at a and 1 is at b.
      const double t = ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy);
      foot = {a.x + t * dx, a.y + t * dy};
    }
    // The tolerance lets a foot at an endpoint pass despite rounding. A point beyond the ends is
    // not measured to the endpoint, so it does not count.
    const bool within =
        foot.x >= std::min(a.x, b.x) - kTolerance && foot.x <= std::max(a.x, b.x) + kTolerance &&
        foot.y >= std::min(a.y, b.y) - kTolerance && foot.y <= std::max(a.y, b.y) + kTolerance;
    if (within && std::hypot(x - foot.x, y - foot.y) < distance) return true;
  }
  return false;
}

}  // namespace lhx::geometry
