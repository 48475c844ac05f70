// The map panel "tarvPan": draws the plan's map from the world's DATA/LAYERS (the detail
// areas filled by the stand groups' age classes, land units, the free map objects' lines,
// points and texts) with a legend of the classes; the mouse wheel zooms around the cursor,
// dragging pans, and the unit under the cursor is named in the progress line.
#pragma once

#include <QPoint>
#include <QWidget>
#include <set>

#include "forest_map/age_classes.h"
#include "forest_map/map_view_transform.h"

class QPainter;

namespace lhx {
class TElement;
}

namespace lhx::forest_map {
class TTarvinnPanel;
}

namespace lhx::gui {

class MapView : public QWidget {
  Q_OBJECT

 public:
  explicit MapView(QWidget* parent = nullptr);

  // The core panel whose selection follows the cursor; may be null.
  void SetPanel(forest_map::TTarvinnPanel* panel) { panel_ = panel; }
  // The classes taken from the plan; the areas' own attribute VEK comes first.
  forest_map::AgeClasses& Ages() { return ages_; }
  // After the map was read: collects the legend and fits the whole map into the panel.
  void ShowWholeMap();

  const forest_map::MapViewTransform& Transform() const { return transform_; }
  forest_map::MapViewTransform& Transform() { return transform_; }
  // Names the unit at the pixel in the progress line, as a mouse move does.
  void PointAt(QPoint pixel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void DrawLayer(QPainter& painter, TElement& layer, const std::string& name);
  void DrawLegend(QPainter& painter);

  forest_map::TTarvinnPanel* panel_ = nullptr;
  forest_map::AgeClasses ages_;
  forest_map::MapViewTransform transform_;
  std::set<int> legend_classes_;
  bool legend_land_units_ = false;
  bool dragging_ = false;
  QPoint last_drag_;
  std::string pointed_;
};

}  // namespace lhx::gui
