// Plane geometry of rings and polylines given as vertex lists: the signed area, the length,
// the even-odd point-in-ring test and the near-to-segment test.
#pragma once

#include <vector>

namespace lhx::geometry {

struct Point {
  double x = 0;
  double y = 0;
};

// Sum of (x[i] - x[i-1]) * (y[i] + y[i-1]) / 2 over the ring, closed from the last vertex
// to the first. Its sign follows the orientation: counter-clockwise rings give a negative
// value.
double SignedArea(const std::vector<Point>& ring);
// Sum of the distances between consecutive vertices; the ring is not closed.
double PolylineLength(const std::vector<Point>& vertices);
// Even-odd test of a horizontal ray towards increasing x. A ring of fewer than three
// vertices contains nothing. Where the ray passes a vertex, the ring counts as crossing
// only when it goes on to the other side (each edge is taken half-open in y).
bool RingContains(const std::vector<Point>& ring, double x, double y);
// Whether some segment of the polyline has its perpendicular foot from (x, y) within the
// segment's bounds (tolerance 1E-4) at a distance below `distance`.
bool PolylineNear(const std::vector<Point>& vertices, double x, double y, double distance);

}  // namespace lhx::geometry
