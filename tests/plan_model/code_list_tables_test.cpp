// The code-list tables opened from the program's directory, description and membership
// look-ups, and the ORP number of a cadastral code.
#include "plan_model/code_list_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "framework/class_registry.h"
#include "framework/text_utils.h"
#include "plan_model/code_list_lookups.h"
#include "plan_model/forest_element.h"
#include "plan_model/register_plan_model.h"
#include "platform/file_system.h"
#include "platform/scripted_ui.h"
#include "support/temp_directory.h"

namespace lhx {
namespace {

// Fixture for the code-list tables; messages go to the scripted UI.
class CodeListTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
    RegisterPlanModelClasses();
  }
  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
};

TEST_F(CodeListTablesTest, ShippedListsOpenFromTheProgramDirectory) {
  // A default tciselnik opens its lists from the program's directory, Adresar().
  tciselnik lists;
  // This list is not shipped in data/ciselnik.
  const std::set<std::string_view> not_shipped = {"tb_LeOb99"};
  // Every list named by SouboryCiselniku must open, except the one in not_shipped, which must not.
  // The property name is streamed to identify a failure.
  for (const auto& file : tciselnik::SouboryCiselniku()) {
    const bool opened = lists.Tabulka(file.property) != nullptr;
    EXPECT_EQ(opened, !not_shipped.contains(file.property)) << file.property;
  }
  // Published by name, any case; a list set only from outside is empty.
  EXPECT_EQ(lists.GetPropertyText("TB_KVAL_P"), "Kval_P.db");
  EXPECT_EQ(lists.GetPropertyText("tb_Katastry"), "");
  EXPECT_EQ(lists.GetPropertyText("Tb_PorKtg1"), "");
}

TEST_F(CodeListTablesTest, DescriptionIgnoresCaseMembershipDoesNot) {
  TLesniPrvek root;
  // The lists are added under root, and root's Popis and JeVCiselniku find them through it.
  auto* lists = new tciselnik();
  root.SetNextElement(lists);
  tables::Table* species = lists->Tabulka("tb_DrevCis");
  ASSERT_NE(species, nullptr);
  const std::string spruce = root.Popis("tb_DrevCis", "SM", "CKOD", "POPIS_CS");
  EXPECT_NE(spruce, "*SM");
  // Popis matches the code without regard to case, while JeVCiselniku does not. An empty code is
  // no member here, yet the static overload called with both flags true reports it present.
  EXPECT_EQ(root.Popis("tb_DrevCis", "sm", "CKOD", "POPIS_CS"), spruce);
  EXPECT_TRUE(root.JeVCiselniku("tb_DrevCis", "SM", "CKOD"));
  EXPECT_FALSE(root.JeVCiselniku("tb_DrevCis", "sm", "CKOD"));
  EXPECT_FALSE(root.JeVCiselniku("tb_DrevCis", "", "CKOD"));
  EXPECT_TRUE(tciselnik::JeVCiselniku(species, "CKOD", "", true, true));

  // Missing codes, columns and tables answer "*" + code.
  EXPECT_EQ(root.Popis("tb_DrevCis", "99", "CKOD", "POPIS_CS"), "*99");
  EXPECT_EQ(root.Popis("tb_DrevCis", "", "CKOD", "POPIS_CS"), "*");
  EXPECT_EQ(root.Popis("tb_DrevCis", "SM", "CKOD", "NO_SUCH_COLUMN"), "*SM");
  EXPECT_EQ(root.Popis("tb_Majetky", "1", "MAJ_KOD", "MAJ_NAZ"), "*1");
}

