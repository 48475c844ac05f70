/*
 * Checks the tree-volume helpers. Hmot(diameter, height, code) gives a mean tree volume from one
 * coefficient set; TreeVolumeSet maps species codes onto sets 1 to 11.
 * ComputeVolumeModel(abbreviation, height, diameter) gives V1, V2, Z and Q, and
 * VycetniZakladnaTabul derives a basal area from such a model and the diameter. Cells of
 * kTreeVolumeCoefficients and kStockCurves are compared exactly to pin the tables. The last tests
 * require zeros, not spurious stocks, below the limits, for groups without a model and when a
 * volume is not positive.
 */
#include "plan_model/species_volume.h"

#include <gtest/gtest.h>

#include "plan_model/species_tables.h"

namespace lhx::plan_model {
namespace {

TEST(SpeciesVolume, MeanTreeVolumeByCodeSet) {
  // Six in either the diameter or the height place is below the limit and gives 0.
  EXPECT_EQ(Hmot(6, 30, 1), 0);
  EXPECT_EQ(Hmot(30, 6, 1), 0);
  EXPECT_DOUBLE_EQ(Hmot(30, 25, 1), 0.84);   // set 1: 0.83593
  // Code -1 falls to set 11, like the other codes outside the mapped ranges.
  EXPECT_DOUBLE_EQ(Hmot(30, 25, -1), 1.25);  // set 11: 1.25164
  // The export text keeps two decimals, including for 0.
  EXPECT_EQ(HmotXml(0.84), "0.84");
  EXPECT_EQ(HmotXml(0), "0.00");
}

TEST(SpeciesVolume, CodeRangesSelectTheCoefficientSets) {
  struct Case {
    int code;
    int set;
  };
  const Case cases[] = {{0, 11}, {1, 1},  {9, 1},   {10, 2},  {18, 2},  {19, 11}, {20, 3},
                        {39, 4}, {40, 5}, {48, 5},  {49, 11}, {50, 6},  {51, 7},  {52, 8},
                        {59, 8}, {60, 5}, {62, 5},  {63, 9},  {64, 10}, {65, 10}, {66, 11},
                        {70, 5}, {72, 5}, {73, 11}, {74, 6},  {82, 6},  {83, 11}, {-1, 11}};
  // The boundary codes show that the gaps 0, 19, 49, 66, 73 and 83 and negative codes use set 11,
  // that 60–62 and 70–72 reuse set 5, and that 74–82 reuse set 6.
  for (const Case& c : cases) EXPECT_EQ(TreeVolumeSet(c.code), c.set) << c.code;
}

TEST(SpeciesVolume, CoefficientSetCellsFromCornersAndMiddle) {
  // Exact comparison: the literals here must match the table's literals, not merely be close to
  // them.
  EXPECT_EQ(kTreeVolumeCoefficients[0].c0, 2.5);
  EXPECT_EQ(kTreeVolumeCoefficients[0].c3, 0.0053);
  EXPECT_EQ(kTreeVolumeCoefficients[5].c0, -1.2748);
  EXPECT_EQ(kTreeVolumeCoefficients[5].c2, 0.0188);
  EXPECT_EQ(kTreeVolumeCoefficients[10].c0, 3.533);
  EXPECT_EQ(kTreeVolumeCoefficients[10].c1, 0.0378);
  EXPECT_EQ(kTreeVolumeCoefficients[10].c3, 0.005276);
}

TEST(SpeciesVolume, StockCurveCellsFromCornersAndMiddle) {
  EXPECT_EQ(kStockCurves[0].c[0], -3.337858e-6);
  EXPECT_EQ(kStockCurves[0].c[5], -9.9649);
  EXPECT_EQ(kStockCurves[0].cap, 45);
  EXPECT_EQ(kStockCurves[0].slope, 38);
  EXPECT_EQ(kStockCurves[5].c[2], -0.07104336);
  EXPECT_EQ(kStockCurves[5].slope, 32);
  EXPECT_EQ(kStockCurves[6].cap, 0);
  EXPECT_EQ(kStockCurves[12].c[0], -6.289606e-7);
  EXPECT_EQ(kStockCurves[12].c[5], 0.4598147);
  EXPECT_EQ(kStockCurves[12].cap, 0);
}

TEST(SpeciesVolume, VolumeModelOfSpruceBeechAndHornbeam) {
  struct Case {
    const char* abbreviation;
    double v1, v2, z, q;
  };
  const Case cases[] = {
      {"SM", 0.800021, 0.795024, 525.989588, 522.703911},
      {"BK", 0.833456, 0.876749, 378.419763, 398.076556},
      {"HB", 1.249337, 1.629199, 328.138462, 427.909247},
  };
  for (const Case& c : cases) {
    // The arguments are height 25 and diameter 30, the spruce record of the stock tests, whose Q
    // 522.7 and V2 0.795 appear there.
    const VolumeModel model = ComputeVolumeModel(c.abbreviation, 25, 30);
    EXPECT_NEAR(model.v1, c.v1, 1e-6) << c.abbreviation;
    EXPECT_NEAR(model.v2, c.v2, 1e-6) << c.abbreviation;
    EXPECT_NEAR(model.z, c.z, 1e-5) << c.abbreviation;
    EXPECT_NEAR(model.q, c.q, 1e-5) << c.abbreviation;
  }
  EXPECT_NEAR(VycetniZakladnaTabul(ComputeVolumeModel("SM", 25, 30), 30), 46.473754, 1e-5);
}

TEST(SpeciesVolume, HeightAboveTheCapGrowsByTheSlope) {
  // Above the curve's cap, Z keeps growing by the slope: 1437.6 at 50 m against 526.0 at 25 m.
  EXPECT_NEAR(ComputeVolumeModel("SM", 50, 30).z, 1437.560159, 1e-5);
}

TEST(SpeciesVolume, NoModelBelowTheLimitsOrForGroupsWithoutOne) {
  // Diameter 5, height 5, KR without a model and the unknown XYZ all produce an all-zero model.
  for (const VolumeModel& model :
       {ComputeVolumeModel("SM", 25, 5), ComputeVolumeModel("SM", 5, 30),
        ComputeVolumeModel("KR", 25, 30), ComputeVolumeModel("XYZ", 25, 30)}) {
    EXPECT_EQ(model.v1, 0);
    EXPECT_EQ(model.v2, 0);
    EXPECT_EQ(model.z, 0);
    EXPECT_EQ(model.q, 0);
    EXPECT_EQ(VycetniZakladnaTabul(model, 30), 0);
  }
}

TEST(SpeciesVolume, NoStockFromAMeanTreeWithoutVolume) {
  // The beech form factors turn both volumes negative for a very thick tree of middle height;
  // their ratio would give a positive stock out of nothing.
  const VolumeModel beech = ComputeVolumeModel("BK", 45, 200);
  EXPECT_LT(beech.v1, 0);
  // A negative V1 forces V2 and Q to zero, so no basal area follows.
  EXPECT_EQ(beech.v2, 0);
  EXPECT_EQ(beech.q, 0);
  EXPECT_EQ(VycetniZakladnaTabul(beech, 200), 0);
}

TEST(SpeciesVolume, AlderBelowItsVolumeThresholdHasNoStock) {
  const VolumeModel alder = ComputeVolumeModel("OL", 6, 6);  // V1 below 0.011
  EXPECT_GT(alder.v1, 0);
  // Although V1 is positive, V2 and Q are zero below the alder threshold.
  EXPECT_EQ(alder.v2, 0);
  EXPECT_EQ(alder.q, 0);
}

}  // namespace
}  // namespace lhx::plan_model
