// The age classes of the stand groups taken from the plan: the main storey's age, keyed so
// that the map's areas find them.
#include "shell/plan_age_classes.h"

#include <gtest/gtest.h>

#include "forest_map/age_classes.h"
#include "forest_map/forest_reading.h"
#include "forest_map/map_panel.h"
#include "framework/class_registry.h"
#include "framework/list_elements.h"
#include "plan_model/compartment.h"
#include "plan_model/register_plan_model.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "platform/scripted_ui.h"
#include "shell/main_tool.h"
#include "shell/read_map.h"
#include "shell/register_all_classes.h"

namespace lhx::shell {
namespace {

// A member of `set` made as the readers make it, with its key property written.
template <class T>
T& NewMember(TLesniMnozina& set, const std::string& key, const char* property) {
  set.SetPropertyText("NovyPrvek", key);
  TElement& member = *set.Members().back();
  member.SetPropertyText(property, key);
  return static_cast<T&>(member);
}

// A map area answering the designation fields as the map's attribute table pads them.
void SetMapArea(TDynamicProperties& area, const std::string& psk) {
  area.SetPropertyText("ODDELENI", " 12");
  area.SetPropertyText("DILEC", "a");
  area.SetPropertyText("POROST", "1");
  area.SetPropertyText("SKUPINA", psk);
}

TEST(PlanAgeClassesTest, MainStoreyGivesTheClassUnderTheGroupsDesignation) {
  if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
  if (FindClass("TPorostniSkupina") == nullptr) RegisterPlanModelClasses();
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  TOddeleni compartment;
  compartment.SetODD(12);
  auto& sub = NewMember<TDilec>(*compartment.DilecMN(), "a", "DIL");
  auto& stand = NewMember<TPorost>(*sub.PorostMN(), "1", "POR");
  // Group 1: the storey with the greater share is the main one, whatever its order.
  auto& first = NewMember<TPorostniSkupina>(*stand.PorostniSkupinaMN(), "1", "PSK");
  auto& young = NewMember<TEtaz>(*first.EtazMN(), "1", "ETAZ");
  young.SetETAZ_PS(0.3);
  young.SetPropertyText("VEK", "25");
  auto& old = NewMember<TEtaz>(*first.EtazMN(), "2", "ETAZ");
  old.SetETAZ_PS(0.7);
  old.SetPropertyText("VEK", "95");
  // Group 2a: a clearing; group 3 has no storey and stays unknown.
  auto& second = NewMember<TPorostniSkupina>(*stand.PorostniSkupinaMN(), "2a", "PSK");
  NewMember<TEtaz>(*second.EtazMN(), "1", "ETAZ").SetETAZ_PS(1);
  NewMember<TPorostniSkupina>(*stand.PorostniSkupinaMN(), "3", "PSK");

  forest_map::AgeClasses ages;
  AddPlanAgeClasses(ages, compartment);
  const struct {
    const char* psk;
    int age_class;
  } cases[] = {{"1", 5}, {"2a ", 0}, {"3", forest_map::kNoAgeClass}};
  for (const auto& c : cases) {
    TDynamicProperties area;
    SetMapArea(area, c.psk);
    EXPECT_EQ(ages.Of(area), c.age_class) << c.psk;
  }
}

TEST(PlanAgeClassesTest, SamplePlanDatabaseGivesAClassToItsGroups) {
  RegisterAllClasses();
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  const std::string plan = std::string(LHX_SAMPLES_DIR) + "/plan";
  const std::string code_lists = std::string(LHX_DATA_DIR) + "/ciselnik";
  forest_map::AgeClasses ages;
  EXPECT_FALSE(ReadPlanAgeClasses(ages, plan + "/MAPA", code_lists));
  EXPECT_TRUE(ages.Empty());
  ASSERT_TRUE(ReadPlanAgeClasses(ages, plan + "/PLAN98", code_lists));
  // Every stand group area of the sample map finds its group's class.
  ProgramSession session;
  session.StartUp({}, plan);
  forest_map::TTarvinnPanel map_panel;
  ForestMapPanel panel(map_panel);
  panel.Init();
  ASSERT_TRUE(ReadForestFrom(panel, plan + "/MAPA", {}));
  auto* layer = static_cast<TEntity*>(forest_map::MapLayers(false)->FindElementByName("ARE_DET"));
  int groups = 0;
  for (TElement* area : static_cast<TEntity*>(layer->GetElement(0))->Elements()) {
    if (area->GetPropertyInt("Druh") != forest_map::kStandGroupKind) continue;
    ++groups;
    EXPECT_NE(ages.Of(*area), forest_map::kNoAgeClass) << area->GetPropertyText("SKUPINA");
  }
  EXPECT_EQ(groups, 48);
}

}  // namespace
}  // namespace lhx::shell
