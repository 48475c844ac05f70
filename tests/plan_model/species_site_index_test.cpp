/*
 * Checks site index work: the relative index by a per-species formula and its inverse, and the
 * relative index from the site table by row and column. It also covers table rows by group and
 * age, sample table cells, the height-curve polynomials, and fitting an absolute index to a
 * measured height and age.
 */
#include "plan_model/species_site_index.h"

#include <gtest/gtest.h>

#include "plan_model/species_tables.h"

namespace lhx::plan_model {
namespace {

TEST(SpeciesSiteIndex, RelativeSiteIndexByFormula) {
  EXPECT_EQ(BonRVyhl("SM", 27), 4);  // (36 - 27) / 2 = 4.5, halves to even
  EXPECT_EQ(BonRVyhl("SM", 25), 6);  // 5.5 -> 6
  EXPECT_EQ(BonRVyhl("SM", 8), 0);   // outside 10 to 50
  EXPECT_EQ(BonRVyhl("SM", 50), 1);  // held to 1 at least
  // HB 10 gives 7 and DG 10 is held to 9, while KR, unknown codes and the overlong "SMXXX" give 0.
  EXPECT_EQ(BonRVyhl("HB", 10), 7);
  EXPECT_EQ(BonRVyhl("DG", 10), 9);  // held to 9 at most
  EXPECT_EQ(BonRVyhl("KR", 27), 0);
  EXPECT_EQ(BonRVyhl("XYZ", 27), 0);
  EXPECT_EQ(BonRVyhl("SMXXX", 27), 0);
}

TEST(SpeciesSiteIndex, WritingARelativeSiteIndexStoresTheAbsoluteOne) {
  // A small value is taken as relative and converted, 5 becoming 26 for SM, while 27 passes as
  // absolute. Zero and a species without a formula give 0.
  EXPECT_EQ(BonAToStore("SM", 5), 26);
  EXPECT_EQ(BonAToStore("SM", 0), 0);
  EXPECT_EQ(BonAToStore("SM", 27), 27);
  EXPECT_EQ(BonAToStore("KR", 5), 0);
  // SM's inverse matches 36 - 2r: relative 0 gives 36 and 5 gives 26, while 10 and an overlong
  // code give 0.
  EXPECT_EQ(BonAFromRelative("SM", 0), 36);
  EXPECT_EQ(BonAFromRelative("SM", 10), 0);
  EXPECT_EQ(BonAFromRelative("SMXXX", 5), 0);
  EXPECT_EQ(BonAFromRelative("AK", 9), 8);
}

TEST(SpeciesSiteIndex, RelativeSiteIndexFromTheSiteTable) {
  EXPECT_EQ(BonR("SM", 0, 28, 45), 3);  // row 3, column 10
  EXPECT_EQ(BonR("SM", 0, 9, 45), 0);   // column 0
  EXPECT_EQ(BonR("SM", 7, 28, 45), 7);  // a stored value wins
  EXPECT_EQ(BonR("KR", 7, 28, 45), 0);
  EXPECT_EQ(BonR("SM", 0, 42, 45), 0);            // column 17 is outside the table
  // The columns named here fit (bon_a - 8) / 2: 9 gives 0, 28 gives 10, 40 gives 16 and 42 gives
  // 17.
  EXPECT_EQ(BonRFromSiteTable("SM", 40, 45), 1);  // column 16
}

TEST(SpeciesSiteIndex, SiteIndexesOfARecord) {
  SpeciesValues values;
  values.dr_zkr = " SM ";
  values.bon_a = 28;
  values.vek = 45;
  values.vyska = 20;
  // The record form trims " SM " and uses bon_a and vek, while the fit uses height 20 at age 60.
  EXPECT_EQ(BonR(values), 3);
  EXPECT_EQ(BonRVyhl(values), 4);
  values.vek = 60;
  EXPECT_EQ(FitSiteIndex(values).bon_a, 26);
}

TEST(SpeciesSiteIndex, SiteTableRowsByGroupAndAge) {
  struct Case {
    const char* abbreviation;
    int vek;
    int row;
  };
  // Each group walks its own band of rows by age, e.g. SM 1 to 7 and BO 8 to 14, while JS shares
  // DB's last row 35, BR and OS share 37, and KR has no row.
  const Case cases[] = {
      {"SM", 20, 1},  {"SM", 21, 2},  {"SM", 121, 7},  {"BO", 20, 8},  {"BO", 130, 14},
      {"JD", 50, 15}, {"JD", 51, 16}, {"MD", 50, 17},  {"MD", 90, 18}, {"MD", 91, 19},
      {"DG", 5, 20},  {"BK", 20, 22}, {"BK", 121, 28}, {"DB", 20, 29}, {"DB", 130, 35},
      {"JS", 5, 35},  {"OL", 5, 36},  {"BR", 5, 37},   {"OS", 5, 37},  {"TP", 5, 40},
      {"AK", 50, 38}, {"AK", 51, 39}, {"HB", 50, 41},  {"HB", 51, 42}, {"KR", 50, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SiteTableRow(c.abbreviation, c.vek), c.row) << c.abbreviation << " " << c.vek;
  }
}

TEST(SpeciesSiteIndex, SiteTableCellsFromCornersAndMiddle) {
  // The array is zero-based, so row r and column c sit at [r - 1][c - 1].
  EXPECT_EQ(kSiteIndexTable[0][0], 9);    // row 1, column 1
  EXPECT_EQ(kSiteIndexTable[0][15], 1);   // row 1, column 16
  EXPECT_EQ(kSiteIndexTable[19][14], 4);  // row 20, column 15
  EXPECT_EQ(kSiteIndexTable[19][15], 3);  // row 20, column 16
  EXPECT_EQ(kSiteIndexTable[20][9], 1);   // row 21 (used by no group), column 10
  EXPECT_EQ(kSiteIndexTable[26][7], 6);   // row 27, column 8
  EXPECT_EQ(kSiteIndexTable[34][0], 3);   // row 35, column 1
  EXPECT_EQ(kSiteIndexTable[35][6], 4);   // row 36, column 7
  EXPECT_EQ(kSiteIndexTable[39][10], 6);  // row 40, column 11
  EXPECT_EQ(kSiteIndexTable[41][0], 9);   // row 42, column 1
  EXPECT_EQ(kSiteIndexTable[41][3], 6);   // row 42, column 4
  EXPECT_EQ(kSiteIndexTable[41][15], 1);  // row 42, column 16
}

TEST(SpeciesSiteIndex, HeightCurvePolynomialsAndRanges) {
  // Both polynomials are evaluated at site index 30, and the growth curve gives 20.69 m at age 50.
  EXPECT_NEAR(EvaluateQuintic(kHeightCurves[0].k, 30), 0.0267, 0.00005);
  EXPECT_NEAR(EvaluateQuintic(kHeightCurves[0].p, 30), 0.629, 0.0005);
  EXPECT_NEAR(GrowthCurveHeight(0, 30, 100), 30, 1e-9);  // every curve reaches c at age 100
  EXPECT_NEAR(GrowthCurveHeight(0, 30, 50), 20.6923, 0.0001);
  // Each curve keeps the range of absolute site indexes it covers, 14 to 38 for the first.
  EXPECT_EQ(kHeightCurves[0].lowest, 14);
  EXPECT_EQ(kHeightCurves[0].highest, 38);
  EXPECT_EQ(kHeightCurves[0].k[0], 6.613055e-10);
  EXPECT_EQ(kHeightCurves[0].p[5], -0.7748832);
  EXPECT_EQ(kHeightCurves[6].lowest, 18);
  EXPECT_EQ(kHeightCurves[6].k[3], 0.0005014346);
  EXPECT_EQ(kHeightCurves[6].p[2], -0.0001184371);
  EXPECT_EQ(kHeightCurves[12].lowest, 26);
  EXPECT_EQ(kHeightCurves[12].highest, 40);
  EXPECT_EQ(kHeightCurves[12].k[0], -1.073444e-08);
  EXPECT_EQ(kHeightCurves[12].p[5], -3.516636);
}

TEST(SpeciesSiteIndex, FitsTheSiteIndexToHeightAndAge) {
  // 20 m at 60 lies between the 24 and 26 curves and fits to 26. 40 m exceeds the highest curve,
  // so the fit takes 38 and reports disagreement, while age 15 fits nothing and KR gives 0.
  SiteIndexFit fit = FitSiteIndex("SM", 20, 60);  // curves at 60: 24 -> 18.6 m, 26 -> 20.2 m
  EXPECT_TRUE(fit.fitted);
  EXPECT_EQ(fit.bon_a, 26);
  EXPECT_TRUE(fit.HeightAndAgeAgree());
  fit = FitSiteIndex("SM", 40, 60);  // above the best curve of the range
  EXPECT_EQ(fit.bon_a, 38);
  EXPECT_FALSE(fit.HeightAndAgeAgree());
  EXPECT_FALSE(FitSiteIndex("SM", 20, 15).fitted);
  EXPECT_EQ(FitSiteIndex("KR", 20, 60).bon_a, 0);
}

}  // namespace
}  // namespace lhx::plan_model
