// The forest management unit and the compartment, through property reads and writes by name.
#include "hierarchy_fixture.h"
#include "plan_model/plan_settings.h"
#include "platform/number_settings.h"

namespace lhx {
namespace {

using UnitTest = HierarchyTest;

// A fresh unit reads UHUL_KOD as "0" before anything is written, so the first check tests the
// default and the second tests the stored text.
TEST_F(UnitTest, StoredValuesAliasesAndOfficeCode) {
  EXPECT_EQ(unit_.GetPropertyText("UHUL_KOD"), "0");
  unit_.SetPropertyText("UHUL_KOD", "123");
  EXPECT_EQ(unit_.GetPropertyText("UHUL_KOD"), "123");
  // The plan and outline names of one value share its field.
  for (const auto& [lhp, lho] : {std::pair{"LHP_OD", "LHO_OD"},
                                 {"LHP_Z_TAX", "LHO_Z_TAX"},
                                 {"LHP_NEZDAR", "LHO_NEZDAR"},
                                 {"LHP_Z_LIC", "LHO_Z_LIC"}}) {
    // Each pair is checked in both directions: a write through the plan name is read back through
    // the outline name, then the reverse, so a link that works only one way fails.
    unit_.SetPropertyText(lhp, "7");
    EXPECT_EQ(unit_.GetPropertyText(lho), "7") << lho;
    unit_.SetPropertyText(lho, "8");
    EXPECT_EQ(unit_.GetPropertyText(lhp), "8") << lhp;
  }
  // A fresh unit reports "True" here without any write.
  EXPECT_EQ(unit_.GetPropertyText("VypMzdDleZezuly"), "True");
  for (const auto& [written, stored] :
       {std::pair{" a ", "A"}, {"A", "A"}, {"ANO", "N"}, {"", "N"}, {"n", "N"}}) {
    // After trimming and upper-casing, only the exact text "A" is kept as "A". Any other text,
    // including "ANO", which starts with A, the empty text and lower-case "n", becomes "N".
    unit_.SetPropertyText("LHO", written);
    EXPECT_EQ(unit_.GetPropertyText("LHO"), stored) << written;
  }
}

TEST_F(UnitTest, FellingLimitsFollowTheReductionSwitch) {
  unit_.SetPropertyText("ETAT_TO", "1000");
  unit_.SetPropertyText("ETAT_TV", "500");
  unit_.SetPropertyText("LHC_IND", "300");
  unit_.SetPropertyText("LHC_IND_TV", "100");
  unit_.SetPropertyText("LHC_IND_TO", "77");  // not part of the rule
  // The expected values match 1000 − (300 − 100) = 800 and 500 − 100 = 400, so LHC_IND_TO plays no
  // part.
  unit_.Switches().sniz_etat_xml = true;
  EXPECT_EQ(unit_.GetPropertyText("ETAT_TO_XML"), "800");
  EXPECT_EQ(unit_.GetPropertyText("ETAT_TV_XML"), "400");
  // The switch is read on every get: once it is off, the same stored values come back unreduced,
  // with no new write.
  unit_.Switches().sniz_etat_xml = false;
  EXPECT_EQ(unit_.GetPropertyText("ETAT_TO_XML"), "1000");
  EXPECT_EQ(unit_.GetPropertyText("ETAT_TV_XML"), "500");
}

TEST_F(UnitTest, AreaTextsUseAPointWhateverTheSeparator) {
  // The decimal separator is process-wide, so it is saved and put back. The checks use EXPECT
  // rather than ASSERT, so the restore runs even when a check fails.
  const char saved = platform::DecimalSeparator();
  platform::SetDecimalSeparator(',');
  unit_.SetPropertyText("MVYCH_DO40", "12,5");
  unit_.SetPropertyText("VYCH_DO40", "0,125");
  // The texts are read with the comma and shown with a point and two decimals. The exact half
  // 0.125 shows as "0.12", so it is not rounded up.
  EXPECT_EQ(unit_.GetPropertyText("MVYCH_DO40_XML"), "12.50");
  EXPECT_EQ(unit_.GetPropertyText("VYCH_DO40_XML"), "0.12");
  platform::SetDecimalSeparator(saved);
}

TEST_F(UnitTest, OneCompartmentAtATimeWithItsNumberAndUnit) {
  unit_.SetPropertyText("LHC_KOD", "4711");
  unit_.SetPropertyText("LHC_NAZ", "Test");
  TOddeleni& first = Compartment(12);
  EXPECT_EQ(first.GetName(), "ODD 12");
  // A compartment reads "-1" here, while a new plain plan element reads "+-=+-=" (see
  // plan_base_test).
  EXPECT_EQ(first.GetPropertyText("Puvodni_oznaceni"), "-1");
  // The owner values are read through the unit that holds the compartment.
  EXPECT_EQ(first.GetPropertyText("OwnerLHC_KOD"), "4711");
  EXPECT_EQ(first.GetPropertyText("OwnerLHC_NAZ"), "Test");
  first.SetPropertyText("ODD_ID", "99");
  // ODD_ID and RId read and write the same value.
  EXPECT_EQ(first.GetPropertyText("RId"), "99");

  auto* next = new TOddeleni();
  unit_.OddeleniMN()->SetNextElement(next);
  // Adding a second compartment still leaves a count of 1.
  EXPECT_EQ(unit_.OddeleniMN()->PocetPrvku(), 1);
  TOddeleni loose;
  // A compartment outside any unit falls back to "0" for the code and an empty name.
  EXPECT_EQ(loose.GetPropertyText("OwnerLHC_KOD"), "0");
  EXPECT_EQ(loose.GetPropertyText("OwnerLHC_NAZ"), "");
}

TEST_F(UnitTest, DesignationsAndLookUpsLeaveTheCurrentMemberAlone) {
  TOddeleni& compartment = Compartment(12);
  TDilec& a = AddDilec(compartment, "A");
  AddPorost(a, "1");
  TDilec& b = AddDilec(compartment, "B");
  // The full forms chain the compartment's name with the part's letter, and the short forms drop
  // the "ODD " prefix. A stand's full form adds "Porost: " in front.
  EXPECT_EQ(a.GetPropertyText("CeleOznaceni"), "ODD 12A");
  EXPECT_EQ(a.GetPropertyText("CeleOznaceniKratce"), "12A");
  EXPECT_EQ(a.PorostMN()->Current()->GetPropertyText("CeleOznaceni"), "Porost: ODD 12A1");
  EXPECT_EQ(a.PorostMN()->Current()->GetPropertyText("CeleOznaceniKratce"), "12A1");

  // A name lookup keeps "no current member" as it was, even for a member named "Ahoj".
  AddDilec(compartment, "Ahoj");
  compartment.DilecMN()->SetAktualniPrvek(nullptr);
  // The lookup returns the member named exactly "A", and a missing name gives nullptr.
  EXPECT_EQ(compartment.DilecJmenem("A"), &a);
  EXPECT_EQ(compartment.DilecJmenem("X"), nullptr);
  // The lookup did not set a current member, even though it found "A".
  EXPECT_EQ(compartment.DilecMN()->AktualniPrvek(), nullptr);
  compartment.DilecMN()->SetAktualniPrvek(&b);
  compartment.DilecJmenem("A");
  // With b current, looking up "A" still leaves b current.
  EXPECT_EQ(compartment.Dilec(), &b);

  TDilec loose;
  loose.SetPropertyText("DIL", "C");
  // A part outside any compartment is named with its own prefix, and its full designation is only
  // its letter.
  EXPECT_EQ(loose.GetName(), "DIL C");
  EXPECT_EQ(loose.GetPropertyText("CeleOznaceni"), "C");
}

TEST_F(UnitTest, StructureIsCompletedAfterReading) {
  TOddeleni& empty = Compartment(3);
  // An empty compartment gets one part "-" holding one stand "-".
  empty.ZajistiStrukturu();
  ASSERT_EQ(empty.Dilce().size(), 1u);
  EXPECT_EQ(empty.Dilce()[0]->GetPropertyText("DIL"), "-");
  ASSERT_EQ(empty.Dilce()[0]->Porosty().size(), 1u);
  EXPECT_EQ(empty.Dilce()[0]->Porosty()[0]->GetPropertyText("POR"), "-");

  TOddeleni& read = Compartment(4);
  TDilec& a = AddDilec(read, "A");
  TPorost& first = AddPorost(a, "1");
  AddPorost(a, "2");
  TDilec& b = AddDilec(read, "B");
  // Parts and stands already read are kept. The first part and the first stand of each part become
  // current, and only a part with no stand gets a "-" stand.
  read.ZajistiStrukturu();
  EXPECT_EQ(read.Dilec(), &a);
  EXPECT_EQ(a.PorostMN()->Current(), &first);
  ASSERT_EQ(b.Porosty().size(), 1u);
  EXPECT_EQ(b.Porosty()[0]->POR(), "-");
}

}  // namespace
}  // namespace lhx
