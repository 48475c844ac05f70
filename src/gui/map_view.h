// The map panel "tarvPan": draws the plan's map from the world's DATA/LAYERS (the detail
// areas filled by the stand groups' age classes, land units, the free map objects' lines,
// points and texts) with the selected unit outlined, and beside the map a strip with the
// legend of the classes and the button "Celá mapa". It shows what the core panel asks for
// (the selected unit, the whole map) and fits it again when the panel is resized; the mouse
// wheel zooms around the cursor, dragging pans, and the unit under the cursor is named in the
// progress line. Labels that would overlap one drawn already are left out.
#pragma once

#include <QPoint>
#include <QRectF>
#include <QWidget>
#include <array>
#include <optional>
#include <set>
#include <vector>

#include "forest_map/age_classes.h"
#include "forest_map/map_panel.h"
#include "forest_map/map_view_transform.h"

class QPainter;
class QToolButton;

namespace lhx {
class TElement;
}

namespace lhx::gui {

class MapView : public QWidget, public forest_map::MapDisplay {
  Q_OBJECT

 public:
  explicit MapView(QWidget* parent = nullptr);

  // The core panel that this view displays: its selection is outlined and follows the
  // cursor, its Show operations set the projection. May be null.
  void SetPanel(forest_map::TTarvinnPanel* panel);
  // The classes taken from the plan; the areas' own attribute VEK comes first.
  forest_map::AgeClasses& Ages() { return ages_; }
  // After the map was read: collects the legend of the map's classes.
  void CollectLegend();
  // MapDisplay: fits the rectangle into the map's part of the panel.
  void ShowRect(double min_x, double min_y, double max_x, double max_y) override;
  // The part of the panel the map is drawn in; the legend's strip is to its right.
  QRect MapArea() const;
  QToolButton* WholeMapButton() const { return whole_map_; }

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
  // Outlines the areas of the panel's selected unit.
  void DrawSelected(QPainter& painter);
  // Draws a label centred on its point unless it overlaps a label drawn before.
  void DrawLabel(QPainter& painter, QPointF at, const QString& label, bool detail);
  void DrawLegend(QPainter& painter);
  // Fits the rectangle last shown into the map's part, unless the operator has zoomed or
  // panned since.
  void Refit();
  void PlaceWholeMapButton();

  forest_map::TTarvinnPanel* panel_ = nullptr;
  forest_map::AgeClasses ages_;
  forest_map::MapViewTransform transform_;
  std::set<int> legend_classes_;
  bool legend_land_units_ = false;
  int legend_width_ = 0;
  QToolButton* whole_map_;
  std::optional<std::array<double, 4>> shown_;  // min x, min y, max x, max y
  bool moved_by_hand_ = false;
  std::vector<QRectF> placed_labels_;
  bool dragging_ = false;
  QPoint last_drag_;
  std::string pointed_;
};

}  // namespace lhx::gui
