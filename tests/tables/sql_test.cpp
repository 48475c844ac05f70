// The statements the plan database sends, exactly as it sends them.
#include "tables/sql.h"

#include <gtest/gtest.h>

#include "tables/database.h"
#include "tables/table.h"
#include "tables/table_error.h"
#include "test_support.h"

namespace lhx::tables {
namespace {

using testing::TempDir;

class SqlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session_.AddPassword("qv");
    TableSchema s;
    s.fields = {MakeField("ID", FieldType::kLong), MakeField("VAZBA", FieldType::kLong),
                MakeField("BZL_VYUZ", FieldType::kAlpha, 40),
                MakeField("Memo", FieldType::kMemo, 4)};
    s.key_field_count = 1;
    s.password = "qv";
    ParadoxTable::Create(dir_ / "BEZLESI.DB", s);
    Table t(db_, "BEZLESI");
    t.Open();
    for (int i = 1; i <= 30; ++i) {
      t.Append();
      t.Set("ID", Value::Integer(i));
      t.Set("VAZBA", Value::Integer(i % 3));
      t.Set("BZL_VYUZ", Value::Text(std::string(38, 'a' + i % 3) + std::to_string(i % 10)));
      t.Set("MEMO", Value::Text(std::string(i * 20, 'm')));
      t.Post();
    }
    t.Close();
  }

  TempDir dir_;
  Session session_;
  Database db_{session_, dir_.path()};
};

TEST_F(SqlTest, SelectAllFromQuotedPathAndDistinctWithWhere) {
  // Names the table by its full file path in single quotes instead of by its bare name, and still
  // reaches the same 30 records the fixture wrote.
  auto all = db_.ExecSql("SELECT * from '" + (dir_ / "BEZLESI.DB").string() + "'");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->rows.size(), 30u);
  // Field lookup ignores case: the schema spells it BZL_VYUZ. A column that no field carries
  // answers false instead of throwing.
  EXPECT_TRUE(all->HasField("bzl_vyuz"));
  EXPECT_FALSE(all->HasField("LHC_PN_PRO"));
  // Row 29 is the last one, ID 30, whose memo was filled with 30 × 20 = 600 characters.
  EXPECT_EQ(all->Get(29, "MEMO").AsString(), std::string(600, 'm'));

  // Trace: VAZBA is ID % 3. The ID filter keeps 3, 5, 29 and 30 with VAZBA 0, 2, 2 and 0. VAZBA <>
  // 1 drops none of them, so DISTINCT leaves {0, 2}, expected in ascending order.
  auto distinct = db_.ExecSql(
      "select distinct VAZBA from BEZLESI where (VAZBA <> 1) and (ID = 3 or ID = 5 or ID > 28)");
  ASSERT_TRUE(distinct);
  ASSERT_EQ(distinct->rows.size(), 2u);
  EXPECT_EQ(distinct->rows[0][0].AsInteger(), 0);
  EXPECT_EQ(distinct->rows[1][0].AsInteger(), 2);
  // A column the table lacks throws rather than yielding an empty result.
  EXPECT_THROW(db_.ExecSql("select distinct NOPE from BEZLESI"), TableError);
}

