// Stand groups through their properties by name: areas and their export texts, the
// designation and its look-up, the remark sections, the felling-map areas, and the
// recomputations that writing the group's area runs.
#include "framework/number_text.h"
#include "plan_model/colour_marks.h"
#include "platform/text_encoding.h"
#include "stand_group_fixture.h"

namespace lhx {
namespace {

TEST_F(StandGroupTest, AreasAndTheirExportTexts) {
  TPorostniSkupina& g = Group();
  EXPECT_EQ(g.GetPropertyText("PSK_P"), "1");  // a new group has 1 ha
  // Each case writes an export property and reads it back: PSK_P_XML keeps two decimals and
  // accepts a decimal comma, PSK_V_XML and PSK_P0_XML keep four, and surrounding blanks are
  // tolerated.
  struct Case {
    const char* property;
    const char* written;
    const char* read;
  } cases[] = {
      {"PSK_P_XML", "1.125", "1.12"},  // halves to even
      {"PSK_P_XML", "1,375", "1.38"},
      {"PSK_V_XML", "1.2345", "1.2300"},
      {"PSK_P0_XML", " 2.5 ", "2.5000"},  // as the measured area
  };
  for (const Case& c : cases) {
    g.SetPropertyText(c.property, c.written);
    EXPECT_EQ(g.GetPropertyText(c.property), c.read) << c.property << " " << c.written;
  }
  g.SetPropertyText("PSK_P", "0.0005");  // too small: ignored
  // The ignored write leaves the last accepted 1.375, which still reads 1.38.
  EXPECT_EQ(g.GetPropertyText("PSK_P_XML"), "1.38");
}

TEST_F(StandGroupTest, DesignationIsNormalisedInSettersAndLookUps) {
  // The new element's key is normalised as well: the backslash becomes "/", and each part is
  // padded as in the element name.
  groups_.SetPropertyText("NovyPrvek", "1a\\2");
  TPorostniSkupina& g = *groups_.Current();
  EXPECT_EQ(g.GetName(), "SKUP  1a/ 2 ");
  // Upper-case letters are stored in lower case; PSK_XML drops the padding.
  g.SetPropertyText("PSK", "1A\\2");
  EXPECT_EQ(g.GetPropertyText("PSK"), " 1a/ 2 ");
  EXPECT_EQ(g.GetPropertyText("PSK_XML"), "1a/2");
  // Look-ups normalise the same way, so "1a/2" finds the group, while an unknown key leaves no
  // current element.
  groups_.SetPropertyText("JmenoAktualnihoPrvku", "X");
  EXPECT_EQ(groups_.Current(), nullptr);
  groups_.SetPropertyText("JmenoAktualnihoPrvku", "1a/2");
  EXPECT_EQ(groups_.Current(), &g);

  // Renaming a group to the designation of another one is refused.
  groups_.SetPropertyText("NovyPrvek", "3");
  TPorostniSkupina& other = *groups_.Current();
  other.SetPropertyText("PSK", "3");
  // The refused rename keeps both the designation and the element name, reports once and beeps.
  other.SetPropertyText("PSK", "1a/2");
  EXPECT_EQ(other.GetPropertyText("PSK"), " 3 ");
  EXPECT_EQ(other.GetName(), "SKUP  3 ");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0], platform::W("Porostní skupina \" 1a/ 2 \" už existuje. Stávající "
                                         "skupina nebude přejmenována."));
  EXPECT_EQ(ui_.beeps, 32);
}

TEST_F(StandGroupTest, RemarkSections) {
  struct Case {
    const char* text;
    const char* poznamka;
    const char* nmd;
    const char* dto;
  } cases[] = {
      {"just a remark", "just a remark", "", ""},
      {"r NMD:a DTO:b", "r ", "a ", "b"},
      {"r DTO:b NMD:a", "r ", "a", "b "},
  };
  TPorostniSkupina& g = Group();
  // Text after NMD: goes to the NMD section and text after DTO: to the DTO section, in either
  // order; the text before the first marker is the remark, and each section keeps the blank that
  // preceded the next marker.
  for (const Case& c : cases) {
    g.SetPropertyText("PSK_TEXT", c.text);
    EXPECT_EQ(g.GetPropertyText("Poznamka_Text"), c.poznamka) << c.text;
    EXPECT_EQ(g.GetPropertyText("NMD_Text"), c.nmd) << c.text;
    EXPECT_EQ(g.GetPropertyText("DTO_Text"), c.dto) << c.text;
  }
  EXPECT_EQ(g.GetPropertyText("JePritomenNMD_DTO"), "True");
}

