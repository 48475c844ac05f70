// Species and damage records through their properties by name: the abbreviation, the
// forwarding to the species computations with the storey's and group's values, the bark
// switch, the storey sums and the renewal volumes the storey's renewal area drives.
#include "plan_model/colour_marks.h"
#include "platform/text_encoding.h"
#include "stand_group_fixture.h"

namespace lhx {
namespace {

TEST_F(StandGroupTest, AbbreviationSiteIndexAndThinningThroughTheStorey) {
  TEtaz& e = AddStorey("1");
  TDrevina& d = AddSpecies(e, "sm");
  // The lower-case abbreviation is upper-cased in the property, while the name keeps a trailing
  // blank.
  EXPECT_EQ(d.GetName(), "DREV SM ");
  EXPECT_EQ(d.GetPropertyText("DR_ZKR"), "SM");
  EXPECT_EQ(d.GetPropertyText("Jehlicnaty"), "True");
  d.SetPropertyText("BON_A", "5");  // a relative site index
  // Relative 5 is stored as absolute 26, as BonAToStore gives for SM.
  EXPECT_EQ(d.GetPropertyText("BON_A"), "26");
  d.SetPropertyText("BON_A_XML", "28");
  e.SetPropertyInt("VEK", 45);
  // Site index 28 at storey age 45 reads relative 3 from the site table.
  EXPECT_EQ(d.GetPropertyText("BON_R"), "3");
  e.SetPropertyInt("ZAKM", 9);
  d.SetPropertyInt("ZAST", 50);
  // The computed thinning percentage follows stocking with the storey's ZAKM of 9: stocking 50
  // gives 6 and 20 gives 2.
  EXPECT_EQ(d.GetPropertyText("SpocteneN_ProcentoTV"), "6");
  d.SetPropertyInt("ZAST", 20);
  EXPECT_EQ(d.GetPropertyText("SpocteneN_ProcentoTV"), "2");
  EXPECT_EQ(d.GetPropertyText("CeleOznaceni"),
            " Skup:  1  " + platform::W("Etáž") + ":  1  Drev: SM");
  // Without code lists: the species' number is 0 rather than an error.
  EXPECT_EQ(d.GetPropertyText("Cislo_SLHP"), "0");
  EXPECT_EQ(d.GetPropertyText("DR_ZKRvPoradku"), "True");
}

TEST_F(StandGroupTest, BarkAwareVolumesFollowTheDebarkedSwitch) {
  TEtaz& e = AddStorey("1");
  TDrevina& bk = AddSpecies(e, "BK");
  TDrevina& sm = AddSpecies(e, "SM");
  bk.SetPropertyInt("DR_ZAS_CEL", 1000);
  sm.SetPropertyInt("DR_ZAS_CEL", 1000);
  EXPECT_EQ(e.GetPropertyText("Etaz_ZAS_CELK"), "2000");
  // With the debarked switch on, both species and the storey total read debarked: 870 + 909 =
  // 1779.
  unit_.Switches().odkor_xml = true;
  EXPECT_EQ(bk.GetPropertyText("DR_ZAS_CEL"), "870");
  EXPECT_EQ(sm.GetPropertyText("DR_ZAS_CEL"), "909");
  EXPECT_EQ(e.GetPropertyText("Etaz_ZAS_CELK"), "1779");
  // Writing 870 with the switch on stores the volume with bark, which reads as 1001 once the
  // switch is off.
  bk.SetPropertyInt("DR_ZAS_CEL", 870);
  unit_.Switches().odkor_xml = false;
  EXPECT_EQ(bk.GetPropertyText("DR_ZAS_CEL"), "1001");

  bk.SetPropertyInt("DR_ZAS_CELed", 1001);  // unchanged: no edit mark
  EXPECT_EQ(bk.GetPropertyText("BylEditovan"), "False");
  // The edit mark turns True only when the written value differs from the stored 1001.
  bk.SetPropertyInt("DR_ZAS_CELed", 1200);
  EXPECT_EQ(bk.GetPropertyText("BylEditovan"), "True");
  bk.SetPropertyInt("DR_TV", 30);
  sm.SetPropertyInt("DR_TV", 20);
  // The storey's species set sums thinning separately for the broadleaved BK and the coniferous
  // SM.
  EXPECT_EQ(e.DrevinaMN()->GetPropertyText("TV_listnata"), "30");
  EXPECT_EQ(e.DrevinaMN()->GetPropertyText("TV_jehlicnata"), "20");
}

TEST_F(StandGroupTest, RenewalAreaScalesTheOrdinaryRenewalVolumes) {
  TEtaz& e = AddStorey("1");
  TDrevina& d = AddSpecies(e, "SM");
  d.ZajistiVlastnosti();  // ordinary colours
  TDrevina& planned = AddSpecies(e, "BK");
  planned.ZajistiVlastnosti();
  // Marking the planned species' DR_TO aqua keeps it out of the rescaling below.
  planned.NastavBarvuVlastnosti("DR_TO", clAqua);
  d.SetPropertyInt("DR_TO", 100);
  planned.SetPropertyInt("DR_TO", 100);
  e.SetPropertyText("TO_P", "0.5");
  unit_.Switches().odkor_xml = true;
  // Halving the renewal area from 0.5 to 0.25 halves the ordinarily coloured DR_TO from 100 to 50,
  // while the aqua one stays 100 and TO_P follows the new area.
  e.SetPropertyText("TO_P_TAX", "0.25");
  EXPECT_TRUE(unit_.Switches().odkor_xml);  // restored after the recomputation
  unit_.Switches().odkor_xml = false;
  EXPECT_EQ(e.GetPropertyText("TO_P"), "0.25");
  EXPECT_EQ(d.GetPropertyText("DR_TO"), "50");
  EXPECT_EQ(planned.GetPropertyText("DR_TO"), "100");
}

TEST_F(StandGroupTest, DamageRecords) {
  TDrevina& d = AddSpecies(AddStorey("1"), "SM");
  TPoskozeniMN& damage = *d.PoskozeniMN();
  // Setting "NovyPrvekVzdy" adds a damage record, which becomes the set's current one.
  damage.SetPropertyText("NovyPrvekVzdy", "x");
  TPoskozeni& p = *damage.Current();
  p.SetPropertyInt("POSKOZ_D", 5);
  EXPECT_EQ(p.GetName(), "POSK 5");
  struct Case {
    int extent;
    const char* r10;
    const char* xml;
  } cases[] = {{4, "1", "1"}, {25, "2", "2"}, {0, "1", ""}};
  for (const Case& c : cases) {
    p.SetPropertyInt("POSKOZ_R", c.extent);
    EXPECT_EQ(p.GetPropertyText("POSKOZ_R10"), c.r10) << c.extent;
    EXPECT_EQ(p.GetPropertyText("POSKOZ_R_xml"), c.xml) << c.extent;
  }
  p.SetPropertyInt("POSKOZ_R", 30);
  // The species joins damage code and extent as "code-extent%".
  EXPECT_EQ(d.GetPropertyText("Poskozeni_Ciselne_Prelamane"), "5-30%");
  p.SetPropertyText("POSKOZ_R_xml", "4");
  // Writing the XML digit stores ten times its value.
  EXPECT_EQ(p.GetPropertyText("POSKOZ_R"), "40");
}

}  // namespace
}  // namespace lhx
