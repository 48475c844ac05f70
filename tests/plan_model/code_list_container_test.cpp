// The code-list container: its sets, the regional plan's rules, the soil-improving species,
// the document types and stand designations.
#include "plan_model/code_list_container.h"

#include <gtest/gtest.h>

#include "framework/class_registry.h"
#include "framework/properties.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/phs_rules.h"
#include "plan_model/register_plan_model.h"
#include "plan_model/stand_designation.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"

namespace lhx {
namespace {

using platform::W;

class CodeListContainerTest : public ::testing::Test {
 protected:
  // Framework classes are registered only when "TElement" is not yet known, so suites in the same
  // binary that registered them first are not repeated. The plan-model registration runs each time
  // a suite starts.
  static void SetUpTestSuite() {
    if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
    RegisterPlanModelClasses();
  }
  platform::ScriptedUi ui_;
  // scoped_ binds to ui_, so it must be declared after it: members are constructed in declaration
  // order.
  platform::ScopedUi scoped_{ui_};
};

// A fresh container holds 14 sets in a fixed order, each reachable both by index and by its
// published property name.
TEST_F(CodeListContainerTest, SetsInOrderAndAddedSetsReplaceTheirKind) {
  TCiselKasor container;
  // Each row pairs the property name a set is published under with the class of the set at that
  // index. The three OrgUr entries share one class and differ only by name.
  const char* expected[][2] = {
      {"HospSoubPhsMN", "THospSoubPhsMN"},
      {"LesTypPhsMN", "TLesTypPhsMN"},
      {"DrKtgPhsMN", "TDrKtgPhsMN"},
      {"SpecPodHSPhsMN", "TSpecPodHSPhsMN"},
      {"ProbirkaPhsMN", "TProbirkaPhsMN"},
      {"CisHsMN", "TCisHsMN"},
      {"MZDHospSoubMN", "TMZDHospSoubMN"},
      {"OrgUr1MN", "TOrgUrMN"},
      {"OrgUr2MN", "TOrgUrMN"},
      {"OrgUr3MN", "TOrgUrMN"},
      {"OLHMN", "TOLHMN"},
      {"katastryMN", "TKodPopisMN"},
      {"majetky", "TmajetkyMN"},
      {"TypRozhodnutiMN", "TTypRozhodnutiMN"},
  };
  ASSERT_EQ(container.GetCount(), 14);
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(container.GetElement(i)->GetClass().Name(), expected[i][1]);
    // The by-name property lookup must return the very object found at index i, not a copy.
    EXPECT_EQ(GetObjectProperty(container, expected[i][0]), container.GetElement(i));
  }
  // Index 8 is the second of the three TOrgUrMN sets, so the element name is what tells them
  // apart.
  EXPECT_EQ(container.GetElement(8)->GetName(), "OrgUr2MN");

  // A set added (as a loader does) takes the place of the set of its kind.
  auto* levels = new TOrgUrMN();
  levels->SetName("OrgUr2MN");
  // A set whose name matches one already held replaces it instead of being appended. The count
  // stays 14, OrgUrMN(2) now returns the new object and OrgUrMN(1) is untouched.
  container.SetNextElement(levels);
  EXPECT_EQ(container.GetCount(), 14);
  EXPECT_EQ(container.OrgUrMN(2), levels);
  EXPECT_NE(container.OrgUrMN(1), levels);

