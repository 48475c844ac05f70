#include "gui/map_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>

#include "forest_map/forest_reading.h"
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

// The layers in drawing order: areas below lines below points below texts. The lines of the
// detail block are the areas' own boundaries and are drawn with them.
// The width kept free for the legend at the right edge when the whole map is shown.
constexpr double kLegendRoom = 170;

enum class Pass { kAreas, kLines, kPoints, kTexts };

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
  return name.size() > 4 && name.compare(name.size() - 4, 4, "_DET") == 0;
}

QColor ToColor(forest_map::Rgb rgb) {
  return QColor(rgb.r, rgb.g, rgb.b);
}

void AddRing(QPainterPath& path, TPolyElement& poly, const MapViewTransform& t) {
  const std::vector<geometry::Point> ring = poly.Ring();
  if (ring.size() < 3) return;
  QPolygonF polygon;
  polygon.reserve(static_cast<int>(ring.size()) + 1);
  for (const geometry::Point& p : ring) {
    const forest_map::ScreenPoint s = t.ToScreen(p.x, p.y);
    polygon << QPointF(s.x, s.y);
  }
  polygon << polygon.front();
  path.addPolygon(polygon);
}

bool Visible(TRectEntity& object, const MapViewTransform& t) {
  const forest_map::ScreenPoint low = t.ToScreen(object.GetMinX(), object.GetMinY());
  const forest_map::ScreenPoint high = t.ToScreen(object.GetMaxX(), object.GetMaxY());
  return high.x >= 0 && low.x <= t.Width() && low.y >= 0 && high.y <= t.Height();
}

// The fill of a detail area: a stand group by its age class, anything else as a land unit.
QColor DetailFill(TSpaceEntity& area, const AgeClasses& ages) {
  if (area.GetPropertyInt("Druh") != forest_map::kStandGroupKind) {
    return ToColor(forest_map::LandUnitColour());
  }
  return ToColor(forest_map::AgeClassColour(ages.Of(area)));
}

}  // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
  setObjectName("tarvPan");
  setMouseTracking(true);
  setAutoFillBackground(false);
  setMinimumSize(200, 150);
  transform_.SetViewport(width(), height());
}

void MapView::ShowWholeMap() {
  legend_classes_.clear();
  legend_land_units_ = false;
  TRectEntity* layers = forest_map::MapLayers(false);
  if (layers != nullptr && layers->GetCount() > 0) {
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
    // The forest fills the panel; free objects far from it are reached by panning.
    TRectEntity* hierarchy = forest_map::MapHierarchy(false);
    TRectEntity& fitted = hierarchy != nullptr && hierarchy->GetCount() > 0 ? *hierarchy : *layers;
    // The legend keeps the panel's right edge: the map is fitted into the rest.
    const double room = std::max(transform_.Width() - kLegendRoom, transform_.Width() / 2);
    const double full = transform_.Width();
    transform_.SetViewport(room, transform_.Height());
    transform_.Fit(fitted.GetMinX(), fitted.GetMinY(), fitted.GetMaxX(), fitted.GetMaxY(), 16);
    transform_.SetViewport(full, transform_.Height());
    transform_.PanBy((room - full) / 2, 0);
  }
  update();
}