TEST_F(StandGroupTest, FellingMapAreaBySrafa) {
  TPorostniSkupina& g = Group();
  g.SetPropertyText("SRAFA", "31006");
  // With SRAFA 31006 the area is kept under Pl_Zasahu_P0135, and TO_P_P0135 reads 0.
  g.SetPropertyText("Pl_Zasahu_P0135", "0.7");
  EXPECT_EQ(g.GetPropertyText("Pl_Zasahu_P0135"), "0.7");
  EXPECT_EQ(g.GetPropertyText("TO_P_P0135"), "0");  // the second area took it
  g.SetPropertyText("SRAFA", "5");
  g.SetPropertyText("Pl_Zasahu_P0135", "0.9");
  // With SRAFA 5 the written area is not kept.
  EXPECT_EQ(g.GetPropertyText("Pl_Zasahu_P0135"), "0");
}

TEST_F(StandGroupTest, PartialAreasFollowDensityAndAddUpToTheArea) {
  TEtaz& a = AddStorey("1");
  TEtaz& b = AddStorey("2");
  TPorostniSkupina& g = Group();
  struct Case {
    int zakm_a, zakm_b;
    double area;
    const char* pp_a;
    const char* pp_b;
  } cases[] = {{6, 4, 1.0, "0.6", "0.4"}, {0, 0, 1.0, "0.5", "0.5"}, {1, 2, 1.0, "0.33", "0.67"}};
  // Writing the group area splits it over the storeys by density: 6 and 4 give 0.6 and 0.4, zero
  // densities give equal halves, and 1 and 2 give the rounded 0.33 and 0.67, still summing to the
  // area.
  for (const Case& c : cases) {
    a.SetPropertyInt("ZAKM", c.zakm_a);
    b.SetPropertyInt("ZAKM", c.zakm_b);
    g.SetPropertyText("PSK_P_TAX", std::to_string(c.area));
    EXPECT_EQ(a.GetPropertyText("ETAZ_PP"), c.pp_a);
    EXPECT_EQ(b.GetPropertyText("ETAZ_PP"), c.pp_b);
    EXPECT_NEAR(TextToFloat(g.GetPropertyText("PSK_PzEtaz_PP")), c.area, 1e-9);
  }
  // Both texts list storey 2 before storey 1, in two layouts.
  EXPECT_EQ(g.GetPropertyText("PSKzEtaziProKont1"), " 2/ 1");
  EXPECT_EQ(g.GetPropertyText("PSKzEtazi3"), " 2 / 1 ");
}

TEST_F(StandGroupTest, DoublingTheAreaDoublesInterventionsButKeepsThePlannersValues) {
  TEtaz& e = AddStorey("1");
  e.SetPropertyText("PRO_P", "0.3");
  e.SetPropertyText("TV_P", "0.2");
  e.SetPropertyText("TO_P", "0.4");
  // The properties must exist before TV_P_TAX is coloured aqua, the mark of a value the planner
  // entered.
  e.ZajistiVlastnosti();
  e.NastavBarvuVlastnosti("TV_P_TAX", clAqua);
  // Raising the area from 1 to 2 doubles PRO_P and, through the storey's share, TO_P, but leaves
  // the aqua-marked TV_P alone.
  Group().SetPropertyText("PSK_P_TAX", "2");
  EXPECT_EQ(e.GetPropertyText("PRO_P"), "0.6");
  EXPECT_EQ(e.GetPropertyText("TV_P"), "0.2");  // aqua: entered by the planner
  EXPECT_EQ(e.GetPropertyText("TO_P"), "0.8");  // through its share of the area
  EXPECT_EQ(e.GetPropertyText("ETAZ_PP"), "2");
}

TEST_F(StandGroupTest, ZeroOldAreaIsReportedAndNothingRecomputed) {
  TEtaz& e = AddStorey("1");
  e.SetPropertyText("PRO_P", "0.3");
  TPorostniSkupina& g = Group();
  g.SetPropertyText("Plocha", "0");
  // With an old area of 0 there is no ratio to scale by: the write is reported and PRO_P stays
  // 0.3.
  g.SetPropertyText("PSK_P_TAX", "2");
  EXPECT_EQ(e.GetPropertyText("PRO_P"), "0.3");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].find("je plocha skupiny rovna 0"), std::string::npos);
}

}  // namespace
}  // namespace lhx
