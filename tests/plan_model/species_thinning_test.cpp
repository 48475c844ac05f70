/*
 * Checks SpocteneNProcentoTV, which reads the thinning percentage from five tables by species,
 * density, age, forest type and site index, then adjusts it by the species' share and its position
 * in the species list. Species without a table answer 99. The brace-initialised ThinningInputs
 * hold, in order: abbreviation, density, age, forest type, site index and share. One test installs
 * a ScriptedUi to count the messages raised for a too-short species key. Single cells of
 * kThinningSpecies and kThinningTables are read to pin their layout. The checks end with the
 * thinning volumes and diameters derived from the percentage, and with KontrolniNObjemHaTV
 * choosing among them by method text.
 */
#include "plan_model/species_thinning.h"

#include <gtest/gtest.h>

#include "plan_model/species_tables.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_model {
namespace {

// Spruce at density 9 and age 45, with no forest type, site index 28 and a share of 50.
ThinningInputs Spruce() {
  return {"SM", 9, 45, "", 28, 50};
}

TEST(SpeciesThinning, PercentageFromTheTablesByAgeAndShare) {
  ThinningInputs in = Spruce();
  EXPECT_EQ(SpocteneNProcentoTV(in), 6);  // table 2: (7 x 5 + 5 x 5) / 10
  // A smaller share lowers the percentage: at share 20 the value 6 is divided by 3.
  in.zast = 20;
  EXPECT_EQ(SpocteneNProcentoTV(in), 2);  // 6 div 3
  in = Spruce();
  // Density 6 is below the table rows and gives 0.
  in.zakm = 6;
  EXPECT_EQ(SpocteneNProcentoTV(in), 0);
  in = {"SM", 10, 110, "", 20, 50};
  EXPECT_EQ(SpocteneNProcentoTV(in), 6);  // table 1, column 9 on both sides
  // An age past the last column keeps reading column 9.
  in.vek = 115;
  EXPECT_EQ(SpocteneNProcentoTV(in), 6);
  in = {"SM", 12, 20, "", 28, 50};  // density above 10 reads row 10; age 20 is column 1
  EXPECT_EQ(SpocteneNProcentoTV(in), 47);
}

TEST(SpeciesThinning, SpeciesWithoutTableAnswerNinetyNine) {
  // An abbreviation that is not on the list answers 99, whatever the share.
  EXPECT_EQ(SpocteneNProcentoTV({"XYZ", 9, 45, "", 28, 50}), 99);
  EXPECT_EQ(SpocteneNProcentoTV({"XYZ", 9, 45, "", 28, 10}), 99);  // position 83 keeps it
  // JX is on the list but has no table, so it answers 99 at share 25.
  EXPECT_EQ(SpocteneNProcentoTV({"JX", 9, 45, "", 28, 25}), 99);
  EXPECT_EQ(SpocteneNProcentoTV({"JX", 9, 45, "", 28, 10}), 33);  // position 28: div 3
  EXPECT_EQ(SpocteneNProcentoTV({"KR", 6, 45, "", 28, 10}), 99);  // 99 whatever the density
}

TEST(SpeciesThinning, ShareAdjustmentByListPosition) {
  // Age 30 at density 9: table 3 gives 7 (BO), table 4 gives 16 (BK, TP, BR, OS, KS, PJ, LMX),
  // table 5 gives 17 (DB, AK).
  struct Case {
    const char* abbreviation;
    int expected;
  };
  const Case cases[] = {{"BO", 2},  {"DB", 8},  {"BK", 8},  {"TP", 8},  {"BR", 32},
                        {"OS", 32}, {"AK", 34}, {"KS", 16}, {"PJ", 16}, {"LMX", 16}};
  for (const Case& c : cases) {
    // At share 10 the table value is divided by 3 (BO), halved (DB, BK, TP), doubled (BR, OS, AK)
    // or kept (KS, PJ, LMX), depending on the species.
    EXPECT_EQ(SpocteneNProcentoTV({c.abbreviation, 9, 30, "", 0, 10}), c.expected)
        << c.abbreviation;
  }
}

TEST(SpeciesThinning, ForestTypeChoosesTheSpruceTableWithoutSiteIndex) {
  // With site index 0, the forest type picks the spruce table: a B in the second place reads table
  // 2.
  EXPECT_EQ(SpocteneNProcentoTV({"SM", 9, 20, "3B1", 0, 50}), 38);  // table 2
  EXPECT_EQ(SpocteneNProcentoTV({"SM", 9, 20, "3K1", 0, 50}), 0);   // table 1
  // A lower-case b, or a forest type of one character, gives the same 0 as the table 1 case.
  EXPECT_EQ(SpocteneNProcentoTV({"SM", 9, 20, "3b1", 0, 50}), 0);
  EXPECT_EQ(SpocteneNProcentoTV({"SM", 9, 20, "3", 0, 50}), 0);
}

TEST(SpeciesThinning, ShortKeyIsReportedEachTimeItIsBuilt) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  // A one-letter abbreviation is too short to build the list key; it is reported and answers 99.
  EXPECT_EQ(SpocteneNProcentoTV({"S", 9, 45, "", 28, 50}), 99);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(SpocteneNProcentoTV({" s ", 9, 45, "", 28, 10}), 99);  // the share look-up too
  // Blanks and lower case do not turn " s " into a valid key: the key is built and reported twice,
  // once for the table and once for the share.
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[0], platform::W("Chybné zadání dřeviny"));
}

