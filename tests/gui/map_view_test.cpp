// The window's map panel on the sample plan's map: read when the window is first shown,
// fitted, filled by age class; the wheel zooms around the cursor, dragging pans, and the
// unit under the cursor goes to the progress line.
#include "gui/map_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>

#include "forest_map/forest_reading.h"
#include "framework/text_utils.h"
#include "geometry/poly_elements.h"
#include "gui/main_window.h"
#include "gui/window_map.h"
#include "gui_test_app.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "shell/main_tool.h"
#include "shell/register_all_classes.h"

namespace lhx::gui {
namespace {

const std::string kPlan = std::string(LHX_SAMPLES_DIR) + "/plan";

// A point inside the sample's stand group 1a1 2a, away from its label.
TAreaElement& Group2a() {
  auto* layer = static_cast<TEntity*>(forest_map::MapLayers(false)->FindElementByName("ARE_DET"));
  for (TElement* e : static_cast<TEntity*>(layer->GetElement(0))->Elements()) {
    if (Trim(e->GetPropertyText("ODDELENI")) == "1" &&
        Trim(e->GetPropertyText("SKUPINA")) == "2a") {
      return static_cast<TAreaElement&>(*e);
    }
  }
  throw std::runtime_error("no group 2a");
}

QPoint PixelOf(const MapView& view, double x, double y) {
  const auto s = view.Transform().ToScreen(x, y);
  return QPoint(static_cast<int>(s.x), static_cast<int>(s.y));
}

void Send(MapView& view, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), QPointF(view.mapToGlobal(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(&view, &event);
}

TEST(MapViewTest, DrawsTheSampleMapAndFollowsTheMouse) {
  TestApp();
  shell::RegisterAllClasses();
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  shell::ProgramSession session;
  session.StartUp({}, kPlan);

  MainWindow window;
  MapView* view = window.findChild<MapView*>("tarvPan");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->parentWidget()->objectName(), "PanelProHel");
  WindowMap map(*view);
  window.show();
  view->Ages().Set("1", "a", "1", "2a", 6);
  map.ReadOnFirstShow(kPlan + "/MAPA", "");
  ASSERT_TRUE(map.HasForest());
  EXPECT_TRUE(ui.messages.empty());

  // The whole forest is in the panel.
  TRectEntity& forest = *forest_map::MapHierarchy(false);
  const QRect panel = view->rect();
  EXPECT_TRUE(panel.contains(PixelOf(*view, forest.GetMinX(), forest.GetMaxY())));
  EXPECT_TRUE(panel.contains(PixelOf(*view, forest.GetMaxX(), forest.GetMinY())));

  TAreaElement& area = Group2a();
  const double x = area.GetMinX() + area.GetWidth() * 0.2;
  const double y = area.GetMinY() + area.GetHeight() * 0.2;
  const QImage image = view->grab().toImage();
  const forest_map::Rgb fill = forest_map::AgeClassColour(6);
  EXPECT_EQ(image.pixelColor(PixelOf(*view, x, y)), QColor(fill.r, fill.g, fill.b));

  Send(*view, QEvent::MouseMove, PixelOf(*view, x, y), Qt::NoButton);
  ASSERT_FALSE(ui.progress.empty());
  EXPECT_NE(ui.progress.back().find("skupina 2a; " + platform::W("věková třída 6")),
            std::string::npos)
      << ui.progress.back();

  // The wheel zooms in around the cursor: the group stays under it.
  const QPoint cursor = PixelOf(*view, x, y);
  const double scale = view->Transform().Scale();
  QWheelEvent wheel(QPointF(cursor), QPointF(view->mapToGlobal(cursor)), QPoint(), QPoint(0, 240),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  EXPECT_GT(view->Transform().Scale(), scale * 1.5);
  EXPECT_LE((PixelOf(*view, x, y) - cursor).manhattanLength(), 1);

  // Dragging moves the map with the mouse.
  Send(*view, QEvent::MouseButtonPress, cursor, Qt::LeftButton);
  Send(*view, QEvent::MouseMove, cursor + QPoint(40, -25), Qt::LeftButton);
  Send(*view, QEvent::MouseButtonRelease, cursor + QPoint(40, -25), Qt::NoButton);
  EXPECT_LE((PixelOf(*view, x, y) - (cursor + QPoint(40, -25))).manhattanLength(), 1);
}

TEST(MapViewTest, MapDirectoryIsTakenFromTheParameters) {
  std::vector<std::string> parameters = {"x.ini", kPlan + "/MAPA", "y.ksl", kPlan + "/PLAN98"};
  EXPECT_EQ(TakeMapDirectory(parameters), kPlan + "/MAPA");
  EXPECT_EQ(TakeMapDirectory(parameters), kPlan + "/PLAN98");
  EXPECT_EQ(TakeMapDirectory(parameters), "");
  EXPECT_EQ(parameters, (std::vector<std::string>{"x.ini", "y.ksl"}));
}

}  // namespace
}  // namespace lhx::gui
