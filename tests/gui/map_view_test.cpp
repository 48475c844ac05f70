// The window's map panel on the sample plan's map: read when the window is first shown,
// showing the plan's unit outlined, filled by age class, the legend beside the map; the
// "Celá mapa" button shows the whole forest, a resize fits it again; the wheel zooms around
// the cursor, dragging pans, and the unit under the cursor goes to the progress line.
#include "gui/map_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "forest_map/forest_reading.h"
#include "forest_map/forest_units.h"
#include "framework/text_utils.h"
#include "geometry/poly_elements.h"
#include "gui/main_window.h"
#include "gui/window_map.h"
#include "gui_test_app.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "shell/main_tool.h"
#include "shell/read_map.h"
#include "shell/register_all_classes.h"

namespace lhx::gui {
namespace {

const std::string kPlan = std::string(LHX_SAMPLES_DIR) + "/plan";

// The first area of the sample's detail block in compartment `odd` that is (or is not) of
// the stand group `psk`.
TAreaElement& DetailArea(const char* odd, const char* psk, bool of_group = true) {
  auto* layer = static_cast<TEntity*>(forest_map::MapLayers(false)->FindElementByName("ARE_DET"));
  for (TElement* e : static_cast<TEntity*>(layer->GetElement(0))->Elements()) {
    if (Trim(e->GetPropertyText("ODDELENI")) == odd &&
        (Trim(e->GetPropertyText("SKUPINA")) == psk) == of_group) {
      return static_cast<TAreaElement&>(*e);
    }
  }
  throw std::runtime_error("no such area");
}

// A point inside the sample's stand group 1a1 2a, away from its label.
TAreaElement& Group2a() {
  return DetailArea("1", "2a");
}

// The designation of a detail area as the plan gives it.
shell::PlanPosition PositionOf(TElement& area) {
  auto name = [&](const char* field) { return forest_map::UnitName(area.GetPropertyText(field)); };
  return {name("LHC"), name("ODDELENI"), name("DILEC"), name("POROST"), name("SKUPINA")};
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

// Whether the rectangle of `unit` lies inside the view's map part and fills most of its
// width or height.
void ExpectFitted(const MapView& view, const TRectEntity& unit) {
  const QRect map = view.MapArea();
  const QPoint low = PixelOf(view, unit.GetMinX(), unit.GetMaxY());
  const QPoint high = PixelOf(view, unit.GetMaxX(), unit.GetMinY());
  EXPECT_TRUE(map.contains(low) && map.contains(high)) << low.x() << "," << low.y();
  EXPECT_GT(std::max((high.x() - low.x()) / double(map.width()),
                     (high.y() - low.y()) / double(map.height())),
            0.8);
}

TEST(MapViewTest, ShowsThePlansUnitAndTheWholeMapAndFollowsTheMouse) {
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
  map.ReadOnFirstShow(kPlan + "/MAPA", "", {"999", "1", "a", "1", "1a"});
  ASSERT_TRUE(map.HasForest());
  // The plan's LHC is not on this map: said once, and the whole map stays in view.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].rfind(platform::W("Lesnický objekt 999 1 a 1 1a\nnení"), 0), 0u)
      << ui.messages[0];
  ui.messages.clear();
  // The reading's progress ends full.
  EXPECT_NE(std::find(ui.progress.begin(), ui.progress.end(),
                      platform::W("Vytváření lesnické hierarchie ... 20/20")),
            ui.progress.end());

  // The legend has a strip of its own beside the map, with the button.
  TRectEntity& forest = *forest_map::MapHierarchy(false);
  const QRect area = view->MapArea();
  EXPECT_LT(area.width(), view->width());
  EXPECT_TRUE(view->WholeMapButton()->isVisible());
  EXPECT_GT(view->WholeMapButton()->geometry().left(), area.right());
  ExpectFitted(*view, forest);

  // The plan's stand group: shown and outlined; the wheel and a drag do not change which.
  TAreaElement& group = Group2a();
  map.Follow(PositionOf(group));

  EXPECT_TRUE(ui.messages.empty());
  ExpectFitted(*view, group);
  const double x = group.GetMinX() + group.GetWidth() * 0.2;
  const double y = group.GetMinY() + group.GetHeight() * 0.2;
  const forest_map::Rgb fill = forest_map::AgeClassColour(6);
  QImage image = view->grab().toImage();
  EXPECT_NE(image.pixelColor(PixelOf(*view, x, y)), QColor(fill.r, fill.g, fill.b));  // tinted

  // The whole map again, and after a resize still the whole map.
  view->WholeMapButton()->click();
  ExpectFitted(*view, forest);
  window.resize(window.width() - 150, window.height() - 100);
  QApplication::processEvents();
  ExpectFitted(*view, forest);

  // Another stand group of the plan is followed; the same one again leaves the view as it is.
  const shell::PlanPosition other = PositionOf(DetailArea("1", "2a", false));
  map.Follow(other);
  EXPECT_TRUE(ui.messages.empty());
  auto* unit = map.CorePanel().FindSelected();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetName(), other.psk);
  ExpectFitted(*view, *unit);
  view->WholeMapButton()->click();
  map.Follow(other);
  ExpectFitted(*view, forest);
  // An export with map moves the selection; afterwards the unit shown is selected again.
  map.CorePanel().SetSKUPINA("2a");
  map.RestoreSelection();
  EXPECT_EQ(map.CorePanel().GetSKUPINA(), other.psk);
  ExpectFitted(*view, forest);

  // An area outside the selection keeps its age-class fill.
  image = view->grab().toImage();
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
