// Operations of a set over its members, the property sum and the reading of name=value lists.
#include <gtest/gtest.h>

#include "framework/class_registry.h"
#include "plan_model/forest_element.h"
#include "plan_model/plan_string_list.h"
#include "plan_model/property_sum.h"
#include "plan_model/register_plan_model.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"

namespace lhx {
namespace {

// A plan area element used only as the member class of the test set below.
class TKtgTest : public TLesniPlosnyPrvek {
  LHX_ELEMENT_CLASS(TKtgTest, TLesniPlosnyPrvek)
};
const ClassInfo& TKtgTest::StaticClass() {
  static const ClassInfo info = ClassBuilder<TKtgTest>("TKtgTest").Build();
  return info;
}

class TKtgTestMN : public TLesniMnozina {
  // The set takes TKtgTest members and names them with the "KTG" prefix.
  LHX_FOREST_SET(TKtgTestMN, TLesniMnozina, TKtgTest, "KTG")
};
}  // namespace

LHX_DEFINE_FOREST_SET(TKtgTestMN)

namespace {

class PlanSetOperationsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
    // If another run of the suite setup has already registered the test classes, nothing is
    // registered again.
    if (FindClass("TKtgTest") != nullptr) return;
    RegisterPlanModelClasses();
    RegisterClass(TKtgTest::StaticClass());
    RegisterClass(TKtgTestMN::StaticClass());
  }
  // A set of members whose KU_KOD values are given, named by their order.
  static void Fill(TKtgTestMN& set, std::initializer_list<int> codes) {
    int n = 0;
    for (int code : codes) {
      // Each member is named by its position, starting at 1. SetNovyPrvek makes the new member
      // current, so Current() receives the code.
      set.SetNovyPrvek(std::to_string(++n));
      set.Current()->SetKU_KOD(code);
    }
  }
  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
};

TEST_F(PlanSetOperationsTest, SplitTextIntoMembers) {
  TKtgTestMN set;
  // Writing NAME creates one member per piece. Writing SKUPPARC fills the existing members in
  // order and adds one more for the third piece, keeping the empty middle piece as an empty value.
  set.RozdelDoPrvku("NAME", "1;2", ';');
  ASSERT_EQ(set.GetCount(), 2);
  EXPECT_EQ(set.GetElement(0)->GetName(), "KTG 1");
  EXPECT_EQ(set.GetElement(1)->GetName(), "KTG 2");
  set.RozdelDoPrvku("SKUPPARC", "a;;c", ';');  // existing members, one new
  EXPECT_EQ(set.SpojeniProperty("SKUPPARC", ","), "a,,c");
  set.RozdelDoPrvku("SKUPPARC", "", ';');
  // An empty text creates no member.
  EXPECT_EQ(set.GetCount(), 3);
}

TEST_F(PlanSetOperationsTest, LookUpsByValue) {
  TKtgTestMN set;
  // An empty set answers "*0". A set with no matching member answers "*".
  EXPECT_EQ(set.HodnotaPodleProperty("KU_KOD", "5", "NAME"), "*0");
  EXPECT_EQ(set.PrvekSMaximem("KU_KOD"), nullptr);
  Fill(set, {5, 7, 7, 2});
  // After Fill, the current member is the last one, with code 2.
  set.Current()->SetPropertyText("Zona", " ab ");
  EXPECT_EQ(set.HodnotaPodleProperty("KU_KOD", "9", "NAME"), "*");
  EXPECT_EQ(set.HodnotaPodleProperty("KU_KOD", " 7", "NAME"), "KTG 3");  // the last match
  // Values are compared after trimming and regardless of case, so " ab " matches "AB".
  EXPECT_EQ(set.HodnotaPodleProperty("Zona", "AB", "KU_KOD"), "2");
  EXPECT_EQ(set.PrvekSMaximem("KU_KOD")->GetName(), "KTG 2");  // the first of equal maxima
  // 5 + 7 + 7 + 2 = 21.
  EXPECT_DOUBLE_EQ(set.SoucetProperty("KU_KOD"), 21);

  set.SetJmenoAktualnihoPrvku("2");
  EXPECT_EQ(set.PrvekPodleHodnotyProperty("KU_KOD", "7")->GetName(), "KTG 2");  // current first
  set.SetJmenoAktualnihoPrvku("1");
  EXPECT_EQ(set.PrvekPodleHodnotyProperty("KU_KOD", "7")->GetName(), "KTG 3");
  EXPECT_FALSE(set.ExistujePrvekSHodnotou("KU_KOD", "8"));

  // The value is written to all four members, so the sum is 4 × 3 = 12.
  set.NastavPropertyVsem("KVAL_P", "3");
  EXPECT_DOUBLE_EQ(set.SoucetProperty("KVAL_P"), 12);
}