  // The rule sets of a directory replace those there were; a file that does not load
  // leaves its set absent and the others untouched, except the management sets, which stay as
  // an empty set for the plan's own table of them.
  std::vector<std::string> asked;
  // The loader callback sees each requested path, built as directory + backslash + file name. It
  // returns a new set only for LTPhs.Ksr and nullptr for every other file.
  plan_model::NactiPHSzAdresare(container, "phs", false,
                                [&](const std::string& file, bool) -> TElement* {
                                  asked.push_back(file);
                                  if (file == "phs\\LTPhs.Ksr") return new TLesTypPhsMN();
                                  return nullptr;
                                });
  // Only five files are asked for. ProbirkaPhs has no file here, which is why its set is still
  // present at the end.
  EXPECT_EQ(asked,
            (std::vector<std::string>{"phs\\HsPhs.Ksr", "phs\\LTPhs.Ksr", "phs\\DrKtgPhs.Ksr",
                                      "phs\\SpecPPhs.Ksr", "phs\\CisHsPhs.Ksr"}));
  EXPECT_NE(container.LesTypPhsMN(), nullptr);
  // HsPhs.Ksr did not load, so the set the fresh container had is gone afterwards.
  EXPECT_EQ(container.HospSoubPhsMN(), nullptr);
  // CisHsPhs.Ksr did not load either, yet the set exists with zero members. ASSERT stops the test
  // before the next line could dereference null.
  ASSERT_NE(container.CisHsMN(), nullptr);
  EXPECT_EQ(container.CisHsMN()->PocetPrvku(), 0);
  EXPECT_NE(container.ProbirkaPhsMN(), nullptr);
}

// Properties that are never stored and are derived from other fields when read.
TEST_F(CodeListContainerTest, ManagementSetComputedProperties) {
  TCisHs set;
  set.SetPropertyText("OBMYTI", "100");
  set.SetPropertyText("OBN_DOBA", "30");
  // POC_OBNOVY is only read, derived from the two values just written. Here 100 and 30 give 81.
  EXPECT_EQ(set.GetPropertyText("POC_OBNOVY"), "81");
  EXPECT_EQ(set.GetPropertyText("LHC_KOD"), "-1");

  TTypRozhodnuti type;
  // JedinecnyTyp joins Typ_Dokum and Kod with every blank removed: "RO " and "1 2" give "RO12".
  type.SetPropertyText("Typ_Dokum", "RO ");
  type.SetPropertyText("Kod", "1 2");
  EXPECT_EQ(type.GetPropertyText("JedinecnyTyp"), "RO12");

  THospSoubPhs row;
  // Numbered property names map to array slots differently per class. SlHospSoub20 lands in
  // sl_hosp_soub_[20], but ProcTV19 below lands in proc_tv_[18].
  row.SetPropertyText("SlHospSoub20", "45");
  EXPECT_EQ(row.sl_hosp_soub_[20], "45");
  TProbirkaPhs thinning;
  thinning.SetPropertyText("ProcTV19", "7");
  EXPECT_EQ(thinning.proc_tv_[18], 7);

  TPoznNmdDto notes;
  // A fresh TPoznNmdDto already has three elements, and Texty(2), the third, exists.
  EXPECT_EQ(notes.GetCount(), 3);
  EXPECT_NE(notes.Texty(2), nullptr);
}

// A container with one forest-type row, one species/category row and one table row.
class PhsRulesTest : public CodeListContainerTest {
 protected:
  // Forest type "5S" sits in column 3 and "5B" in column 2. Rule row 7 covers species SM,BO with
  // supporting species BK in categories 10a and 32c. Table row 7 fills column 1 with "25" and
  // column 3 with "41" and leaves column 2 empty.
  PhsRulesTest() {
    auto* types = new TLesTypPhs();
    types->sl_les_typ_[3] = "5S";
    types->sl_les_typ_[2] = "5B";
    // Rows are appended to the sets the fresh container already holds.
    container_.LesTypPhsMN()->SetNextElement(types);
    auto* rule = new TDrKtgPhs();
    rule->cis_radku_ = 7;
    rule->ktg_zvl_st_ = "10a, 32c";
    rule->zkr_drev_ = "SM,BO";
    rule->drev_podpur_ = "BK";
    container_.DrKtgPhsMN()->SetNextElement(rule);
    auto* row = new THospSoubPhs();
    row->cis_rad1_ = 7;
    row->sl_hosp_soub_[1] = "25";
    row->sl_hosp_soub_[3] = "41";
    // row_ is kept so tests can change the table row after the container owns it.
    row_ = row;
    container_.HospSoubPhsMN()->SetNextElement(row);
  }
  // The defaults (category 10a, not supporting, species SM) match rule row 7, so Ask("5S") reaches
  // table row 7.
  plan_model::HospSoubor Ask(const std::string& type, const std::string& category = "10a",
                             bool supporting = false, const std::string& species = "SM") {
    return plan_model::HospSoubDlePHS(container_, type, category, supporting, species);
  }
  TCiselKasor container_;
  THospSoubPhs* row_ = nullptr;
};

TEST_F(PhsRulesTest, ColumnRowAndManagementSet) {
  // Lower-case "5s" still finds column 3, whose cell "41" becomes the number, so type matching
  // ignores case.
  EXPECT_EQ(Ask("5s").cislo, 41);
  EXPECT_EQ(Ask("5S1").cislo, 41);                      // detailed type missing: its group
  EXPECT_EQ(Ask("5B").cislo, 25);                       // empty column: nearest filled to the left
  // " B K" with the supporting flag matches drev_podpur_ "BK" once blanks are dropped. 32c is the
  // second item of "10a, 32c".
  EXPECT_EQ(Ask("5S", "32c", true, " B K").cislo, 41);  // supporting species, blanks ignored
  // Without the flag, BK is compared with zkr_drev_ "SM,BO" only and no rule matches, giving 0.
  EXPECT_EQ(Ask("5S", "32c", false, "BK").cislo, 0);
  EXPECT_EQ(Ask("5S", "10", false, "SM").cislo, 0);  // "10" is not the item "10a"

  // Each error case below comes back in chyba as text rather than being shown.
  EXPECT_EQ(Ask("9Z").chyba, "Lesni typ \"9Z\" neni v Mervik.");
  EXPECT_EQ(Ask("5S", "99").chyba,
            W("Pro drevinu \"SM\" a kategorii \"99\" jsem v Mervik nenašel odpovídající řádek."));
  // The rule still points at row 7 while the only table row is now 8, so the lookup by cis_rad1_
  // fails.
  row_->cis_rad1_ = 8;
  EXPECT_EQ(Ask("5S").chyba, W("V Mervik neexistuje řádek číslo 7"));
  row_->cis_rad1_ = 7;
  // A five-digit cell is capped to 9999, and the error text carries the original value.
  row_->sl_hosp_soub_[3] = "12345";
  const auto too_high = Ask("5S");
  EXPECT_EQ(too_high.cislo, 9999);
  EXPECT_EQ(too_high.chyba, W("  Hosp.soub=12345. Příliš vysoké číslo."));
  // None of the errors above reached the UI.
  EXPECT_TRUE(ui_.messages.empty());

  // With the rule set removed the answer is 0, and this time the problem is reported through the
  // UI instead of chyba.
  container_.NahradSadu(TCiselKasor::kDrKtgPhs, nullptr);
  EXPECT_EQ(Ask("5S").cislo, 0);
  EXPECT_EQ(ui_.messages, std::vector<std::string>{W("Chybí údaje v MERVIK(DrKtgPhsMN).")});
}

TEST_F(CodeListContainerTest, SoilImprovingSpeciesExpandPerSpeciesAndType) {
  TMZDHospSoubMN set;
  // SetNovyPrvek creates a member with that name and makes it Current.
  set.SetNovyPrvek("1");
  auto* first = set.Current();
  first->SetPropertyText("CISLO_HS", "21");
  first->SetPropertyText("MZD", "20");
  // The lists use "$" as separator: two species by two types give four combinations.
  first->SetPropertyText("DR_ZKR", "BK$DB");
  first->SetPropertyText("LT_SLT", "5S$5B");
  set.SetNovyPrvek("2");  // empty lists: one member with empty species and type

  // Each member is replaced by one member per species and type pair, named "MzdHS
  // <name>_<species>_<type>", with species in the outer loop. Member "2", with empty lists, comes
  // first. The other fields are copied, and DR_ZKR keeps only that member's own species.
  plan_model::RozlozMZDHospSoub(set);
  std::vector<std::string> names;
  for (TElement* member : set.Members()) names.push_back(member->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"MzdHS 2__", "MzdHS 1_BK_5S", "MzdHS 1_BK_5B",
                                             "MzdHS 1_DB_5S", "MzdHS 1_DB_5B"}));
  EXPECT_EQ(set.Members()[4]->GetPropertyText("CISLO_HS"), "21");
  EXPECT_EQ(set.Members()[4]->GetPropertyText("MZD"), "20");
  EXPECT_EQ(set.Members()[4]->GetPropertyText("DR_ZKR"), "DB");
}

