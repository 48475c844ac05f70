/*
 * Checks how growth-table increments are looked up and scaled. A recording search shows the
 * species key, site index, age and rotation each query uses. The tests then cover the actual
 * increments on the reduced area, and the current increment held at 999 with a warning shown
 * through a scripted interface.
 */
#include "plan_model/species_growth_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_model {
namespace {

// Answers every search with one record and remembers the keys it was asked for.
class RecordingSearch : public GrowthTableSearch {
 public:
  // Logs each query as "key site age rotation" and answers with the same record every time, so a
  // test can inspect the queries and fix the answer.
  std::optional<GrowthTableRecord> FindNearest(const std::string& species_key, int bon_a, int age,
                                               int rotation) override {
    keys.push_back(species_key + " " + std::to_string(bon_a) + " " + std::to_string(age) + " " +
                   std::to_string(rotation));
    return record;
  }
  // Resetting this optional makes every search find nothing.
  std::optional<GrowthTableRecord> record = GrowthTableRecord{9, 1100, 2300};
  std::vector<std::string> keys;
};

SpeciesValues Oak() {
  SpeciesValues values;
  values.dr_zkr = "DBZ";
  values.bon_a = 28;
  values.vek = 137;
  values.obmyti = 143;
  values.zakm = 8;
  values.etaz_pp = 2.5;
  values.zast = 50;
  values.dr_zas_cel = 400;
  return values;
}

TEST(SpeciesGrowthTables, SearchesByIncrementClassAgeAndRotation) {
  RecordingSearch search;
  const GrowthTableIncrements increments = GrowthTableIncrementsOf(&search, Oak());
  // DBZ searches under its class key DB, and age 137 is asked for as 120. Rotation 143 gives two
  // queries, at 125 and 130, and the increments are divided by 130, e.g. 2300 / 130 = 17.7, giving
  // 18.
  EXPECT_EQ(search.keys, (std::vector<std::string>{"DB 28 120 125", "DB 28 120 130"}));
  EXPECT_EQ(increments.bezny_prir, 9);
  EXPECT_EQ(increments.pmp, 8);   // 1100 / 130
  EXPECT_EQ(increments.cpp, 18);  // 2300 / 130

  SpeciesValues young = Oak();
  young.dr_zkr = "XYZ";
  young.vek = 23;
  young.obmyti = 4;
  search.keys.clear();
  const GrowthTableIncrements none = GrowthTableIncrementsOf(&search, young);
  // An unknown species searches as "XXX" and age 23 as 20, and a rotation of 4 is still queried at
  // 25.
  EXPECT_EQ(search.keys, (std::vector<std::string>{"XXX 28 20 25"}));
  EXPECT_EQ(none.pmp, 0);  // no rotation
  EXPECT_EQ(none.cpp, 0);

  young.obmyti = 90;
  search.keys.clear();
  GrowthTableIncrementsOf(&search, young);
  // With rotation 90 the same age is asked for as 40 and the rotation goes unchanged.
  EXPECT_EQ(search.keys.back(), "XXX 28 40 90");
}

TEST(SpeciesGrowthTables, NothingWithoutCodeListsOrRecords) {
  // A null search gives zero increments, as does a search that finds no record.
  EXPECT_EQ(GrowthTableIncrementsOf(nullptr, Oak()).bezny_prir, 0);
  RecordingSearch search;
  search.record.reset();
  const GrowthTableIncrements increments = GrowthTableIncrementsOf(&search, Oak());
  EXPECT_EQ(increments.bezny_prir, 0);
  EXPECT_EQ(increments.cpp, 0);
}

TEST(SpeciesGrowthTables, ActualIncrementsOnTheReducedArea) {
  SpeciesValues values = Oak();  // reduced area 0.8 x 2.5 x 0.5 = 1.0
  const GrowthTableIncrements increments{9, 8, 18};
  EXPECT_EQ(BeznyPrirSkut(values, increments), 9);
  EXPECT_EQ(PmpSkut(values, increments), 8);
  EXPECT_EQ(CppSkut(values, increments), 18);
  // With no whole-stand stock the actual current increment drops to 0 while the cpp stays 18, so
  // only the former depends on stock.
  values.dr_zas_cel = 0;
  EXPECT_EQ(BeznyPrirSkut(values, increments), 0);
  EXPECT_EQ(CppSkut(values, increments), 18);
}

TEST(SpeciesGrowthTables, CurrentIncrementIsHeldTo999) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  SpeciesValues values = Oak();
  const auto designation = [] { return std::string("E1"); };
  // With no stored dr_cbp the table increment 12 is used, and otherwise the stored value. 1000 is
  // held at 999 with exactly one message naming the species by the designation callback.
  EXPECT_EQ(DrCbp(values, 12, designation), 12);
  values.dr_cbp = 5;
  EXPECT_EQ(DrCbp(values, 12, designation), 5);
  values.dr_cbp = 1000;
  EXPECT_EQ(DrCbp(values, 12, designation), 999);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], platform::W("Ve dřevině E1 příliš velký CBP."));
}

}  // namespace
}  // namespace lhx::plan_model
