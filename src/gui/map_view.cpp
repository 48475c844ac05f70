/*
 * Paints the forest map held in the map layers and handles zoom, pan and pointing over it.
 * `transform_` maps map coordinates to pixels of the map area; `shown_` is the rectangle to fit,
 * refitted on resize until a wheel or drag sets `moved_by_hand_`. `paintEvent` reads the layers
 * again on each paint and draws them in passes, areas, lines, points, then texts, clipped to
 * `MapArea`. The selected unit is outlined before the texts, then the legend strip is drawn to the
 * right. `CollectLegend` must run after a map is read: it fixes the strip's width and shows the
 * whole-map button. A mouse move without a drag reports the pointed unit through the progress
 * line.
 */
#include "gui/map_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>

#include "forest_map/forest_reading.h"
#include "forest_map/forest_units.h"
#include "forest_map/map_panel.h"
#include "forest_map/map_pointing.h"
#include "forest_map/map_text.h"
#include "geometry/poly_elements.h"
#include "gui/qt_text.h"
#include "platform/user_interface.h"

namespace lhx::gui {
namespace {

using forest_map::AgeClasses;
using forest_map::MapViewTransform;

// Space around what is shown, and around the legend's rows, in pixels.
constexpr double kFitMargin = 16;
// Also the gap between the whole-map button and the bottom edge.
constexpr int kLegendPadding = 8;
// The pixel size of the legend's font.
constexpr int kLegendFont = 12;

// The layers in drawing order: areas below lines below points below texts. The lines of the
// detail block are the areas' own boundaries and are drawn with them.
enum class Pass { kAreas, kLines, kPoints, kTexts };

// `rfind(prefix, 0) == 0` tests whether the name starts with the prefix: "ARE_DET" is an area
// layer, "LIN_DET" is in no pass, and a name with none of the four prefixes is never drawn.
bool LayerInPass(const std::string& name, Pass pass) {
  switch (pass) {
    case Pass::kAreas:
      return name.rfind("ARE_", 0) == 0;
    case Pass::kLines:
      return name.rfind("LIN_", 0) == 0 && name != "LIN_DET";
    case Pass::kPoints:
      return name.rfind("PNT_", 0) == 0;
    case Pass::kTexts:
      return name.rfind("TXT_", 0) == 0;
  }
  return false;
}

// Calls `visit` for every map object below `element`: strings of objects are entered, an
// area made of lines is one object.
void ForEachObject(TElement& element, const std::function<void(TSpaceEntity&)>& visit) {
  auto* entity = dynamic_cast<TEntity*>(&element);
  // An entity counts as a container only when its first child is a map object; an area made of
  // lines has lines as children but is visited whole, and an empty entity is visited as itself
  // when it is a map object.
  const bool container = entity != nullptr && entity->GetCount() > 0 &&
                         dynamic_cast<TSpaceEntity*>(entity->GetElement(0)) != nullptr &&
                         dynamic_cast<TPolyLineAreaElement*>(&element) == nullptr;
  if (container) {
    for (TElement* child : entity->Elements()) ForEachObject(*child, visit);
  } else if (auto* object = dynamic_cast<TSpaceEntity*>(&element)) {
    visit(*object);
  }
}

bool IsDetailLayer(const std::string& name) {
  // The name needs more than the suffix, so "ARE_DET" matches and "_DET" alone does not.
  return name.size() > 4 && name.compare(name.size() - 4, 4, "_DET") == 0;
}

QColor ToColor(forest_map::Rgb rgb) {
  return QColor(rgb.r, rgb.g, rgb.b);
}

// Calls `visit` for every area below a forest unit: a stand group's areas are in its GEOMETRY.
void ForEachUnitArea(TEntity& unit, const std::function<void(TSpaceEntity&)>& visit) {
  if (auto* group = dynamic_cast<forest_map::TPorostniSkupina*>(&unit)) {
    if (TRectEntity* geometry = group->FindGeometry()) ForEachObject(*geometry, visit);
    return;
  }
  for (TElement* child : unit.Elements()) {
    // Below a unit that is not a stand group, only children that are forest units are followed;
    // anything else is skipped.
    if (auto* lower = dynamic_cast<forest_map::TForestUnit*>(child)) ForEachUnitArea(*lower, visit);
  }
}

void AddRing(QPainterPath& path, TPolyElement& poly, const MapViewTransform& t) {
  const std::vector<geometry::Point> ring = poly.Ring();
  // A ring with fewer than three points encloses nothing and adds no path.
  if (ring.size() < 3) return;
  QPolygonF polygon;
  polygon.reserve(static_cast<int>(ring.size()) + 1);
  for (const geometry::Point& p : ring) {
    const forest_map::ScreenPoint s = t.ToScreen(p.x, p.y);
    polygon << QPointF(s.x, s.y);
  }
  // Repeats the first point so the ring is closed.
  polygon << polygon.front();
  path.addPolygon(polygon);
}

// An area with its holes as a path of screen points.
QPainterPath AreaPath(TAreaElement& area, const MapViewTransform& t) {
  QPainterPath path;
  // With the odd-even rule, a hole's ring inside the outer ring is left unfilled.
  path.setFillRule(Qt::OddEvenFill);
  AddRing(path, area, t);
  for (TAreaElement* hole : area.HoleAreas()) AddRing(path, *hole, t);
  return path;
}

bool Visible(TRectEntity& object, const MapViewTransform& t) {
  const forest_map::ScreenPoint low = t.ToScreen(object.GetMinX(), object.GetMinY());
  const forest_map::ScreenPoint high = t.ToScreen(object.GetMaxX(), object.GetMaxY());
  // Only the bounding box is tested, and a box that overlaps the view in part counts as visible.
  return high.x >= 0 && low.x <= t.Width() && low.y >= 0 && high.y <= t.Height();
}

// The fill of a detail area: a stand group by its age class, anything else as a land unit.
QColor DetailFill(TSpaceEntity& area, const AgeClasses& ages) {
  // Any area whose "Druh" is not the stand group kind, whatever its value, takes the single land
  // unit colour.
  if (area.GetPropertyInt("Druh") != forest_map::kStandGroupKind) {
    return ToColor(forest_map::LandUnitColour());
  }
  return ToColor(forest_map::AgeClassColour(ages.Of(area)));
}

}  // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
  setObjectName("tarvPan");
  // Mouse tracking sends moves without a pressed button, which pointing needs.
  setMouseTracking(true);
  setAutoFillBackground(false);
  setMinimumSize(200, 150);
  whole_map_ = new QToolButton(this);
  whole_map_->setObjectName("WholeMap");
  whole_map_->setText(Tr("Celá mapa"));
  // Hidden until `CollectLegend` finds a read map.
  whole_map_->setVisible(false);
  connect(whole_map_, &QToolButton::clicked, this, [this] {
    if (panel_ != nullptr) panel_->ShowAll();
  });
  transform_.SetViewport(width(), height());
}