TEST(SpeciesThinning, ListAndTableCellsFromCornersAndMiddle) {
  // Abbreviations are padded to three characters. Indices count from zero, so the one-based list
  // positions in the comments are one higher than the index.
  EXPECT_STREQ(kThinningSpecies[0].abbreviation, "SM ");
  EXPECT_EQ(kThinningSpecies[13].group, 12);  // 14 DG
  EXPECT_STREQ(kThinningSpecies[27].abbreviation, "JX ");
  EXPECT_EQ(kThinningSpecies[27].group, 13);
  EXPECT_STREQ(kThinningSpecies[49].abbreviation, "AK ");
  EXPECT_STREQ(kThinningSpecies[76].abbreviation, "KS ");
  EXPECT_EQ(kThinningSpecies[80].group, 13);  // 81 KR
  EXPECT_STREQ(kThinningSpecies[81].abbreviation, "SOU");
  // kThinningTables[0] is table 1. Exact cells at corners and middle catch a shifted row or
  // column.
  EXPECT_EQ(kThinningTables[0][0][0], 0);
  EXPECT_EQ(kThinningTables[0][3][8], 6);
  EXPECT_EQ(kThinningTables[1][0][0], 10);
  EXPECT_EQ(kThinningTables[1][1][0], 29);
  EXPECT_EQ(kThinningTables[2][2][4], 6);
  EXPECT_EQ(kThinningTables[2][3][0], 19);
  EXPECT_EQ(kThinningTables[3][2][2], 13);
  EXPECT_EQ(kThinningTables[3][3][8], 9);
  EXPECT_EQ(kThinningTables[4][0][8], 2);
  EXPECT_EQ(kThinningTables[4][3][1], 26);
}

TEST(SpeciesThinning, VolumesAndDiametersFromThePercentage) {
  SpeciesValues values;
  values.dr_zkr = "SM";
  values.bon_a = 28;
  values.zakm = 9;
  values.vek = 45;
  values.zast = 50;
  values.tloustka = 30;
  values.dr_zas_ha = 250;
  values.dr_zas_cel = 500;
  values.dr_tv = 100;
  // The percentage from these inputs is 6, so 250 × 6 / 100 = 15 per hectare and 500 × 6 / 100 =
  // 30 in total.
  EXPECT_EQ(SpocteneNObjemHaTV(values), 15);
  EXPECT_EQ(SpocteneDrTV(values), 30);
  // Here the 0.2 is dr_tv / dr_zas_cel = 100 / 500.
  EXPECT_EQ(PrumerTloustTV(values), 23);                        // (0.2 x 0.3 + 0.7) x 30 = 22.8
  EXPECT_EQ(PrumerTloustTVzeSpoctenehoProcentaTV(values), 22);  // (0.06 x 0.3 + 0.7) x 30
  values.dr_tv = 0;
  // Without a thinning volume, the thinning diameter is 0.
  EXPECT_EQ(PrumerTloustTV(values), 0);
}

TEST(SpeciesThinning, CheckedThinningVolumeByMethod) {
  SpeciesValues values;
  values.dr_zkr = "BK";
  values.dr_zas_ha = 250;
  values.n_procento_tv = 10;
  values.n_objem_ha_tv = 40;
  values.dr_tv = 90;
  values.tv_p = 2;
  values.zpzadtv = "1";
  // Method 1 applies n_procento_tv to the stock: 250 × 10 / 100 = 25.
  EXPECT_EQ(KontrolniNObjemHaTV(values), 25);
  values.zpzadtv = "2";
  // Method 2 keeps the stored 40; method 3 divides dr_tv by the thinning area, 90 / 2 = 45.
  EXPECT_EQ(KontrolniNObjemHaTV(values), 40);
  values.zpzadtv = "3";
  EXPECT_EQ(KontrolniNObjemHaTV(values), 45);
  values.tv_p = 0.0005;
  // A thinning area too small to divide by gives 0, and an unknown method keeps the stored value.
  EXPECT_EQ(KontrolniNObjemHaTV(values), 0);
  values.zpzadtv = "x";
  EXPECT_EQ(KontrolniNObjemHaTV(values), 40);
}

}  // namespace
}  // namespace lhx::plan_model
