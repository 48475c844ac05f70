// The recomputations of a stand group through property writes by name: the two questions
// with their "all" answers, the debarked switch kept off while they run and restored after
// (also when they end by an error), and areas that would divide by zero.
#include <stdexcept>

#include "plan_model/colour_marks.h"
#include "platform/text_encoding.h"
#include "stand_group_fixture.h"

namespace lhx {
namespace {

using platform::AnswerToAll;

class ComputationsTest : public StandGroupTest {
 protected:
  // A storey whose renewal area the planner entered while its species' renewal volume
  // follows the area: recomputing the group asks whether the area may change.
  TEtaz& StoreyWithPlannersRenewalArea(const std::string& key) {
    TEtaz& storey = AddStorey(key);
    storey.SetPropertyText("TO_P", "0.4");
    storey.ZajistiVlastnosti();
    storey.NastavBarvuVlastnosti("TO_P_TAX", clAqua);
    TDrevina& species = AddSpecies(storey, "SM");
    species.SetPropertyText("ZpZadTO", "3");
    species.SetPropertyText("DR_ZAS_HA", "300");
    species.ZajistiVlastnosti();
    return storey;
  }
};

TEST_F(ComputationsTest, RenewalAreaQuestionAndItsAllAnswers) {
  struct Case {
    std::vector<AnswerToAll> answers;
    size_t questions;
    const char* to_p;  // of both storeys after the area doubled
  } cases[] = {{{AnswerToAll::kYes, AnswerToAll::kYes}, 2, "0.8"},
               {{AnswerToAll::kYesToAll}, 1, "0.8"},
               {{AnswerToAll::kNo, AnswerToAll::kNo}, 2, "0.4"},
               {{AnswerToAll::kNoToAll}, 1, "0.4"}};
  for (const Case& c : cases) {
    groups_.UvolniVsechnyPrvky();
    unit_.Switches() = {};
    ui_.questions.clear();
    ui_.to_all_answers.assign(c.answers.begin(), c.answers.end());
    TEtaz& a = StoreyWithPlannersRenewalArea("1");
    TEtaz& b = StoreyWithPlannersRenewalArea("2");
    Group().SetPropertyText("PSK_P_TAX", "2");
    EXPECT_EQ(ui_.questions.size(), c.questions);
    EXPECT_EQ(a.GetPropertyText("TO_P"), c.to_p);
    EXPECT_EQ(b.GetPropertyText("TO_P"), c.to_p);
    const bool yes = std::string(c.to_p) == "0.8";
    EXPECT_EQ(a.BarvaVlastnosti("TO_P_TAX"), yes ? clYellow : clAqua);
    EXPECT_EQ(JeModra(a.Dreviny()[0]->BarvaVlastnosti("DR_TO")), !yes);
    EXPECT_EQ(b.Dreviny()[0]->GetPropertyText("ZpZadTO"), yes ? "3" : "2");
  }
  // A remembered answer holds for later recomputations too.
  ui_.questions.clear();
  StoreyWithPlannersRenewalArea("3");
  Group().SetPropertyText("PSK_P_TAX", "1");
  EXPECT_TRUE(ui_.questions.empty());
}

TEST_F(ComputationsTest, PartialAreaQuestionNoLeavesThePlannersAreas) {
  TEtaz& a = AddStorey("1");
  TEtaz& b = AddStorey("2");
  a.SetPropertyText("ZAKM", "5");
  b.SetPropertyText("ZAKM", "5");
  a.SetPropertyText("ETAZ_PP", "1.5");
  b.SetPropertyText("ETAZ_PP", "0.2");
  a.ZajistiVlastnosti();
  a.NastavBarvuVlastnosti("ETAZ_PP", clAqua);
  ui_.to_all_answers = {AnswerToAll::kNoToAll};
  Group().SetPropertyText("PSK_P_TAX", "1");
  Group().SetPropertyText("PSK_P_TAX", "1.2");
  ASSERT_EQ(ui_.questions.size(), 1u);
  EXPECT_NE(ui_.questions[0].find(platform::W("Mám změnit parciální plochu?")), std::string::npos);
  EXPECT_EQ(a.GetPropertyText("ETAZ_PP"), "1.5");
  EXPECT_EQ(b.GetPropertyText("ETAZ_PP"), "0.2");
}

TEST_F(ComputationsTest, StoreysWithoutWeightShareTheRestEqually) {
  // The other storeys have neither density nor partial area: their weights are all 0.
  TEtaz& planner = AddStorey("1");
  TEtaz& a = AddStorey("2");
  TEtaz& b = AddStorey("3");
  planner.SetPropertyText("ZAKM", "5");
  planner.SetPropertyText("ETAZ_PP", "0.4");
  planner.ZajistiVlastnosti();
  planner.NastavBarvuVlastnosti("ETAZ_PP", clAqua);
  Group().SetPropertyText("PSK_P_TAX", "1");
  EXPECT_EQ(planner.GetPropertyText("ETAZ_PP"), "0.4");
  EXPECT_EQ(a.GetPropertyText("ETAZ_PP"), "0.3");
  EXPECT_EQ(b.GetPropertyText("ETAZ_PP"), "0.3");
}

TEST_F(ComputationsTest, DebarkedSwitchIsOffWhileRecomputingAndRestoredAfter) {
  TEtaz& storey = AddStorey("1");
  storey.SetPropertyText("ZAKM", "10");
  TDrevina& species = AddSpecies(storey, "SM");
  species.SetPropertyText("ZpZadZasT", "dleVsHA");
  species.SetPropertyText("DR_ZAS_HA", "100");
  unit_.Switches().odkor_xml = true;
  Group().SetPropertyText("PSK_P_TAX", "2");
  EXPECT_TRUE(unit_.Switches().odkor_xml);
  EXPECT_EQ(species.GetPropertyText("DR_ZAS_CEL"), "182");  // 200 with bark
  unit_.Switches().odkor_xml = false;
  EXPECT_EQ(species.GetPropertyText("DR_ZAS_CEL"), "200");

  // A recomputation that ends by an error restores the switch as well.
  StoreyWithPlannersRenewalArea("2");
  ui_.on_message = [](const std::string&) { throw std::runtime_error("dialog failed"); };
  unit_.Switches().odkor_xml = true;
  EXPECT_ANY_THROW(Group().SetPropertyText("PSK_P_TAX", "3"));
  ui_.on_message = nullptr;
  EXPECT_TRUE(unit_.Switches().odkor_xml);
}

TEST_F(ComputationsTest, RenewalOfAGroupWithoutAreaChangesNoVolume) {
  TEtaz& storey = AddStorey("1");
  TDrevina& species = AddSpecies(storey, "SM");
  species.SetPropertyText("ZpZadTO", "3");
  species.SetPropertyText("DR_ZAS_CEL", "100");
  Group().SetPropertyText("Plocha", "0.0005");
  Group().SetPropertyText("Skup_TO_P", "0.5");
  EXPECT_EQ(storey.GetPropertyText("TO_P"), "0.5");
  EXPECT_EQ(species.GetPropertyText("DR_TO"), "0");
}

}  // namespace
}  // namespace lhx