void MapView::SetPanel(forest_map::TTarvinnPanel* panel) {
  panel_ = panel;
  // A null panel is allowed: pointing, the selected outline and the whole-map button then do
  // nothing.
  if (panel_ != nullptr) panel_->SetDisplay(this);
}

QRect MapView::MapArea() const {
  // The map keeps at least half the width. With width 600 and a legend 400 wide it gets max(200,
  // 300) = 300; with no legend it gets the full width.
  return QRect(0, 0, std::max(width() - legend_width_, width() / 2), height());
}

// Only detail area layers feed the legend: stand groups add their age classes, and any other area
// turns on the land unit row.
void MapView::CollectLegend() {
  legend_classes_.clear();
  legend_land_units_ = false;
  TRectEntity* layers = forest_map::MapLayers(false);
  if (layers != nullptr) {
    for (TElement* layer : layers->Elements()) {
      const std::string name = layer->GetName();
      if (!LayerInPass(name, Pass::kAreas) || !IsDetailLayer(name)) continue;
      ForEachObject(*layer, [this](TSpaceEntity& area) {
        if (area.GetPropertyInt("Druh") == forest_map::kStandGroupKind) {
          legend_classes_.insert(ages_.Of(area));
        } else {
          legend_land_units_ = true;
        }
      });
    }
  }
  // The strip beside the map is as wide as the legend's longest row, and never narrower than
  // its button.
  const bool map_read = layers != nullptr && layers->GetCount() > 0;
  legend_width_ = 0;
  if (map_read) {
    QFont legend_font = font();
    legend_font.setPixelSize(kLegendFont);
    QFont bold = legend_font;
    bold.setBold(true);
    // Widths are measured with the legend's own pixel size so they match the font `paintEvent`
    // sets for `DrawLegend`.
    int text = QFontMetrics(bold).horizontalAdvance(Tr("Věková třída"));
    const QFontMetrics metrics(legend_font);
    for (int age_class : legend_classes_) {
      text = std::max(text, metrics.horizontalAdvance(ToQt(forest_map::AgeClassLabel(age_class))));
    }
    if (legend_land_units_) {
      text = std::max(text, metrics.horizontalAdvance(Tr("bezlesí a jiné pozemky")));
    }
    // The 32 pixels hold the colour square beside the text. With the longest text 100 wide and an
    // 80-wide button: max(132, 80) + 16 = 148.
    legend_width_ = std::max(text + 32, whole_map_->sizeHint().width()) + 2 * kLegendPadding;
  }
  whole_map_->setVisible(map_read);
  PlaceWholeMapButton();
  // Only the viewport shrinks here; `shown_` is not refitted until the next `ShowRect` or resize.
  transform_.SetViewport(MapArea().width(), height());
  update();
}

