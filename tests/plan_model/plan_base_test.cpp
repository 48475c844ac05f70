// The plan element base and its sets, through property reads and writes by name.
#include <gtest/gtest.h>

#include "framework/class_registry.h"
#include "plan_model/colour_marks.h"
#include "plan_model/forest_element.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/plan_settings.h"
#include "plan_model/register_plan_model.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"

namespace lhx {
namespace {

// A minimal plan element, registered in suite setup so that the set below can check the type of
// its members.
class TTestMember : public TLesniPrvek {
  LHX_ELEMENT_CLASS(TTestMember, TLesniPrvek)
};
const ClassInfo& TTestMember::StaticClass() {
  static const ClassInfo info = ClassBuilder<TTestMember>("TTestMember").Build();
  return info;
}

class TTestMemberMN : public TLesniMnozina {
  // The set accepts only TTestMember members and names them with the "DIL" prefix.
  LHX_FOREST_SET(TTestMemberMN, TLesniMnozina, TTestMember, "DIL")
};
}  // namespace

// The set's class data is defined outside the unnamed namespace that declares it.
LHX_DEFINE_FOREST_SET(TTestMemberMN)

namespace {

class PlanBaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Other suites in the same test binary may already have registered the framework classes, so
    // this is done only when "TElement" is not yet known.
    if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
    RegisterPlanModelClasses();
    RegisterClass(TTestMember::StaticClass());
    RegisterClass(TTestMemberMN::StaticClass());
  }
  platform::ScriptedUi ui_;
  // While a test runs, messages and questions go to ui_, so the test can count and compare them.
  platform::ScopedUi scoped_{ui_};
};

TEST_F(PlanBaseTest, NewElementAndFreeStandingLookUps) {
  TTestMember e;
  EXPECT_EQ(e.GetPropertyText("RId"), "-1");
  EXPECT_EQ(e.GetPropertyText("Puvodni_oznaceni"), "+-=+-=");
  EXPECT_EQ(e.GetPropertyText("BylNoveVytvoren"), "True");
  // A free-standing element has no code list and no owning unit, so the unit-code lookup falls
  // back to "-1".
  EXPECT_EQ(e.DruhZdroje(), 7);
  EXPECT_EQ(e.Ciselnik(), nullptr);
  EXPECT_EQ(e.LHCOwnEnt(), nullptr);
  EXPECT_EQ(e.GetPropertyText("LHC_KODOwnEnt"), "-1");
}

TEST_F(PlanBaseTest, NewMembersCurrentMemberAndNames) {
  TTestMemberMN set;
  set.SetPropertyText("NovyPrvek", "1");
  EXPECT_EQ(set.GetCount(), 1);
  EXPECT_EQ(set.GetElement(0)->GetName(), "DIL 1");
  EXPECT_EQ(set.GetPropertyText("JmenoAktualnihoPrvku"), "1");
  // Writing NovyPrvek with a name that exists adds nothing and clears the current member.
  // NovyNeboAktualniPrvek instead makes the existing member current.
  set.SetPropertyText("NovyPrvek", "1");  // exists: nothing new, no current member
  EXPECT_EQ(set.GetCount(), 1);
  EXPECT_EQ(set.GetPropertyText("JmenoAktualnihoPrvku"), "PrvekNeni");
  set.SetPropertyText("NovyNeboAktualniPrvek", "1");
  EXPECT_EQ(set.GetPropertyText("JmenoAktualnihoPrvku"), "1");
  EXPECT_EQ(set.GetCount(), 1);

  set.SetNextElement(new TTestMember());  // unnamed: prefix + class name
  // An unnamed member is named with the prefix and its class name. A name that already has the
  // prefix is left as it is.
  EXPECT_EQ(set.GetElement(1)->GetName(), "DIL TTestMember");
  auto* prefixed = new TTestMember();
  prefixed->SetName("DIL 7");
  set.SetNextElement(prefixed);
  EXPECT_EQ(prefixed->GetName(), "DIL 7");
  EXPECT_EQ(set.GetPropertyText("PocetPrvku"), "3");

  auto* wrong = new TVlastnosti();
  wrong->SetName("x");
  // A member of the wrong class is refused with one message and is not counted, so the test
  // deletes it itself.
  set.SetNextElement(wrong);
  EXPECT_EQ(set.GetCount(), 3);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0], "Prvek \"x\" neni typem pro mnozinu \"TTestMemberMN\"");
  delete wrong;
}

