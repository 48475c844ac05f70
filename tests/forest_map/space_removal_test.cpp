// Removing the spaces from the names of map units before an export with the map.
#include "forest_map/space_removal.h"

#include <gtest/gtest.h>

#include "forest_map_fixture.h"
#include "platform/text_encoding.h"

namespace lhx::testing {
namespace {

using platform::W;

TEST_F(ForestMapTest, SpacesLeaveUnitNamesAndUnitsOfTheSameNameAreMerged) {
  TempDirectory map;
  // Spaces split three levels here: "a 2" against "a2", "1 a" against "1a", and "1 2".
  WriteDetailBlock(map.path(), {{"6 02", "1", "a 2", "1", "1 a"},
                                {"6 02", "1", "a 2", "1", "1a"},
                                {"6 02", "1", "a2", "1", "2"},
                                {"6 02", "1", "a2", "1", "1a"},
                                {"602", "1 2", "b", "1", "3"}});
  Run({"WORLD.ObjectModel.CreateElement(StringListElement, DATAMODEL)",
       "ACTIVEELEMENT = WORLD.ObjectModel.DATAMODEL", "NextNameIsValue = \"ARE=DET.BLK\""});
  ReadMap(map.path());
  // The expected outline keeps "6 02" apart from "602". Below the LHC, "a 2" joins "a2", the three
  // "1a" spellings merge into one group of 3 areas, and "1 2" becomes "12".
  forest_map::RemoveSpacesFromUnitNames();
  // Every area is kept, under the one unit its designation now names.
  EXPECT_EQ(Outline(*panel_.GetHierarchy()),
            "6 02\n"
            "  1\n"
            "    a2\n"
            "      1\n"
            "        1a (3)\n"
            "        2 (1)\n"
            "602\n"
            "  12\n"
            "    b\n"
            "      1\n"
            "        3 (1)\n");
  panel_.SetLHC("6 02");
  panel_.SetODDELENI("1");
  panel_.SetDILEC("a2");
  panel_.SetPOROST("1");
  panel_.SetSKUPINA("1a");
  auto* group = dynamic_cast<forest_map::TPorostniSkupina*>(panel_.FindSelected());
  ASSERT_NE(group, nullptr);
  // The merged group's rectangle grew to cover every area it received.
  for (TElement* area : group->Areas()->Elements()) {
    auto* rect = static_cast<TRectEntity*>(area);
    EXPECT_TRUE(group->Rect().ContainsPoint(rect->GetCenterX(), rect->GetCenterY()));
  }
  // The merge made no reports.
  EXPECT_TRUE(ui_.messages.empty());
  // Names without spaces stay as they are.
  const std::string once = Outline(*panel_.GetHierarchy());
  // A second removal finds no spaces and changes nothing.
  forest_map::RemoveSpacesFromUnitNames();
  EXPECT_EQ(Outline(*panel_.GetHierarchy()), once);
}

TEST_F(ForestMapTest, SpaceRemovalReportsAMissingDataOrHierarchy) {
  // With no DATA object, this call reports its absence. MapData(true) then provides DATA, so the
  // second call reports the missing HIERARCHY instead.
  forest_map::RemoveSpacesFromUnitNames();
  forest_map::MapData(true);
  forest_map::RemoveSpacesFromUnitNames();
  EXPECT_EQ(ui_.messages, (std::vector<std::string>{W("Není nalezen objekt DATA"),
                                                    W("Není nalezen objekt HIERARCHY")}));
}

}  // namespace
}  // namespace lhx::testing