void MapView::ShowRect(double min_x, double min_y, double max_x, double max_y) {
  shown_ = std::array<double, 4>{min_x, min_y, max_x, max_y};
  // A new rectangle drops the hand-made view, so resizes fit it again.
  moved_by_hand_ = false;
  Refit();
  update();
}

void MapView::Refit() {
  transform_.SetViewport(MapArea().width(), height());
  // After a wheel or drag, a resize keeps the current scale and position and only changes the
  // viewport.
  if (!shown_ || moved_by_hand_) return;
  const auto& [min_x, min_y, max_x, max_y] = *shown_;
  transform_.Fit(min_x, min_y, max_x, max_y, kFitMargin);
}

void MapView::PlaceWholeMapButton() {
  const QSize size = whole_map_->sizeHint();
  const QRect map = MapArea();
  // Centres the button in the strip right of the map. With width 800, a 600-wide map and an
  // 80-wide button: x = 599 + 1 + (200 − 80) / 2 = 660.
  whole_map_->setGeometry(map.right() + 1 + (width() - map.width() - size.width()) / 2,
                          height() - size.height() - kLegendPadding, size.width(), size.height());
}

void MapView::DrawLayer(QPainter& painter, TElement& layer, const std::string& name) {
  const bool detail = IsDetailLayer(name);
  const double scale = transform_.Scale();
  ForEachObject(layer, [&](TSpaceEntity& object) {
    if (!Visible(object, transform_)) return;
    if (auto* area = dynamic_cast<TAreaElement*>(&object)) {
      if (area->GetIsHole()) return;  // drawn as the hole of its area
      painter.setBrush(detail ? DetailFill(*area, ages_) : QColor(0xf0, 0xf0, 0xe8));
      // The outline gets thinner once the scale drops to 0.5 or below.
      painter.setPen(QPen(QColor(0x55, 0x5a, 0x50), scale > 0.5 ? 0.8 : 0.5));
      painter.drawPath(AreaPath(*area, transform_));
    } else if (auto* line = dynamic_cast<TPolyLineElement*>(&object)) {
      // A line is drawn open from its vertices, with no closing segment.
      const std::vector<geometry::Point> vertices = line->Ring();
      QPolygonF polyline;
      for (const geometry::Point& p : vertices) {
        const forest_map::ScreenPoint s = transform_.ToScreen(p.x, p.y);
        polyline << QPointF(s.x, s.y);
      }
      painter.setPen(QPen(QColor(0x8a, 0x4b, 0x1c), 2.0, Qt::SolidLine, Qt::RoundCap));
      painter.drawPolyline(polyline);
    } else if (auto* text = dynamic_cast<TTextElement*>(&object)) {
      const forest_map::ScreenPoint at = transform_.ToScreen(text->GetX(), text->GetY());
      // The label goes through `DrawLabel`, which can drop it.
      DrawLabel(painter, QPointF(at.x, at.y), ToQt(forest_map::MapTextWin1250(*text)), detail);
    } else if (dynamic_cast<TPointElement*>(&object) != nullptr) {
      const forest_map::ScreenPoint s = transform_.ToScreen(object.GetX(), object.GetY());
      painter.setPen(QPen(QColor(0x80, 0x10, 0x10), 1.2));
      painter.setBrush(Qt::white);
      painter.drawEllipse(QPointF(s.x, s.y), 3.0, 3.0);
    }
  });
}