TEST_F(PlanBaseTest, CurrentMemberNeverDanglesAndSetsCanKeepOne) {
  TTestMemberMN set;
  set.SetPropertyText("NovyPrvek", "1");
  // Freeing the current member also clears the current pointer, so no pointer to freed memory
  // remains.
  set.FreeElement(set.GetElement(0));
  EXPECT_EQ(set.AktualniPrvek(), nullptr);
  EXPECT_EQ(set.GetPropertyText("JmenoAktualnihoPrvku"), "PrvekNeni");

  // With this switch on, each new member replaces the one before, so only "DIL 3" is left.
  set.SetPropertyText("NechavatJenJedenPrvek", "True");
  set.SetPropertyText("NovyPrvek", "2");
  set.SetPropertyText("NovyPrvek", "3");
  EXPECT_EQ(set.GetPropertyText("PocetPrvku"), "1");
  EXPECT_EQ(set.GetElement(0)->GetName(), "DIL 3");
}

TEST_F(PlanBaseTest, SubtreeSumRoundsHalvesToEven) {
  struct Case {
    double a, b;
    int sum;
  } cases[] = {{1.25, 1.25, 2}, {1.75, 1.75, 4}};
  for (const Case& c : cases) {
    TTestMember root;
    for (double v : {c.a, c.b}) {
      auto* unit = new TLesniPlosnyPrvek();
      unit->SetVymera(v);
      root.SetNextElement(unit);
    }
    EXPECT_EQ(root.SoucetVPodstromu("Vymera"), c.sum);
  }
}

TEST_F(PlanBaseTest, ForestOfficeCodesAndAreaRecomputation) {
  TLesniPlosnyPrvek unit;
  unit.SetPropertyText("ORP", "1234");
  // ORP is padded to four digits behind "20". LES_URAD reads back the plain code.
  EXPECT_EQ(unit.GetPropertyText("LLES_URAD"), "201234");
  EXPECT_EQ(unit.GetPropertyText("LES_URAD"), "1234");
  unit.SetPropertyText("LES_URAD", "99");  // "dleDat": the field holds an ORP code
  EXPECT_EQ(unit.GetPropertyText("LLES_URAD"), "200099");
  // Under "Ku9mist" LES_URAD is stored without the "20" prefix. This is a global setting, so it is
  // put back to "dleDat" afterwards.
  plan_model::SetKatastr6mist9Mist("Ku9mist");
  unit.SetPropertyText("LES_URAD", "1234");
  EXPECT_EQ(unit.GetPropertyText("LLES_URAD"), "1234");
  plan_model::SetKatastr6mist9Mist("dleDat");

  unit.SetPlocha0(1.125);
  unit.SetVymera(1.375);
  unit.SetKVAL_P(2);
  // With KVAL_P 2 the area follows Plocha0 and is rounded to two decimals, so 1.125 gives 1.12.
  // With KVAL_P 1 it follows Vymera, so 1.375 gives 1.38.
  unit.PrepocitejPlochu();
  EXPECT_DOUBLE_EQ(unit.Plocha(), 1.12);
  unit.SetKVAL_P(1);
  unit.PrepocitejPlochu();
  EXPECT_DOUBLE_EQ(unit.Plocha(), 1.38);
  // StaraPlocha holds the area from before the latest recomputation. It is parsed with either
  // separator because the text may use a comma.
  EXPECT_DOUBLE_EQ(plan_model::NumberWithEitherSeparator(unit.GetPropertyText("StaraPlocha")),
                   1.12);
  // With this switch on, setting the area measure also sets Plocha.
  unit.SetPropertyText("PouzivatPlochuJakoVymeru", "True");
  unit.SetVymera(5);
  EXPECT_EQ(unit.GetPropertyText("Plocha"), "5");
}

TEST_F(PlanBaseTest, ColourMarksOneSetPerElement) {
  TLesniPlosnyPrvek unit;
  // Before the marks are created, every property reads cl3DLight. After creation the default is
  // clInfoBk, and property names match regardless of case.
  EXPECT_EQ(unit.BarvaVlastnosti("Vymera"), cl3DLight);
  unit.VytvorVlastnosti();
  EXPECT_EQ(unit.BarvaVlastnosti("Vymera"), clInfoBk);
  unit.NastavBarvuVlastnosti("VYMERA", clAqua);
  EXPECT_TRUE(JeModra(unit.BarvaVlastnosti("Vymera")));
  // A second creation only warns: there is still one marks set, and the mark made earlier is kept.
  unit.VytvorVlastnosti();
  EXPECT_EQ(ui_.messages.back(), platform::W("Pozor, Vlastnosti už jsou vytvořené"));
  EXPECT_EQ(unit.CountOfClass(TVlastnostiMN::StaticClass()), 1);
  EXPECT_TRUE(JeModra(unit.BarvaVlastnosti("Vymera")));

  EXPECT_FALSE(JeBezneBarvy(0x123456));
  // A colour outside the known ones is reported with a message.
  EXPECT_EQ(ui_.messages.back(), platform::W("To je ale divná barva políčka."));
  EXPECT_EQ(KodBarvy(clAqua), 5);
  EXPECT_EQ(BarvaKodu(7), 7u);
}

}  // namespace
}  // namespace lhx
