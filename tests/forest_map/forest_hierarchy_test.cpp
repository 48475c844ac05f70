// The forest hierarchy read from the sample plan's map and from builder-made maps, and the
// look-ups of the map panel.
#include <gtest/gtest.h>

#include "forest_map_fixture.h"
#include "framework/text_utils.h"
#include "geometry/poly_elements.h"
#include "platform/text_encoding.h"

namespace lhx::testing {
namespace {

using forest_map::TForestUnit;
using forest_map::TPorostniSkupina;
using platform::W;

// Each test on the sample map runs Model.Ksl first, so that the start script leaves DATAMODEL in
// the object model before the panel reads this directory.
const std::string kSampleMap = std::string(LHX_SAMPLES_DIR) + "/plan/MAPA";

// The layer description of a map with only the areas of DET.BLK.
const std::vector<std::string> kDetailAreasOnly = {
    "WORLD.ObjectModel.CreateElement(StringListElement, DATAMODEL)",
    "ACTIVEELEMENT = WORLD.ObjectModel.DATAMODEL", "NextNameIsValue = \"ARE=DET.BLK\""};

// Every unit's rectangle encloses the areas of its stand groups; answers the areas counted.
int CheckEnclosed(TEntity& entity) {
  // Walks the units depth first. A stand group counts and checks its own areas, and any other unit
  // adds the count of its subtree; children that are not units are skipped.
  int areas = 0;
  for (TElement* child : entity.Elements()) {
    auto* unit = dynamic_cast<TForestUnit*>(child);
    if (unit == nullptr) continue;
    int below = 0;
    // A stand group is tested before recursing, so its areas are counted at that level only and
    // never a second time through recursion.
    if (auto* group = dynamic_cast<TPorostniSkupina*>(unit)) {
      for (TElement* e : group->Areas()->Elements()) {
        auto* area = static_cast<TAreaElement*>(e);
        // Both corners of the area's rectangle must lie in the unit's rectangle, so the whole
        // bounding box is enclosed and not just a corner.
        EXPECT_TRUE(unit->Rect().ContainsPoint(area->GetMinX(), area->GetMinY()) &&
                    unit->Rect().ContainsPoint(area->GetMaxX(), area->GetMaxY()))
            << unit->GetName();
        ++below;
      }
    } else {
      below = CheckEnclosed(*unit);
    }
    areas += below;
  }
  return areas;
}

TEST_F(ForestMapTest, SampleMapFillsLayersAndHierarchy) {
  RunStartScript(std::string(LHX_SAMPLES_DIR) + "/plan/Model.Ksl");
  ReadMap(kSampleMap);
  TRectEntity* layers = forest_map::MapLayers(false);
  ASSERT_NE(layers, nullptr);
  // Each layer named by its block and type must exist, and its min corner must lie within the
  // rectangle of the layer container.
  for (const char* name : {"ARE_DET", "LIN_DET", "TXT_DET", "LIN_SLU", "PNT_SLU", "TXT_SLU"}) {
    auto* layer = dynamic_cast<TRectEntity*>(layers->FindElementByName(name));
    ASSERT_NE(layer, nullptr) << name;
    EXPECT_TRUE(layers->Rect().ContainsPoint(layer->GetMinX(), layer->GetMinY())) << name;
  }
  TRectEntity* hierarchy = panel_.GetHierarchy();
  // The panel binds the same hierarchy object that the map model answers, not a copy.
  ASSERT_EQ(hierarchy, forest_map::MapHierarchy(false));
  ASSERT_EQ(hierarchy->GetCount(), 1);
  EXPECT_EQ(hierarchy->GetElement(0)->GetName(), "602");
  EXPECT_EQ(hierarchy->GetElement(0)->GetClass().Name(), "TMapLHC");
  // Every detail area is in exactly one stand group unit.
  auto* detail = static_cast<TEntity*>(layers->FindElementByName("ARE_DET"));
  // The first element of ARE_DET is the string that holds every detail area.
  auto* string = static_cast<TEntity*>(detail->GetElement(0));
  EXPECT_EQ(string->GetName(), forest_map::kDetailAreas);
  // The areas reached through the stand groups add up to all areas of the string, so no area is
  // lost to the hierarchy or counted twice.
  EXPECT_EQ(CheckEnclosed(*hierarchy), string->GetCount());
  EXPECT_GT(string->GetCount(), 48);  // the stand groups and the land units
  // Reading reported nothing.
  EXPECT_TRUE(ui_.messages.empty());
}

// A second read replaces the layers and the hierarchy instead of adding to them. ARE_DET still
// holds one string, and the outline is unchanged.
TEST_F(ForestMapTest, ReadingAgainGivesTheSameLayersAndHierarchy) {
  RunStartScript(std::string(LHX_SAMPLES_DIR) + "/plan/Model.Ksl");
  ReadMap(kSampleMap);
  const std::string first = Outline(*panel_.GetHierarchy());
  const int layer_count = forest_map::MapLayers(false)->GetCount();
  ReadMap(kSampleMap);
  EXPECT_EQ(Outline(*panel_.GetHierarchy()), first);
  EXPECT_EQ(forest_map::MapLayers(false)->GetCount(), layer_count);
  auto* detail = static_cast<TEntity*>(forest_map::MapLayers(false)->FindElementByName("ARE_DET"));
  EXPECT_EQ(detail->GetCount(), 1);
}

TEST_F(ForestMapTest, FindSelectedAnswersTheDeepestUnitOfTheSelection) {
  RunStartScript(std::string(LHX_SAMPLES_DIR) + "/plan/Model.Ksl");
  ReadMap(kSampleMap);
  // The first stand group of the map, with its designation.
  auto* unit = static_cast<TForestUnit*>(panel_.GetHierarchy()->GetElement(0));
  std::vector<std::string> names;
  // Follows the first child down to the first stand group, collecting one name per level: LHC,
  // ODDELENI, DILEC, POROST, SKUPINA.
  while (unit != nullptr) {
    names.push_back(unit->GetName());
    if (dynamic_cast<TPorostniSkupina*>(unit) != nullptr) break;
    unit = static_cast<TForestUnit*>(unit->GetElement(0));
  }
  ASSERT_EQ(names.size(), 5u);
  auto* group = static_cast<TPorostniSkupina*>(unit);
  EXPECT_EQ(group->GetLHC()->GetName(), "602");
  // The stand group's POROST is its first owner.
  EXPECT_EQ(group->GetPorost(), unit->GetOwner(0));

  panel_.SetLHC(names[0]);
  panel_.SetODDELENI(names[1]);
  panel_.SetDILEC(UpperCase(names[2]));  // names compare without regard to case
  panel_.SetPOROST(names[3]);
  panel_.SetSKUPINA(names[4]);
  EXPECT_EQ(panel_.FindSelected(), group);
  EXPECT_EQ(panel_.FindSelected(), group);  // again, from the units found last
  // With an unknown group, FindSelected answers the deepest level that still matches, here the
  // POROST.
  panel_.SetSKUPINA("99z");
  EXPECT_EQ(panel_.FindSelected(), group->GetPorost());
  // Another compartment clears the levels below it; the same one keeps them.
  panel_.SetPOROST("7");
  panel_.SetSKUPINA("1");
  // Setting ODDELENI to its current value leaves the lower levels as they are, so SKUPINA stays
  // "1".
  panel_.SetODDELENI(names[1]);
  EXPECT_EQ(panel_.GetSKUPINA(), "1");
  // A different ODDELENI empties DILEC, POROST and SKUPINA, so FindSelected falls back to the LHC.
  panel_.SetODDELENI("999");
  EXPECT_EQ(panel_.GetDILEC(), "");
  EXPECT_EQ(panel_.GetPOROST(), "");
  EXPECT_EQ(panel_.GetSKUPINA(), "");
  EXPECT_EQ(panel_.FindSelected(), group->GetLHC());
  panel_.SetLHC("603");
  EXPECT_EQ(panel_.FindSelected(), nullptr);
}

TEST_F(ForestMapTest, UnitsGroupTheAreasByDesignationAndEmptyValuesGiveUnderscores) {
  TempDirectory map;
  // Areas 1 and 2 share a designation and give "1a (2)". Area 4 is empty at every level and area 5
  // has an empty POROST, so each empty value becomes "___".
  WriteDetailBlock(map.path(), {{"602", "12", "a", "1", "1a"},
                                {"602", "12", "a", "1", "1a"},
                                {"602", "12", "a", "1", "2"},
                                {"", "", "", "", ""},
                                {"602", "12", "b", "", "1"}});
  Run(kDetailAreasOnly);
  ReadMap(map.path());
  EXPECT_EQ(Outline(*panel_.GetHierarchy()),
            "602\n"
            "  12\n"
            "    a\n"
            "      1\n"
            "        1a (2)\n"
            "        2 (1)\n"
            "    b\n"
            "      ___\n"
            "        1 (1)\n"
            "___\n"
            "  ___\n"
            "    ___\n"
            "      ___\n"
            "        ___ (1)\n");
  // Each of the five squares of 100 m lies inside its units' rectangles.
  EXPECT_EQ(CheckEnclosed(*panel_.GetHierarchy()), 5);
  for (const char* psk : {"1a", "1A"}) {
    panel_.SetLHC("602");
    panel_.SetODDELENI("12");
    panel_.SetDILEC("a");
    panel_.SetPOROST("1");
    // "1A" finds the same group, and the group keeps the stored name "1a".
    panel_.SetSKUPINA(psk);
    TForestUnit* found = panel_.FindSelected();
    ASSERT_NE(dynamic_cast<TPorostniSkupina*>(found), nullptr) << psk;
    EXPECT_EQ(found->GetName(), "1a");
  }
  // The area under a point sets the whole selection.
  auto* group = static_cast<TPorostniSkupina*>(panel_.FindSelected());
  // The group's second area is the square of area 2, x 1100 to 1200, with its centre at (1150,
  // 1050).
  TRectEntity* area = static_cast<TRectEntity*>(group->Areas()->GetElement(1));
  panel_.Init();
  ASSERT_TRUE(panel_.SetAllByCoords(area->GetCenterX(), area->GetCenterY()));
  EXPECT_EQ(panel_.GetSKUPINA(), "1a");
  // The second root unit is the all-empty designation; its rectangle is the square of area 4, so
  // its centre lies in that area.
  auto* empty = static_cast<TRectEntity*>(panel_.GetHierarchy()->GetElement(1));
  ASSERT_TRUE(panel_.SetAllByCoords(empty->GetCenterX(), empty->GetCenterY()));
  EXPECT_EQ(panel_.GetODDELENI(), "___");
  EXPECT_EQ(panel_.GetSKUPINA(), "___");
  // Fifty metres above the squares, whose tops are at y 1100, no area lies under the point, so
  // nothing is set and the answer is false.
  EXPECT_FALSE(panel_.SetAllByCoords(area->GetCenterX(), area->GetCenterY() + 1000));
}

TEST_F(ForestMapTest, WithoutLayerDescriptionOrDetailBlockTheHierarchyStaysEmpty) {
  TempDirectory map;
  WriteDetailBlock(map.path(), {{"602", "1", "a", "1", "1"}});
  // Without a layer description in the object model, reading ends with the progress text about the
  // model description and finds no forest.
  ReadMap(map.path());
  EXPECT_EQ(ui_.progress.back(), W("Chyba vytváření popisu modelu ..."));
  EXPECT_FALSE(panel_.HasForest());

  // The description names SLU.BLK, which the directory lacks, so there is still no forest, yet the
  // hierarchy object exists.
  Run({"WORLD.ObjectModel.CreateElement(StringListElement, DATAMODEL)",
       "ACTIVEELEMENT = WORLD.ObjectModel.DATAMODEL", "NextNameIsValue = \"ARE=SLU.BLK\""});
  ReadMap(map.path());
  EXPECT_FALSE(panel_.HasForest());
  EXPECT_NE(forest_map::MapHierarchy(false), nullptr);
}

}  // namespace
}  // namespace lhx::testing
