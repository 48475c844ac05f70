// What the map window needs from the core: the projection (north up, east right, zoom
// around a pixel), the age classes with their table, the unit under a point and map texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "forest_map/age_classes.h"
#include "forest_map/map_pointing.h"
#include "forest_map/map_text.h"
#include "forest_map/map_view_transform.h"
#include "forest_map_fixture.h"
#include "framework/text_utils.h"
#include "geometry/poly_elements.h"
#include "platform/text_encoding.h"

namespace lhx::testing {
namespace {

using forest_map::AgeClasses;
using forest_map::MapViewTransform;
using platform::W;

TEST(MapViewTransformTest, FitsNorthUpEastRightAndZoomsAroundThePixel) {
  MapViewTransform t;
  t.SetViewport(400, 200);
  // Map coordinates as the readers leave them: x grows to the east, y to the north.
  t.Fit(-470800, -1120700, -470000, -1120000, 10);
  EXPECT_DOUBLE_EQ(t.Scale(), 180.0 / 700);  // the height limits the scale
  const auto north_west = t.ToScreen(-470800, -1120000);
  const auto south_east = t.ToScreen(-470000, -1120700);
  EXPECT_LT(north_west.x, south_east.x);
  EXPECT_LT(north_west.y, south_east.y);
  EXPECT_NEAR(north_west.y, 10, 1e-9);
  EXPECT_NEAR(south_east.y, 190, 1e-9);
  EXPECT_NEAR((north_west.x + south_east.x) / 2, 200, 1e-9);

  const auto under = t.ToMap(300, 50);
  t.ZoomAt(300, 50, 2.5);
  EXPECT_DOUBLE_EQ(t.Scale(), 2.5 * 180.0 / 700);
  const auto still = t.ToScreen(under.x, under.y);
  EXPECT_NEAR(still.x, 300, 1e-6);
  EXPECT_NEAR(still.y, 50, 1e-6);

  t.PanBy(30, -20);  // dragged right and up: the map follows the mouse
  const auto moved = t.ToScreen(under.x, under.y);
  EXPECT_NEAR(moved.x, 330, 1e-6);
  EXPECT_NEAR(moved.y, 30, 1e-6);

  const double scale = t.Scale();
  t.Fit(5, 5, 5, 5);  // a single point is centred at the same scale
  EXPECT_DOUBLE_EQ(t.Scale(), scale);
  EXPECT_NEAR(t.ToScreen(5, 5).x, 200, 1e-9);
}

TEST(AgeClassTest, TwentyYearClassesWithTheirLabels) {
  const struct {
    int age, age_class;
  } cases[] = {{-1, -1}, {0, 0}, {1, 1}, {20, 1}, {21, 2}, {140, 7}, {141, 8}, {260, 8}};
  for (const auto& c : cases) EXPECT_EQ(forest_map::AgeClassOfAge(c.age), c.age_class) << c.age;
  EXPECT_EQ(forest_map::AgeClassLabel(3), W("3 (41–60 let)"));
  EXPECT_EQ(forest_map::AgeClassLabel(0), "0 (holina)");
  EXPECT_EQ(forest_map::AgeClassLabel(8), "8 (nad 140 let)");
  EXPECT_EQ(forest_map::AgeClassLabel(-1), W("bez údaje"));
  // Every class has its own colour, and none is the colour of unknown ones.
  for (int a = 0; a <= forest_map::kOldestAgeClass; ++a) {
    for (int b = -1; b < a; ++b)
      EXPECT_FALSE(forest_map::AgeClassColour(a) == forest_map::AgeClassColour(b));
  }
}

class MapViewCoreTest : public ForestMapTest {
 protected:
  void SetUp() override {
    RunStartScript(std::string(LHX_SAMPLES_DIR) + "/plan/Model.Ksl");
    ReadMap(std::string(LHX_SAMPLES_DIR) + "/plan/MAPA");
  }
  // The detail area of the stand group with the designation (as the map's fields hold it).
  static TAreaElement* GroupArea(const std::string& odd, const std::string& psk) {
    auto* areas = static_cast<TEntity*>(
        static_cast<TEntity*>(forest_map::MapLayers(false)->FindElementByName("ARE_DET"))
            ->GetElement(0));
    for (TElement* e : areas->Elements()) {
      if (e->GetPropertyInt("Druh") == forest_map::kStandGroupKind &&
          Trim(e->GetPropertyText("ODDELENI")) == odd &&
          Trim(e->GetPropertyText("SKUPINA")) == psk) {
        return static_cast<TAreaElement*>(e);
      }
    }
    return nullptr;
  }
};

TEST_F(MapViewCoreTest, AgeClassOfAnAreaComesFromThePlanByDesignation) {
  TAreaElement* area = GroupArea("1", "2a");
  ASSERT_NE(area, nullptr);
  AgeClasses ages;
  EXPECT_EQ(ages.Of(*area), forest_map::kNoAgeClass);
  // The plan writes its keys without the padding of the map's fields, letters in any case.
  ages.Set("1", "A", "1", "2A", 3);
  EXPECT_EQ(ages.Of(*area), 3);
  EXPECT_EQ(ages.Of(*GroupArea("1", "3")), forest_map::kNoAgeClass);
}

TEST_F(MapViewCoreTest, AreaOwnAgeAttributeComesFirst) {
  TempDirectory dir;
  WriteDetailBlock(dir.path(), {{"602", "1", "a", "1", "1"}});
  // The same block with the age in its attribute table.
  planbuilder::WriteAttributeTable(dir / "DET.BLK/P0012.DBF",
                                   {{"LHC", 'C', 6},
                                    {"ODDELENI", 'C', 4},
                                    {"DILEC", 'C', 3},
                                    {"POROST", 'C', 3},
                                    {"SKUPINA", 'C', 5},
                                    {"VEK", 'N', 4}},
                                   {{1, {"602", "1", "a", "1", "1", "45"}}});
  ReadMap(dir.path());
  auto* areas = static_cast<TEntity*>(
      static_cast<TEntity*>(forest_map::MapLayers(false)->FindElementByName("ARE_DET"))
          ->GetElement(0));
  AgeClasses ages;
  ages.Set("1", "a", "1", "1", 7);
  EXPECT_EQ(ages.Of(*areas->GetElement(0)), 3);
}

TEST_F(MapViewCoreTest, UnitUnderThePointIsNamedWithItsAgeClass) {
  TAreaElement* area = GroupArea("1", "2a");
  ASSERT_NE(area, nullptr);
  AgeClasses ages;
  ages.Set("1", "a", "1", "2a", 4);
  const double x = area->GetMinX() + area->GetWidth() * 0.3;
  const double y = area->GetMinY() + area->GetHeight() * 0.3;
  EXPECT_EQ(forest_map::PointedUnitText(panel_, ages, x, y),
            W("Porostní skupina 602: odd. 1, dílec a, porost 1, skupina 2a; věková třída 4 "
              "(61–80 let)"));
  EXPECT_EQ(panel_.GetSKUPINA(), "2a");
  // Outside the forest nothing is named and the selection stays.
  EXPECT_EQ(forest_map::PointedUnitText(panel_, ages, area->GetMinX() - 1e5, y), "");
  EXPECT_EQ(panel_.GetSKUPINA(), "2a");
}

TEST_F(MapViewCoreTest, LandUnitIsNamedWithItsKind) {
  auto* areas = static_cast<TEntity*>(
      static_cast<TEntity*>(forest_map::MapLayers(false)->FindElementByName("ARE_DET"))
          ->GetElement(0));
  for (TElement* e : areas->Elements()) {
    auto* area = static_cast<TAreaElement*>(e);
    if (area->GetPropertyInt("Druh") == forest_map::kStandGroupKind || area->GetIsHole()) continue;
    const double x = area->GetMinX() + area->GetWidth() * 0.3;
    const double y = area->GetMinY() + area->GetHeight() * 0.3;
    if (!ContainsPoint(*area, x, y)) continue;
    const std::string text = forest_map::PointedUnitText(panel_, AgeClasses(), x, y);
    EXPECT_EQ(text.rfind("Plocha 602: odd. ", 0), 0u) << text;
    EXPECT_NE(text.find("(druh " + area->GetPropertyText("Druh") + ")"), std::string::npos) << text;
    return;
  }
  FAIL() << "the sample map has no land unit";
}

TEST_F(MapViewCoreTest, TextsOfALatin2BlockAreConverted) {
  auto* layer = static_cast<TEntity*>(forest_map::MapLayers(false)->FindElementByName("TXT_SLU"));
  ASSERT_NE(layer, nullptr);
  std::vector<std::string> texts;
  auto* strings = static_cast<TEntity*>(layer->GetElement(0));
  for (TElement* e : strings->Elements()) {
    texts.push_back(forest_map::MapTextWin1250(static_cast<TTextElement&>(*e)));
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), W("Čertův mlýn")), texts.end());
}

}  // namespace
}  // namespace lhx::testing
