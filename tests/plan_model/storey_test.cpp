// Storeys and afforestation through their properties by name.
#include "platform/text_encoding.h"
#include "stand_group_fixture.h"

namespace lhx {
namespace {

TEST_F(StandGroupTest, StoreyDesignationIsNormalisedInSettersAndLookUps) {
  struct Case {
    const char* written;
    const char* stored;
  } cases[] = {{"1", " 1 "}, {"12", "12 "}, {"1A", " 1a"}, {"A B C", "a b c"}};
  TEtaz& e = AddStorey("9");
  // One character is padded on both sides, two on the right, a digit with a letter gets a leading
  // blank, and letters are lowered; the element name follows the stored form.
  for (const Case& c : cases) {
    e.SetPropertyText("ETAZ", c.written);
    EXPECT_EQ(e.GetPropertyText("ETAZ"), c.stored) << c.written;
    EXPECT_EQ(e.GetName(), std::string("ETAZ ") + c.stored);
  }
  // ETAZ_XML is written through the same normalisation and read back without padding.
  e.SetPropertyText("ETAZ_XML", "2");
  EXPECT_EQ(e.GetPropertyText("ETAZ"), " 2 ");
  EXPECT_EQ(e.GetPropertyText("ETAZ_XML"), "2");
  TEtazMN& storeys = *Group().EtazMN();
  storeys.SetPropertyText("JmenoAktualnihoPrvku", "2");
  EXPECT_EQ(storeys.Current(), &e);
  // Adding " 2" finds the storey under its normalised key, so no second storey is made.
  storeys.SetPropertyText("NovyPrvek", " 2");  // exists under its normalised key
  EXPECT_EQ(storeys.PocetPrvku(), 1);
}

TEST_F(StandGroupTest, StoreyExportTextsAndUrgencies) {
  TEtaz& e = AddStorey("1");
  EXPECT_EQ(e.GetPropertyText("ZAKM_XML"), "10");  // 0 is exported as full density
  e.SetPropertyText("ZAKM", "7");
  EXPECT_EQ(e.GetPropertyText("ZAKM_XML"), "7");
  e.SetPropertyText("TO_P", "0.125");
  // The export text keeps two decimals: 0.125 reads 0.12.
  EXPECT_EQ(e.GetPropertyText("TO_P_XML"), "0.12");
  // Age steps count decades upward: 0 is step 0, ages 1 to 10 are step 1 and 11 is step 2.
  for (auto [age, step] : {std::pair{0, "0"}, {1, "1"}, {10, "1"}, {11, "2"}}) {
    e.SetPropertyInt("VEK", age);
    EXPECT_EQ(e.GetPropertyText("VekovyStupen"), step) << age;
  }

  e.SetPropertyText("TO_NAL", "5");
  // TO_NAL takes the P0135 value only when it is smaller, the more urgent one; TO_ZPUSOB takes the
  // higher one.
  e.SetPropertyText("TO_NAL_P0135", "3");
  EXPECT_EQ(e.GetPropertyText("TO_NAL"), "3");  // more urgent
  e.SetPropertyText("TO_NAL_P0135", "7");
  EXPECT_EQ(e.GetPropertyText("TO_NAL"), "3");
  e.SetPropertyText("TO_ZPUSOB", "5");
  e.SetPropertyText("TO_ZPUSOB_P0135", "7");
  EXPECT_EQ(e.GetPropertyText("TO_ZPUSOB"), "7");  // higher method
  e.SetPropertyText("TO_ZPUSOB", "0");
  EXPECT_EQ(e.GetPropertyText("TO_ZPUSOB"), "");
}

TEST_F(StandGroupTest, MzdTextsKeepTheValueOnBadInput) {
  TEtaz& e = AddStorey("1");
  // A new storey has MZD -1, MZDi 0 and an empty MZDs.
  EXPECT_EQ(e.GetPropertyText("MZD"), "-1");
  EXPECT_EQ(e.GetPropertyText("MZDi"), "0");
  EXPECT_EQ(e.GetPropertyText("MZDs"), "");
  e.SetPropertyText("MZDs", "25");
  e.SetPropertyText("MZDs", "2x");  // reported, value kept
  EXPECT_EQ(e.GetPropertyText("MZDs"), "25");
  ASSERT_EQ(ui_.messages.size(), 1u);
  e.SetPropertyInt("VEK", 60);
  // MZD is required at age 85 but not at 60; the export is empty when it is not required, and an
  // empty MZDs exports as 0.
  EXPECT_EQ(e.GetPropertyText("MusiBytMZD"), "False");
  EXPECT_EQ(e.GetPropertyText("MZD_xml"), "");
  e.SetPropertyInt("VEK", 85);
  EXPECT_EQ(e.GetPropertyText("MusiBytMZD"), "True");
  EXPECT_EQ(e.GetPropertyText("MZD_xml"), "25");
  e.SetPropertyText("MZDs", "");
  EXPECT_EQ(e.GetPropertyText("MZD_xml"), "0");

  // Bad text in PRO_NAL is reported, and its integer form answers 0.
  e.SetPropertyText("PRO_NAL", "x1");
  EXPECT_EQ(e.GetPropertyText("PRO_NALi"), "0");  // reported, answers 0
  EXPECT_EQ(ui_.messages.size(), 2u);
}

TEST_F(StandGroupTest, HarvestPercentageByRotationRegenerationAndAge) {
  TEtaz& e = AddStorey("1");
  struct Case {
    int obmyti, obn_doba, vek;
    const char* percent;
  } cases[] = {{100, 30, 100, "50"},
               {100, 25, 100, "67"},
               {100, 70, 100, "0"},
               {100, 20, 40, "0"},
               {100, 60, 200, "100"}};
  // In the cases, a shorter regeneration period raises the percentage, while a young stand or a
  // long period gives 0 and an old stand gives 100; M_TEZ_PROC follows PROC_HS.
  for (const Case& c : cases) {
    e.SetPropertyInt("OBMYTI", c.obmyti);
    e.SetPropertyInt("OBN_DOBA", c.obn_doba);
    e.SetPropertyInt("VEK", c.vek);
    EXPECT_EQ(e.GetPropertyText("PROC_HS"), c.percent) << c.obn_doba << " " << c.vek;
    EXPECT_EQ(e.GetPropertyText("M_TEZ_PROC"), c.percent);
  }
  // Writing M_TEZ_PROC replaces the computed value.
  e.SetPropertyInt("M_TEZ_PROC", 12);
  EXPECT_EQ(e.GetPropertyText("M_TEZ_PROC"), "12");
}

TEST_F(StandGroupTest, AfforestationAreaIsSpreadByShares) {
  TEtaz& e = AddStorey("1");
  TZalesneniMN& records = *e.ZalesneniMN();
  auto add = [&records](const char* species, int share) {
    records.SetPropertyText("NovyPrvek", species);
    records.Current()->SetPropertyText("ZAL_DR", species);
    records.Current()->SetPropertyInt("ZAL_DR_P", share);
    return records.Current();
  };
  EXPECT_EQ(e.GetPropertyText("ZAL_P_xml"), "");
  TZalesneni* sm = add("sm", 33);
  TZalesneni* bk = add("BK", 67);
  // The record name uses the upper-cased species, while ZAL_DR reads it without padding.
  EXPECT_EQ(sm->GetName(), "ZAL SM ");
  EXPECT_EQ(sm->GetPropertyText("ZAL_DR"), "SM");
  // The storey's afforestation area is spread by shares (33 and 67), and the SM part counts
  // towards the conifer area.
  e.SetPropertyText("ZAL_P", "1");
  EXPECT_EQ(sm->GetPropertyText("ZAL_P"), "0.33");
  EXPECT_EQ(bk->GetPropertyText("ZAL_P"), "0.67");
  EXPECT_EQ(records.GetPropertyText("Pl_Jehlicnata"), "0.33");
  bk->SetPropertyInt("ZAL_DR_P", 33);
  sm->SetPropertyInt("ZAL_DR_P", 33);
  add("DB", 34);
  // Writing ZAL_P_xml passes through ZAL_P_TAX; shares of 33, 33 and 34 give the last record 0.34.
  e.SetPropertyText("ZAL_P_xml", "1");  // through ZAL_P_TAX: shares sum to 100
  EXPECT_EQ(e.GetPropertyText("ZAL_P_xml"), "1.00");
  EXPECT_EQ(records.Current()->GetPropertyText("ZAL_P"), "0.34");

  // The storey's afforestation kind is copied to each record and marks it as edited.
  e.SetPropertyText("ZAL_DRUH", "3");
  EXPECT_EQ(sm->GetPropertyText("ZAL_DRUH"), "3");
  EXPECT_EQ(sm->GetPropertyText("BylEditovan"), "True");
}

// Renewal by afforestation: a new renewal area gives the afforestation its share of it,
// spread over the records even when their shares are not filled in.
TEST_F(StandGroupTest, AfforestationFollowsTheRenewalAreaWithoutShares) {
  TEtaz& e = AddStorey("1");
  TZalesneniMN& records = *e.ZalesneniMN();
  records.SetPropertyText("NovyPrvek", "SM");
  TElement* sm = records.Current();
  e.SetPropertyText("TO_P", "0.4");
  e.SetPropertyText("ZAL_P", "0.4");
  e.SetPropertyText("ZAL_DRUH", "3");
  e.ZajistiVlastnosti();
  // Doubling the renewal area doubles the afforestation area, and the single record takes all of
  // it although its share is empty.
  e.SetPropertyText("TO_P_TAX", "0.8");
  EXPECT_EQ(sm->GetPropertyText("ZAL_P"), "0.8");
  EXPECT_EQ(e.GetPropertyText("ZAL_P_xml"), "0.80");
}

TEST_F(StandGroupTest, TheFirstOfEqualSharesTakesTheRemainder) {
  TEtaz& e = AddStorey("1");
  TZalesneniMN& records = *e.ZalesneniMN();
  for (const char* species : {"SM", "BK"}) {
    records.SetPropertyText("NovyPrvek", species);
    records.Current()->SetPropertyInt("ZAL_DR_P", 40);
  }
  // Equal shares of 40 sum to only 80; the area is still spread in full, with the first record
  // taking the remainder: 0.6 and 0.4.
  records.SetPropertyText("PlochaZalesneni", "1");
  std::vector<TElement*> members = records.Members();
  EXPECT_EQ(members[0]->GetPropertyText("ZAL_P"), "0.6");
  EXPECT_EQ(members[1]->GetPropertyText("ZAL_P"), "0.4");
}

}  // namespace
}  // namespace lhx