void MapView::DrawLabel(QPainter& painter, QPointF at, const QString& label, bool detail) {
  // Labels are centred on their point: a stand group's label sits inside its area.
  const QRectF box(at.x() - 60, at.y() - 10, 120, 20);
  // The text's own extent, centred in a 120 by 20 box and widened by two pixels on each side, is
  // what is tested for room.
  const QRectF used = painter.fontMetrics()
                          .boundingRect(box.toRect(), Qt::AlignCenter, label)
                          .toRectF()
                          .adjusted(-2, 0, 2, 0);
  // A label that would reach outside the map area is left out, not clipped.
  if (!QRectF(MapArea()).contains(used)) return;
  for (const QRectF& placed : placed_labels_) {
    // The first label placed wins. Layer order and object order decide which overlapping labels
    // show; `paintEvent` clears the list for each paint.
    if (placed.intersects(used)) return;
  }
  placed_labels_.push_back(used);
  if (detail) {
    // A pale plate keeps a stand group's label readable on the dark fills of old stands.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawRoundedRect(used, 3, 3);
  }
  painter.setPen(detail ? QColor(0x20, 0x28, 0x20) : QColor(0x5a, 0x2a, 0x0a));
  painter.drawText(box, Qt::AlignCenter, label);
}

void MapView::DrawSelected(QPainter& painter) {
  forest_map::TForestUnit* unit = panel_ != nullptr ? panel_->FindSelected() : nullptr;
  if (unit == nullptr) return;
  painter.setPen(QPen(QColor(0xd0, 0x10, 0x10), 2.5));
  painter.setBrush(QColor(0xff, 0x30, 0x30, 50));
  // Every visible area of the unit that is not a hole gets a red outline and a faint red fill.
  ForEachUnitArea(*unit, [&](TSpaceEntity& object) {
    auto* area = dynamic_cast<TAreaElement*>(&object);
    if (area != nullptr && !area->GetIsHole() && Visible(*area, transform_)) {
      painter.drawPath(AreaPath(*area, transform_));
    }
  });
}

void MapView::DrawLegend(QPainter& painter) {
  std::vector<std::pair<QColor, QString>> rows;
  for (int age_class : legend_classes_) {
    rows.emplace_back(ToColor(forest_map::AgeClassColour(age_class)),
                      ToQt(forest_map::AgeClassLabel(age_class)));
  }
  if (legend_land_units_) {
    rows.emplace_back(ToColor(forest_map::LandUnitColour()), Tr("bezlesí a jiné pozemky"));
  }
  const QRect map = MapArea();
  // The strip is painted even when it has no rows; with no legend width it is zero wide.
  const QRect strip(map.right() + 1, 0, width() - map.width(), height());
  painter.fillRect(strip, QColor(0xf2, 0xf2, 0xee));
  painter.setPen(QColor(0xb0, 0xb0, 0xa8));
  painter.drawLine(strip.topLeft(), strip.bottomLeft());
  if (rows.empty()) return;
  const QString title = Tr("Věková třída");
  const QFont normal = painter.font();
  QFont bold = normal;
  bold.setBold(true);
  const QFontMetrics metrics(painter.font());
  const int row_height = metrics.height() + 4;
  // Matches the 32 pixels `CollectLegend` adds for the colour square.
  const int text_width = strip.width() - 2 * kLegendPadding - 32;
  const QRect box(strip.left() + kLegendPadding / 2, kLegendPadding, strip.width() - kLegendPadding,
                  row_height * static_cast<int>(rows.size() + 1) + 8);
  painter.setFont(bold);
  painter.setPen(Qt::black);
  painter.drawText(QRect(box.left() + 8, box.top() + 4, text_width + 24, row_height),
                   Qt::AlignVCenter | Qt::AlignLeft, title);
  painter.setFont(normal);
  int y = box.top() + 4 + row_height;
  for (const auto& [colour, label] : rows) {
    painter.setPen(QColor(0x55, 0x5a, 0x50));
    painter.setBrush(colour);
    painter.drawRect(box.left() + 8, y + 3, 18, row_height - 6);
    painter.setPen(Qt::black);
    painter.drawText(QRect(box.left() + 32, y, text_width + 8, row_height),
                     Qt::AlignVCenter | Qt::AlignLeft, label);
    y += row_height;
  }
}

void MapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0xfb, 0xfb, 0xf8));
  painter.setRenderHint(QPainter::Antialiasing);
  TRectEntity* layers = forest_map::MapLayers(false);
  // Until a map is read, the widget shows only its name and no legend.
  if (layers == nullptr || layers->GetCount() == 0) {
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawText(rect(), Qt::AlignCenter, "tarvPan");
    return;
  }
  QFont small = painter.font();
  small.setPixelSize(10);
  painter.setFont(small);
  // Saving the painter keeps the clip to the map area, so the legend drawn after `restore` can use
  // the strip.
  painter.save();
  painter.setClipRect(MapArea());
  placed_labels_.clear();
  for (Pass pass : {Pass::kAreas, Pass::kLines, Pass::kPoints, Pass::kTexts}) {
    // The selected unit is outlined above the map's lines, below its labels.
    if (pass == Pass::kTexts) DrawSelected(painter);
    // Texts are left out while the map is too small to read them.
    if (pass == Pass::kTexts && transform_.Scale() < 0.25) continue;
    for (TElement* layer : layers->Elements()) {
      const std::string name = layer->GetName();
      if (LayerInPass(name, pass)) DrawLayer(painter, *layer, name);
    }
  }
  painter.restore();
  // The legend is drawn at the pixel size `CollectLegend` measured with, so its rows fit the
  // strip.
  small.setPixelSize(kLegendFont);
  painter.setFont(small);
  DrawLegend(painter);
}

void MapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Refit();
  PlaceWholeMapButton();
}

void MapView::wheelEvent(QWheelEvent* event) {
  const QPointF at = event->position();
  // One notch (120) zooms by a quarter.
  transform_.ZoomAt(at.x(), at.y(), std::pow(1.25, event->angleDelta().y() / 120.0));
  // From here on, resizes no longer refit the shown rectangle.
  moved_by_hand_ = true;
  update();
  event->accept();
}

void MapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    // Kept so each move pans by the pixels moved since the last event.
    last_drag_ = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
  }
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (dragging_) {
    transform_.PanBy(at.x() - last_drag_.x(), at.y() - last_drag_.y());
    last_drag_ = at;
    moved_by_hand_ = true;
    update();
    return;
  }
  // Pointing happens only while no drag is in progress.
  PointAt(at);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  // A release of any other button, or one with no drag under way, changes nothing.
  if (event->button() == Qt::LeftButton && dragging_) {
    dragging_ = false;
    unsetCursor();
  }
}

void MapView::PointAt(QPoint pixel) {
  if (panel_ == nullptr) return;
  const forest_map::MapPoint at = transform_.ToMap(pixel.x(), pixel.y());
  const std::string text = forest_map::PointedUnitText(*panel_, ages_, at.x, at.y);
  // The progress line is written only when the pointed text changes, not on every move inside the
  // same unit.
  if (text == pointed_) return;
  pointed_ = text;
  platform::Ui().ShowProgress(text);
}

}  // namespace lhx::gui