TEST_F(CodeListTablesTest, RememberedAnswersFollowTheListTheyCameFrom) {
  tciselnik shipped;
  testing::TempDirectory copy;
  // Both files of the species table are copied, so the copy can be opened and edited on its own.
  for (const char* file : {"CIS_DREV.DB", "CIS_DREV.PX"}) {
    std::filesystem::copy_file(platform::ToFsPath(shipped.Adresar() + "/" + file),
                               platform::ToFsPath(copy / file));
  }
  TLesniPrvek root;
  auto* lists = new tciselnik();
  root.SetNextElement(lists);
  struct Case {
    std::string code, value_column;
  };
  const Case cases[] = {{"SM", "POPIS_CS"}, {"sm", "POPIS_CS"}, {"SM", "NKOD"},
                        {"BK", "POPIS_CS"}, {"99", "POPIS_CS"}, {"SM", "NO_SUCH_COLUMN"}};
  // Asked twice, the second time from what was remembered: the same as the scan answers.
  tables::Table* species = lists->Tabulka("tb_DrevCis");
  // Round two is served from what round one remembered, and must still equal a fresh scan by
  // HodnotaZCiselniku, misses included.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      EXPECT_EQ(root.Popis("tb_DrevCis", c.code, "CKOD", c.value_column),
                tciselnik::HodnotaZCiselniku(species, "CKOD", c.code, false, c.value_column))
          << c.code << " " << c.value_column;
    }
  }
  const std::string shipped_name = root.Popis("tb_DrevCis", "SM", "CKOD", "POPIS_CS");

  // The copy gets another name for SM; a list opened again from it answers with that name.
  {
    // Session, database and table go out of scope at the closing brace, before the lists are
    // pointed at the copy.
    tables::Session session;
    tables::Database database(session, platform::ToFsPath(copy.path()));
    tables::Table table(database, "CIS_DREV.DB");
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) {
      // Codes are trimmed and upper-cased before comparing, and only the first SM row is changed.
      if (UpperCase(Trim(table.AsString("CKOD"))) != "SM") continue;
      table.Edit();
      table.Set("POPIS_CS", tables::Value::Text("smrk jinak"));
      table.Post();
      break;
    }
  }
  // After SetAdresar, remembered answers must not be served from the old directory: SM gives the
  // edited name, and BK matches a scan of the newly opened table.
  lists->SetAdresar(copy.path());
  EXPECT_EQ(root.Popis("tb_DrevCis", "SM", "CKOD", "POPIS_CS"), "smrk jinak");
  EXPECT_EQ(root.Popis("tb_DrevCis", "BK", "CKOD", "POPIS_CS"),
            tciselnik::HodnotaZCiselniku(lists->Tabulka("tb_DrevCis"), "CKOD", "BK", false,
                                         "POPIS_CS"));
  // Switching back must give the shipped name again, not the one remembered from the copy.
  lists->SetAdresar(shipped.Adresar());
  EXPECT_EQ(root.Popis("tb_DrevCis", "SM", "CKOD", "POPIS_CS"), shipped_name);
}

TEST_F(CodeListTablesTest, TableSetFromOutsideIsUsedInsteadOfTheFile) {
  tciselnik lists;
  tciselnik shipped;
  tables::Session session;
  tables::Database database(session, platform::ToFsPath(shipped.Adresar()));
  auto table = std::make_shared<tables::Table>(database, "CIS_DREV.DB");
  table->Open();
  // A table set from outside is used under that list name, looked up in any case, instead of the
  // file. Setting nullptr makes the list read as absent rather than reopening the file.
  lists.NastavTabulku("tb_Kval_P", table);
  EXPECT_EQ(lists.Tabulka("tb_kval_p"), table.get());
  lists.NastavTabulku("tb_Kval_P", nullptr);
  EXPECT_EQ(lists.Tabulka("tb_Kval_P"), nullptr);  // set so: not opened from the file
}

TEST_F(CodeListTablesTest, OrpOfAnExactCadastralCodeOnly) {
  tciselnik lists;
  tables::Table* cadastres = lists.Tabulka("tb_KU6b");
  tables::Table* municipalities = lists.Tabulka("tbObce6");
  ASSERT_NE(cadastres, nullptr);
  ASSERT_NE(municipalities, nullptr);
  // A code of the table, its expected ORP from a plain scan, and a code that is not there
  // but lies below a code that is.
  std::set<int64_t> codes;
  // Collects every cadastral code so a present code and an absent one can be chosen.
  for (cadastres->First(); !cadastres->Eof(); cadastres->Next()) {
    codes.insert(cadastres->AsInteger("KODKU6"));
  }
  ASSERT_GE(codes.size(), 2u);
  // The second-smallest code is taken so a smaller code exists. absent steps down from known-1
  // past codes in the table. With codes {100, 101, 105}, known is 101, 100 is skipped, and absent
  // is 99.
  const int64_t known = *std::next(codes.begin());
  int64_t absent = known - 1;
  while (codes.contains(absent)) --absent;
  cadastres->First();
  // The expected ORP comes from known's municipality found by a full scan of the municipalities; a
  // later match overwrites an earlier one.
  ASSERT_TRUE(cadastres->FindKey({tables::Value::Integer(known)}));
  const int64_t municipality = cadastres->AsInteger("KODOB");
  int64_t orp = -1;
  for (municipalities->First(); !municipalities->Eof(); municipalities->Next()) {
    if (municipalities->AsInteger("KODOB") == municipality) {
      orp = municipalities->AsInteger("CISORP");
    }
  }
  ASSERT_GE(orp, 0);

  // The ORP is expected as CISORP + 200000. An absent code, or no municipality table, gives 0.
  EXPECT_EQ(plan_model::ORPzKU6(static_cast<int>(known), cadastres, municipalities), orp + 200000);
  EXPECT_EQ(plan_model::ORPzKU6(static_cast<int>(absent), cadastres, municipalities), 0);
  EXPECT_EQ(plan_model::ORPzKU6(static_cast<int>(known), cadastres, nullptr), 0);
}

}  // namespace
}  // namespace lhx