void MapView::DrawLayer(QPainter& painter, TElement& layer, const std::string& name) {
  const bool detail = IsDetailLayer(name);
  const double scale = transform_.Scale();
  ForEachObject(layer, [&](TSpaceEntity& object) {
    if (!Visible(object, transform_)) return;
    if (auto* area = dynamic_cast<TAreaElement*>(&object)) {
      if (area->GetIsHole()) return;  // drawn as the hole of its area
      QPainterPath path;
      path.setFillRule(Qt::OddEvenFill);
      AddRing(path, *area, transform_);
      for (TAreaElement* hole : area->HoleAreas()) AddRing(path, *hole, transform_);
      painter.setBrush(detail ? DetailFill(*area, ages_) : QColor(0xf0, 0xf0, 0xe8));
      painter.setPen(QPen(QColor(0x55, 0x5a, 0x50), scale > 0.5 ? 0.8 : 0.5));
      painter.drawPath(path);
    } else if (auto* line = dynamic_cast<TPolyLineElement*>(&object)) {
      const std::vector<geometry::Point> vertices = line->Ring();
      QPolygonF polyline;
      for (const geometry::Point& p : vertices) {
        const forest_map::ScreenPoint s = transform_.ToScreen(p.x, p.y);
        polyline << QPointF(s.x, s.y);
      }
      painter.setPen(QPen(QColor(0x8a, 0x4b, 0x1c), 2.0, Qt::SolidLine, Qt::RoundCap));
      painter.drawPolyline(polyline);
    } else if (auto* text = dynamic_cast<TTextElement*>(&object)) {
      // Labels are centred on their point: a stand group's label sits inside its area.
      const forest_map::ScreenPoint s = transform_.ToScreen(text->GetX(), text->GetY());
      const QString label = ToQt(forest_map::MapTextWin1250(*text));
      const QRectF box(s.x - 60, s.y - 10, 120, 20);
      if (detail) {
        // A pale plate keeps a stand group's label readable on the dark fills of old stands.
        const QRectF plate = painter.fontMetrics()
                                 .boundingRect(box.toRect(), Qt::AlignCenter, label)
                                 .toRectF()
                                 .adjusted(-2, 0, 2, 0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 170));
        painter.drawRoundedRect(plate, 3, 3);
      }
      painter.setPen(detail ? QColor(0x20, 0x28, 0x20) : QColor(0x5a, 0x2a, 0x0a));
      painter.drawText(box, Qt::AlignCenter, label);
    } else if (dynamic_cast<TPointElement*>(&object) != nullptr) {
      const forest_map::ScreenPoint s = transform_.ToScreen(object.GetX(), object.GetY());
      painter.setPen(QPen(QColor(0x80, 0x10, 0x10), 1.2));
      painter.setBrush(Qt::white);
      painter.drawEllipse(QPointF(s.x, s.y), 3.0, 3.0);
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
  if (rows.empty()) return;
  const QString title = Tr("Věková třída");
  const QFont normal = painter.font();
  QFont bold = normal;
  bold.setBold(true);
  const QFontMetrics metrics(painter.font());
  const int row_height = metrics.height() + 4;
  int text_width = QFontMetrics(bold).horizontalAdvance(title);
  for (const auto& row : rows)
    text_width = std::max(text_width, metrics.horizontalAdvance(row.second));
  const int box_width = text_width + 40;
  const QRect box(width() - box_width - 8, 8, box_width,
                  row_height * static_cast<int>(rows.size() + 1) + 8);
  painter.setPen(QColor(0x80, 0x80, 0x80));
  painter.setBrush(QColor(255, 255, 255, 225));
  painter.drawRoundedRect(box, 4, 4);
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
  if (layers == nullptr || layers->GetCount() == 0) {
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawText(rect(), Qt::AlignCenter, "tarvPan");
    return;
  }
  QFont small = painter.font();
  small.setPixelSize(10);
  painter.setFont(small);
  for (Pass pass : {Pass::kAreas, Pass::kLines, Pass::kPoints, Pass::kTexts}) {
    // Texts are left out while the map is too small to read them.
    if (pass == Pass::kTexts && transform_.Scale() < 0.25) continue;
    for (TElement* layer : layers->Elements()) {
      const std::string name = layer->GetName();
      if (LayerInPass(name, pass)) DrawLayer(painter, *layer, name);
    }
  }
  small.setPixelSize(12);
  painter.setFont(small);
  DrawLegend(painter);
}

void MapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  transform_.SetViewport(width(), height());
}

void MapView::wheelEvent(QWheelEvent* event) {
  const QPointF at = event->position();
  // One notch (120) zooms by a quarter.
  transform_.ZoomAt(at.x(), at.y(), std::pow(1.25, event->angleDelta().y() / 120.0));
  update();
  event->accept();
}

void MapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    last_drag_ = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
  }
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (dragging_) {
    transform_.PanBy(at.x() - last_drag_.x(), at.y() - last_drag_.y());
    last_drag_ = at;
    update();
    return;
  }
  PointAt(at);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && dragging_) {
    dragging_ = false;
    unsetCursor();
  }
}

void MapView::PointAt(QPoint pixel) {
  if (panel_ == nullptr) return;
  const forest_map::MapPoint at = transform_.ToMap(pixel.x(), pixel.y());
  const std::string text = forest_map::PointedUnitText(*panel_, ages_, at.x, at.y);
  if (text == pointed_) return;
  pointed_ = text;
  platform::Ui().ShowProgress(text);
}

}  // namespace lhx::gui