TEST_F(PlanSetOperationsTest, RunSearchOverSortedMembers) {
  struct Case {
    std::vector<int> values;
    int wanted, first, count;
  } cases[] = {
      {{}, 3, 0, 0},
      {{3}, 3, 0, 1},
      {{1, 3, 3, 3, 8}, 3, 1, 3},
      {{3, 3, 3}, 3, 0, 3},
      {{1, 2, 3, 4, 5, 6, 9, 9}, 9, 6, 2},
      {{1, 2, 4}, 3, 0, 0},
      {{1, 1, 1, 1, 1, 1, 2}, 1, 0, 6},
      {{5, 6}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    TKtgTestMN set;
    for (size_t i = 0; i < c.values.size(); ++i) {
      set.SetNovyPrvek(std::to_string(i));
      set.Current()->SetKU_KOD(c.values[i]);
    }
    // The members are sorted by KU_KOD, and the result is the index of the first equal member and
    // the length of the run. The index is checked only when the run is not empty.
    const auto [first, count] = set.RozsahPodleProperty("KU_KOD", c.wanted);
    EXPECT_EQ(count, c.count) << ::testing::PrintToString(c.values);
    if (count > 0) EXPECT_EQ(first, c.first) << ::testing::PrintToString(c.values);
  }
}

TEST_F(PlanSetOperationsTest, FirstMembersBecomeCurrentDownTheTree) {
  TKtgTestMN set;
  Fill(set, {1, 2});
  auto* inner = static_cast<TKtgTest*>(set.GetElement(1));
  auto* inner_set = new TKtgTestMN();
  inner->SetNextElement(inner_set);
  Fill(*inner_set, {4, 5});
  // The first member becomes current in the given set and also in the set nested in one of its
  // members.
  TLesniMnozina::NastavPrvniJakoAktualni(&set);
  EXPECT_EQ(set.JmenoAktualnihoPrvku(), "1");
  EXPECT_EQ(inner_set->JmenoAktualnihoPrvku(), "1");
}

TEST_F(PlanSetOperationsTest, SumOverSubtreeReportsTextsThatAreNoNumbers) {
  TKtgTest root;
  root.SetPropertyText("Vymera", "2");
  auto* child = new TKtgTest();
  child->SetPropertyText("Vymera", "1.5");
  root.SetNextElement(child);
  auto* words = new TLesniStringListElement();
  words->SetName("W");
  root.SetNextElement(words);
  TSumaPodleProperty sum;
  // The string-list member holds "abc", which is not a number. It adds nothing to the sum, and the
  // one message names it by "W".
  sum.SetPropertaStr("AktualniPolozka");
  words->SetAktualniPolozka("abc");
  sum.SetInput(&root);
  sum.Execute();
  EXPECT_EQ(sum.Suma(), 0);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].find("\"W\""), std::string::npos);
  EXPECT_EQ(root.SoucetVPodstromu("Vymera"), 4);  // 3.5 to the even neighbour
}

TEST_F(PlanSetOperationsTest, PropertiesFromNameValueList) {
  TKtgTest unit;
  unit.SetName("P1");
  // "Nothing" is skipped without a message. Only the bad value for Vymera is reported, with the
  // element's name.
  unit.NactiVlastnostiZeSeznamu(
      {{"KU_KOD", "123"}, {"Vymera", "x"}, {"Nothing", "1"}, {"Zona", "Z"}});
  EXPECT_EQ(unit.GetPropertyText("KU_KOD_xml"), "123");  // written through the _XML form
  EXPECT_EQ(unit.GetPropertyText("Zona"), "Z");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0], platform::W("Do vlastnosti \"Vymera\" prvku jménem \"P1\" nejde "
                                         "načíst hodnota \"x\"."));
}

}  // namespace
}  // namespace lhx
