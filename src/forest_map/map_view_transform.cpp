#include "forest_map/map_view_transform.h"

#include <algorithm>

namespace lhx::forest_map {
namespace {

// Keeps a zoom from collapsing the map to a point or blowing a millimetre up to the screen.
constexpr double kMinScale = 1e-6, kMaxScale = 1e3;

}  // namespace

void MapViewTransform::SetViewport(double width, double height) {
  width_ = std::max(width, 1.0);
  height_ = std::max(height, 1.0);
}

void MapViewTransform::Fit(double min_x, double min_y, double max_x, double max_y, double margin) {
  centre_x_ = (min_x + max_x) / 2;
  centre_y_ = (min_y + max_y) / 2;
  const double w = max_x - min_x, h = max_y - min_y;
  if (!(w > 0 || h > 0)) return;
  const double room_x = std::max(width_ - 2 * margin, 1.0);
  const double room_y = std::max(height_ - 2 * margin, 1.0);
  const double sx = w > 0 ? room_x / w : kMaxScale;
  const double sy = h > 0 ? room_y / h : kMaxScale;
  scale_ = std::clamp(std::min(sx, sy), kMinScale, kMaxScale);
}

ScreenPoint MapViewTransform::ToScreen(double x, double y) const {
  return {width_ / 2 + (x - centre_x_) * scale_, height_ / 2 - (y - centre_y_) * scale_};
}

MapPoint MapViewTransform::ToMap(double sx, double sy) const {
  return {centre_x_ + (sx - width_ / 2) / scale_, centre_y_ - (sy - height_ / 2) / scale_};
}

void MapViewTransform::ZoomAt(double sx, double sy, double factor) {
  const MapPoint fixed = ToMap(sx, sy);
  scale_ = std::clamp(scale_ * factor, kMinScale, kMaxScale);
  // The centre moves so that `fixed` is again under (sx, sy).
  centre_x_ = fixed.x - (sx - width_ / 2) / scale_;
  centre_y_ = fixed.y + (sy - height_ / 2) / scale_;
}

void MapViewTransform::PanBy(double dx, double dy) {
  centre_x_ -= dx / scale_;
  centre_y_ += dy / scale_;
}

}  // namespace lhx::forest_map