TEST_F(CodeListContainerTest, DocumentTypesFromTheShippedTable) {
  TCiselKasor container;
  tciselnik lists;
  // Adresar() is the directory of the shipped lists, and the load from CisDokum.DB must produce no
  // message.
  plan_model::NactiTypyDokumentu(container, lists.Adresar() + "/CisDokum.DB");
  EXPECT_TRUE(ui_.messages.empty());
  TTypRozhodnutiMN* types = container.TypRozhodnutiMN();
  ASSERT_GT(types->PocetPrvku(), 0);
  auto* first = static_cast<TTypRozhodnuti*>(types->Members()[0]);
  // Each member is named "TypRozh " + its document type + "-" + its code.
  EXPECT_EQ(first->GetName(), "TypRozh " + first->typ_dokum_ + "-" + first->kod_);

  // A table that cannot be opened produces exactly one message naming the full path, with an empty
  // Pkod and Krok=1, rather than stopping the test.
  plan_model::NactiTypyDokumentu(container, lists.Adresar() + "/NoSuchTable.DB");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0], W("Problémy v tabulce \"") + lists.Adresar() +
                                 W("/NoSuchTable.DB\". Volejte horkou linku. Pkod= Krok=1"));
}

TEST(StandDesignationTest, SplitAndChecks) {
  // Per case: the designation, the expected error (empty when valid) and, for valid ones, the
  // group field after normalisation.
  struct Case {
    const char* designation;
    const char* error;  // UTF-8; empty when valid
    const char* group;  // the normalised stand group of a valid designation
  } cases[] = {
      {"12Ab", "", ""},
      {"12A1", "", " 1 "},
      {"12A1a", "", " 1a"},
      {"12a",
       "Jmeno porostu nebo porostni skupiny \"12a\" musí být označení dílce velkým "
       "písmenem.",
       ""},
      {"12A", "V \"12A\" musí být jméno porostu nebo porostni skupiny.", ""},
      {"A1", "Jmeno porostu nebo porostni skupiny \"A1\" musí obsahovat císlo oddělení.", ""},
      {"12", "Jmeno porostu nebo porostni skupiny \"12\" musí obsahovat označení dílce.", ""},
      {"12Ab1",
       "V \"12Ab1\" je jméno porostu \"b\" a zaroveň jméno por.skupiny \"\" Může být "
       "uvedeno buď jedno nebo druhé.",
       ""},
      {"12A1ab", "V \"12A1ab\" je jméno porostní skupiny  \"1ab\" uvedeno chybně. ", ""},
  };
  // The group is padded to three characters. "1" becomes " 1 " and "1a" becomes " 1a", while
  // "12Ab" names stand b with no group.
  for (const Case& c : cases) {
    plan_model::OznaceniPorostu parts;
    // Streaming the designation names the failing case in the test output.
    EXPECT_EQ(plan_model::ZkontrolujOznaceni(c.designation, parts), W(c.error)) << c.designation;
    // The group is checked only for valid designations, because invalid ones leave parts
    // unspecified.
    if (*c.error == '\0') {
      EXPECT_EQ(parts.skupina, c.group) << c.designation;
    }
  }
}

}  // namespace
}  // namespace lhx
