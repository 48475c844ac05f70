// What the window writes into the opened plan: the LHO box into the unit's record of a 1998
// plan database, and the import refused for a plan in the older layout.
#include "shell/plan_database_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "plan_model/plan_unit.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_tables.h"
#include "plan_sources/workspace.h"
#include "tables/database.h"
#include "tables/table.h"
#include "platform/file_system.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "shell/lhx_ini.h"
#include "shell/plan_export_workspace.h"
#include "shell/register_all_classes.h"
#include "support/directory_contents.h"
#include "support/temp_directory.h"

namespace lhx::shell {
namespace {

namespace fs = std::filesystem;

// Each test starts with its own copies of the sample PLAN98, PLAN97 and PHS folders in a new
// temporary directory, with lhx.ini pointed into it; the destructor clears that path again.
class PlanDatabaseStoreTest : public ::testing::Test {
 protected:
  PlanDatabaseStoreTest() {
    RegisterAllClasses();
    for (const char* folder : {"PLAN98", "PLAN97", "PHS"}) {
      // This runs in the constructor body, after every member is constructed, so temp already
      // exists when the copy is made.
      fs::copy(fs::path(LHX_SAMPLES_DIR) / "plan" / folder, fs::path(temp.path()) / folder,
               fs::copy_options::recursive);
    }
    SetLhxIniPath(temp / "lhx.ini");
  }
  ~PlanDatabaseStoreTest() override { SetLhxIniPath(""); }

  // The LHO column of the unit's record as the plan database holds it now.
  std::string StoredLho() {
    // ZavriDatabazi is called before the kLhc table is read, and the first record is taken, so the
    // value compared comes from the table and not from what was set through plan.LHC().
    plan.ZavriDatabazi();
    tables::Table& table = plan.Ovr98()->Table(plan_sources::PlanTableId::kLhc);
    table.First();
    return table.AsString("LHO");
  }

  // Member order matters: ui is built before scoped, which takes it by reference, and plan and
  // store are destroyed before temp removes the directory holding their files.
  platform::ScriptedUi ui;
  platform::ScopedUi scoped{ui};
  testing::TempDirectory temp;
  TLesniCelek plan;
  PlanDatabaseStore store;
};

TEST_F(PlanDatabaseStoreTest, TheLhoBoxIsWrittenIntoTheUnitsRecord) {
  ASSERT_TRUE(OpenPlanDirectory(plan, temp / "PLAN98"));
  // Writing A, then N, then A again checks that a stored value is overwritten in both directions
  // and not only written once.
  for (const char* value : {"A", "N", "A"}) {
    SCOPED_TRACE(value);
    plan.LHC()->SetPropertyText("LHO", value);
    store.StoreUnit(plan);
    EXPECT_EQ(StoredLho(), value);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlanDatabaseStoreTest, AUnitRecordWithoutTheLhoColumnGetsIt) {
  {
    // The scope closes the Database before the plan opens the same directory, so the dropped
    // column is in place when the plan is opened.
    tables::Session session;
    session.AddPassword(plan_sources::kPlanTablePassword);
    tables::Database data(session, platform::ToFsPath(temp / "PLAN98"));
    data.ExecSql("ALTER TABLE LHC DROP LHO");
  }
  ASSERT_TRUE(OpenPlanDirectory(plan, temp / "PLAN98"));
  const std::string name = plan.LHC()->GetPropertyText("LHC_NAZ");
  plan.LHC()->SetPropertyText("LHO", "A");
  store.StoreUnit(plan);
  EXPECT_EQ(StoredLho(), "A");
  // After the missing column is added, the record keeps its other values: the unit name read
  // before storing is unchanged.
  EXPECT_EQ(plan.Ovr98()->Table(plan_sources::PlanTableId::kLhc).AsString("LHC_NAZ"), name);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlanDatabaseStoreTest, TheCadastralDateReadsAsTypedAndIsWrittenBack) {
  {
    tables::Session session;
    session.AddPassword(plan_sources::kPlanTablePassword);
    tables::Database data(session, platform::ToFsPath(temp / "PLAN98"));
    tables::Table lhc(data, "LHC");
    lhc.Open();
    lhc.Edit();
    lhc.Set("KU_DATUM", tables::Value::Date(2004, 6, 30));
    lhc.Post();
  }
  ASSERT_TRUE(OpenPlanDirectory(plan, temp / "PLAN98"));
  // A date stored in the table reads as day.month.year without leading zeros: 30 June 2004 becomes
  // "30.6.2004".
  EXPECT_EQ(plan.LHC()->GetPropertyText("KU_DATUM"), "30.6.2004");
  store.StoreUnit(plan);
  plan.ZavriDatabazi();
  tables::Table& table = plan.Ovr98()->Table(plan_sources::PlanTableId::kLhc);
  table.First();
  // Storing the unchanged text writes back the same date value.
  EXPECT_TRUE(table.Get("KU_DATUM") == tables::Value::Date(2004, 6, 30));
  // A day the month does not have is no date, not the next month's.
  plan.LHC()->SetPropertyText("KU_DATUM", "31.2.2003");
  store.StoreUnit(plan);
  plan.ZavriDatabazi();
  tables::Table& again = plan.Ovr98()->Table(plan_sources::PlanTableId::kLhc);
  again.First();
  // "31.2.2003" is stored as null, not rolled over to 3 March.
  EXPECT_TRUE(again.IsNull("KU_DATUM"));
}

TEST_F(PlanDatabaseStoreTest, AnOlderPlanIsNotImportedInto) {
  ASSERT_TRUE(OpenPlanDirectory(plan, temp / "PLAN97"));
  const auto before = testing::DirectoryContents(temp.path());
  ImportCounts counts;
  EXPECT_FALSE(store.Import(plan, temp / "any.xml", counts));
  // StoreUnit is still called on the refused plan, and the single expected message shows that it
  // adds no message of its own.
  store.StoreUnit(plan);
  EXPECT_EQ(ui.messages, std::vector<std::string>{platform::W(
                             "Načítat z XML lze jen do databáze plánu ve formátu 1998.")});
  // DirectoryContents skips .xml files, so this checks that neither the refused import nor
  // StoreUnit changed any other file of the plan.
  EXPECT_TRUE(testing::DirectoryContents(temp.path()) == before);
}

}  // namespace
}  // namespace lhx::shell