TEST_F(SqlTest, AlterAddDropAndUpdateWidenAColumnKeepingEveryValue) {
  // The six statements that widen a column through a temporary one.
  for (const char* statement :
       {"alter table BEZLESI add BZL_VYUZ_pom char(70)",
        "UPDATE BEZLESI SET BZL_VYUZ_pom = BZL_VYUZ", "alter table BEZLESI drop column BZL_VYUZ",
        "alter table BEZLESI add column BZL_VYUZ char(70)",
        "UPDATE BEZLESI SET BZL_VYUZ = BZL_VYUZ_pom",
        "alter table BEZLESI drop column BZL_VYUZ_pom",
        "ALTER TABLE BEZLESI  ADD INV_CIS CHAR(6), ADD INV_CIS_br INTEGER"}) {
    SCOPED_TRACE(statement);
    // Statements that only change the table answer with a null result instead of rows.
    EXPECT_EQ(db_.ExecSql(statement), nullptr);
  }
  Table t(db_, "BEZLESI");
  t.Open();
  EXPECT_EQ(t.RecordCount(), 30);
  const auto& fields = t.Fields();
  // Trace of the field order: dropping BZL_VYUZ leaves ID, VAZBA, Memo. Re-adding it puts it
  // fourth, at index 3. The two INV_CIS columns follow at 4 and 5.
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[3].name, "BZL_VYUZ");
  EXPECT_EQ(fields[3].size, 70);
  // INTEGER in the statement becomes a long field.
  EXPECT_EQ(fields[5].type, FieldType::kLong);
  t.Last();
  // The last record, ID 30, keeps the 38 'a' plus "0" that went through the temporary column and
  // back.
  EXPECT_EQ(t.AsString("BZL_VYUZ"), std::string(38, 'a') + "0");
  EXPECT_EQ(t.AsString("Memo"), std::string(600, 'm'));
  EXPECT_TRUE(t.IsNull("INV_CIS"));
  // Restructuring keeps the table's password.
  EXPECT_EQ(t.file().password(), "qv");
  // Refused while open; an unknown column or type is refused before anything is written.
  EXPECT_THROW(db_.ExecSql("ALTER TABLE BEZLESI ADD X INTEGER"), TableError);
  t.Close();
  // The table is closed now, but INV_CIS already exists from the earlier statement.
  EXPECT_THROW(db_.ExecSql("ALTER TABLE BEZLESI ADD INV_CIS CHAR(6)"), TableError);
  EXPECT_THROW(db_.ExecSql("ALTER TABLE BEZLESI ADD X WHATEVER"), TableError);
}

// Byte copies of all three files are taken first, to be compared after every failed attempt.
TEST_F(SqlTest, InterruptedRestructureLeavesTheTableAsItWas) {
  std::string db_before = testing::ReadFile(dir_ / "BEZLESI.DB");
  std::string mb_before = testing::ReadFile(dir_ / "BEZLESI.MB");
  std::string px_before = testing::ReadFile(dir_ / "BEZLESI.PX");
  // Writes to files without "_lhxnew" in their name always go through. Writes to the others go
  // through only for the first fail_after of them, so 0 fails the very first. Both statements in
  // the loop must throw with the hook in place.
  for (uint64_t fail_after : {0u, 3u, 20u}) {
    uint64_t writes = 0;
    SetWriteFailureHookForTesting([&](const std::filesystem::path& file, uint64_t) {
      if (file.filename().string().find("_lhxnew") == std::string::npos) return true;
      return writes++ < fail_after;
    });
    EXPECT_THROW(db_.ExecSql("ALTER TABLE BEZLESI ADD ORP INTEGER"), TableError);
    EXPECT_THROW(db_.ExecSql("UPDATE BEZLESI SET BZL_VYUZ = VAZBA"), TableError);
    // The empty hook is installed before the next pass, so each pass counts its failures afresh.
    SetWriteFailureHookForTesting({});
  }
  EXPECT_EQ(testing::ReadFile(dir_ / "BEZLESI.DB"), db_before);
  EXPECT_EQ(testing::ReadFile(dir_ / "BEZLESI.MB"), mb_before);
  EXPECT_EQ(testing::ReadFile(dir_ / "BEZLESI.PX"), px_before);
  // No working file with "_lhx" in its name may be left in the directory.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename().string().find("_lhx"), std::string::npos) << entry.path();
  }
  // A value that does not fit the new type fails the same way.
  EXPECT_THROW(db_.ExecSql("UPDATE BEZLESI SET VAZBA = BZL_VYUZ"), TableError);
  // Only the main file is compared after this failure.
  EXPECT_EQ(testing::ReadFile(dir_ / "BEZLESI.DB"), db_before);
}

}  // namespace
}  // namespace lhx::tables
