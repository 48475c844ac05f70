// The projection of the map window: map coordinates (east to the right, north up, as the
// readers leave them) to the pixels of a viewport, fitting a rectangle, zooming around a
// pixel and panning.
#pragma once

namespace lhx::forest_map {

struct ScreenPoint {
  double x = 0, y = 0;
};
struct MapPoint {
  double x = 0, y = 0;
};

class MapViewTransform {
 public:
  // Keeps the map point at the viewport's centre and the scale.
  void SetViewport(double width, double height);
  double Width() const { return width_; }
  double Height() const { return height_; }

  // Centres the rectangle and scales it to fill the viewport less `margin` pixels on every
  // side; an empty rectangle keeps the scale.
  void Fit(double min_x, double min_y, double max_x, double max_y, double margin = 10);

  ScreenPoint ToScreen(double x, double y) const;
  MapPoint ToMap(double sx, double sy) const;
  // Multiplies the scale by `factor`, keeping the map point under the pixel in place.
  void ZoomAt(double sx, double sy, double factor);
  // Moves the map by the pixels dragged.
  void PanBy(double dx, double dy);
  // Pixels per map unit (metre).
  double Scale() const { return scale_; }

 private:
  double width_ = 1, height_ = 1;
  double centre_x_ = 0, centre_y_ = 0;
  double scale_ = 1;
};

}  // namespace lhx::forest_map
