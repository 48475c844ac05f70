/*
 * Checks the species catalogue and its lookups: how many abbreviations the catalogue lines hold,
 * and the growth group and increment class at each corner of the table. It also covers how lookups
 * treat case, blanks, length and unknown codes, the conifer test, and bark conversion of volumes.
 */
#include "plan_model/species_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "plan_model/species_bark.h"
#include "plan_model/species_tables.h"

namespace lhx::plan_model {
namespace {

TEST(SpeciesCatalogue, HoldsEightyFourUniqueAbbreviations) {
  int count = 0;
  for (const CatalogueLine& line : kSpeciesCatalogue) {
    std::string text = line.abbreviations;
    // A line of n abbreviations parted by single spaces holds n - 1 spaces, hence the added one.
    count += static_cast<int>(std::count(text.begin(), text.end(), ' ')) + 1;
  }
  EXPECT_EQ(count, 84);
}

TEST(SpeciesCatalogue, GroupAndClassOfEveryCornerOfTheTable) {
  struct Case {
    const char* abbreviation;
    int group;
    int increment_class;
  };
  const Case cases[] = {
      {"SM", 0, 0},  {"JX", 0, 0},  {"SOU", 0, 4}, {"SOJ", 0, 4},  {"BO", 1, 1},  {"BL", 1, 1},
      {"MDX", 2, 1}, {"JDX", 3, 0}, {"DB", 4, 3},  {"PL", 4, 3},   {"SOL", 4, 4}, {"BK", 5, 2},
      {"KJ", 5, 2},  {"JSU", 6, 2}, {"MK", 7, 2},  {"OLZ", 8, 2},  {"OS", 9, 2},  {"LMX", 9, 2},
      {"HB", 10, 2}, {"AK", 11, 2}, {"DG", 12, 0}, {"KOS", 13, 4}, {"KR", 13, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GrowthGroupOf(c.abbreviation), c.group) << c.abbreviation;
    EXPECT_EQ(IncrementClassOf(c.abbreviation), c.increment_class) << c.abbreviation;
  }
}

// The group lookup reads only three characters, so "DBZX" lands in DB's group 4. The class lookup
// reads the whole text and gives 4 for "DBZX" but DB's 3 for "dbz". Indexes past the end of either
// table name "XXX".
TEST(SpeciesCatalogue, GroupLookUpCutsToThreeCharactersAndClassLookUpDoesNot) {
  EXPECT_EQ(GrowthGroupOf("sm"), 0);
  EXPECT_EQ(GrowthGroupOf("SM "), 0);
  EXPECT_EQ(GrowthGroupOf("DBZX"), 4);
  EXPECT_EQ(IncrementClassOf("DBZX"), 4);
  EXPECT_EQ(IncrementClassOf("dbz"), 3);
  EXPECT_EQ(GrowthGroupOf("S"), kUnknownGrowthGroup);
  EXPECT_EQ(GrowthGroupOf(""), kUnknownGrowthGroup);
  EXPECT_EQ(GrowthGroupOf("XYZ"), kUnknownGrowthGroup);
  EXPECT_EQ(GrowthGroupName(12), "DG");
  EXPECT_EQ(GrowthGroupName(14), "XXX");
  EXPECT_EQ(IncrementClassKey(3), "DB");
  EXPECT_EQ(IncrementClassKey(4), "XXX");
}

TEST(SpeciesCatalogue, ConifersAreSmBoMdJdAndDg) {
  // "SOJ" counts as a conifer while "SOL" does not, and empty or unknown codes are never conifers.
  for (const char* conifer : {"SM", "BO", "MD", "JD", "DG", "SOJ"}) EXPECT_TRUE(IsConifer(conifer));
  for (const char* broadleaf : {"DB", "BK", "KR", "SOL", "XYZ", ""}) {
    EXPECT_FALSE(IsConifer(broadleaf)) << broadleaf;
  }
}

TEST(SpeciesBark, ConvertsByTheConiferFactors) {
  // Debarking BK 1000 gives 870, but restoring bark on 870 gives 1001, so the round trip is not
  // exact. The SM pair 1000, 909, 1000 is exact.
  EXPECT_EQ(ObjemBezKury(1000, "BK"), 870);
  EXPECT_EQ(ObjemSKurou(870, "BK"), 1001);  // 870 / 0.86956 = 1000.506
  EXPECT_EQ(ObjemBezKury(1000, "SM"), 909);
  EXPECT_EQ(ObjemSKurou(909, "SM"), 1000);
  // With the flag false, reading and storing pass the volume through unchanged. With true, reading
  // debarks and storing adds bark back.
  EXPECT_EQ(ReadVolume(1000, "BK", false), 1000);
  EXPECT_EQ(VolumeToStore(870, "BK", false), 870);
  EXPECT_EQ(ReadVolume(1000, "BK", true), 870);
  EXPECT_EQ(VolumeToStore(870, "BK", true), 1001);
}

}  // namespace
}  // namespace lhx::plan_model
