// Cursors over plan-like tables: key order, key violations, ranges, master/detail links,
// bookmarks, deletes and the sharing of one open table between cursors.
#include "tables/table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tables/table_error.h"
#include "test_support.h"

namespace lhx::tables {
namespace {

using testing::TempDir;

// The ID, Vazba and NAZEV spellings differ in case from the schema to exercise case-insensitive
// field names. NAZEV stays null when name is empty.
void AddRow(Table& t, int id, int vazba, const std::string& name = {}) {
  t.Append();
  t.Set("id", Value::Integer(id));
  t.Set("Vazba", Value::Integer(vazba));
  if (!name.empty()) t.Set("NAZEV", Value::Text(name));
  t.Post();
}

// Walks from First to Eof, so it moves the cursor and leaves it past the last record.
std::vector<int64_t> Ids(Table& t) {
  std::vector<int64_t> ids;
  for (t.First(); !t.Eof(); t.Next()) ids.push_back(t.AsInteger("ID"));
  return ids;
}

class TableTest : public ::testing::Test {
 protected:
  TempDir dir_;
  Session session_;
  Database db_{session_, dir_.path()};
};

TEST_F(TableTest, KeyedTableKeepsKeyOrderAndRefusesDuplicateKeys) {
  testing::CreateLinkedTable(dir_ / "ODDELENI.DB", true);
  Table t(db_, "oddeleni");  // the case of the name and the missing extension do not matter
  t.Open();
  // Appended out of order; the key puts them in order 1, 3, 5, 7, 9.
  for (int id : {5, 1, 9, 3, 7}) AddRow(t, id, 0);
  EXPECT_EQ(Ids(t), (std::vector<int64_t>{1, 3, 5, 7, 9}));
  t.Append();
  t.Set("ID", Value::Integer(3));
  // A duplicate key throws on Post but keeps the record in insert state, so Cancel is still needed
  // before going on.
  EXPECT_THROW(t.Post(), KeyViolation);
  EXPECT_EQ(t.state(), Table::State::kInsert);
  t.Cancel();
  EXPECT_EQ(t.RecordCount(), 5);
  // Changing a key moves the record.
  ASSERT_TRUE(t.FindKey({Value::Integer(1)}));
  t.Edit();
  t.Set("ID", Value::Integer(10));
  t.Post();
  EXPECT_EQ(t.AsInteger("ID"), 10);
  EXPECT_EQ(Ids(t), (std::vector<int64_t>{3, 5, 7, 9, 10}));
  // There is no key 6, so FindNearest lands on the next higher key, 7.
  t.FindNearest({Value::Integer(6)});
  EXPECT_EQ(t.AsInteger("ID"), 7);
  // A failed FindKey leaves the cursor where it was, on 7.
  EXPECT_FALSE(t.FindKey({Value::Integer(4)}));
  EXPECT_EQ(t.AsInteger("ID"), 7);
}

TEST_F(TableTest, ChangesSurviveReopeningAndDeletesFollowTheCursor) {
  testing::CreateLinkedTable(dir_ / "DILEC.DB", false);
  {
    Table t(db_, "DILEC.DB");
    t.Open();
    // The table has no key, so records stay in append order. VAZBA is i % 10 and NAZEV is "D" plus
    // the number.
    for (int i = 1; i <= 400; ++i) AddRow(t, i, i % 10, "D" + std::to_string(i));
    t.First();
    t.Next();
    t.Delete();  // removes 2, stays on 3
    EXPECT_EQ(t.AsInteger("ID"), 3);
    // Deleting the last record leaves the cursor at Eof because nothing follows it.
    t.Last();
    t.Delete();
    EXPECT_TRUE(t.Eof());
    t.Close();
  }
  Table t(db_, "DILEC.DB");
  t.Open();
  // 400 appended minus the 2 deleted.
  EXPECT_EQ(t.RecordCount(), 398);
  t.First();
  EXPECT_EQ(t.AsString("NAZEV"), "D1");
  t.Next();
  EXPECT_EQ(t.AsInteger("ID"), 3);
  // After EmptyTable no records remain, so the cursor is at both Bof and Eof.
  t.EmptyTable();
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_TRUE(t.Eof() && t.Bof());
}

TEST_F(TableTest, RangeOnSecondaryOrderIsInclusiveAndFieldByField) {
  TableSchema s;
  s.fields = {MakeField("ID", FieldType::kLong), MakeField("VAZBA", FieldType::kLong),
              MakeField("N_Druh_vykonu", FieldType::kShort)};
  s.key_field_count = 1;
  ParadoxTable::Create(dir_ / "NAVRH.DB", s);
  Table t(db_, "NAVRH");
  t.Open();
  struct R {
    int id, vazba, kind;
  } rows[] = {{1, 7, 12}, {2, 7, 10}, {900001, 7, 12}, {4, 8, 12},
              {5, 7, 12}, {6, 7, 3},  {7, 7, 0}};
  for (auto r : rows) {
    t.Append();
    t.Set("ID", Value::Integer(r.id));
    t.Set("VAZBA", Value::Integer(r.vazba));
    t.Set("N_DRUH_VYKONU", Value::Integer(r.kind));
    t.Post();
  }
  // Orders by VAZBA, then kind, then ID. The names are matched regardless of case.
  t.SetIndexFieldNames("Vazba;N_Druh_vykonu;ID");
  // Trace: (7,12,0) to (7,12,900000) holds IDs 1 and 5. 900001 is above the upper ID, 4 has VAZBA
  // 8, and 2, 6 and 7 have other kinds.
  t.SetRange({Value::Integer(7), Value::Integer(12), Value::Integer(0)},
             {Value::Integer(7), Value::Integer(12), Value::Integer(900000)});
  EXPECT_EQ(Ids(t), (std::vector<int64_t>{1, 5}));  // 900001 lies outside
  // Kinds 0 to 7 under VAZBA 7 hold ID 7 (kind 0) and ID 6 (kind 3). Index order puts 7 first. ID
  // 2 has kind 10, above 7.
  t.SetRange({Value::Integer(7), Value::Integer(0), Value::Integer(0)},
             {Value::Integer(7), Value::Integer(7), Value::Integer(900000)});
  EXPECT_EQ(Ids(t), (std::vector<int64_t>{7, 6}));  // kinds 0..7, in index order
  t.CancelRange();
  // CancelRange brings back all 7 records.
  EXPECT_EQ(t.RecordCount(), 7);
}

TEST_F(TableTest, DetailFollowsMasterAndTakesItsLinkOnInsert) {
  testing::CreateLinkedTable(dir_ / "PS.DB", true);
  testing::CreateLinkedTable(dir_ / "ETAZ.DB", true);
  Table master(db_, "PS");
  Table detail(db_, "ETAZ");
  master.Open();
  detail.Open();
  for (int id : {1, 2, 3}) AddRow(master, id, 0);
  AddRow(detail, 10, 1);
  AddRow(detail, 11, 2);
  AddRow(detail, 12, 1);
  // The detail is ordered by its link field before it is tied to the master.
  detail.SetIndexFieldNames("VAZBA");
  // The master's ID selects detail records whose VAZBA equals it.
  detail.SetMaster(&master, "ID", "VAZBA");
  master.First();
  // With the master on ID 1 the detail shows 10 and 12; 11 belongs to master 2.
  EXPECT_EQ(Ids(detail), (std::vector<int64_t>{10, 12}));
  master.Next();
  EXPECT_EQ(Ids(detail), (std::vector<int64_t>{11}));
  master.Next();
  // Master 3 has no detail records yet.
  EXPECT_TRUE(detail.IsEmpty());
  detail.Append();
  detail.Set("ID", Value::Integer(13));
  detail.Post();
  // VAZBA was never set, yet Post fills it from the master's current ID, 3.
  EXPECT_EQ(detail.AsInteger("VAZBA"), 3);
  EXPECT_EQ(Ids(detail), (std::vector<int64_t>{13}));
}

TEST_F(TableTest, CursorsOnOneTableShareChangesAndBookmarksFindRecordsAgain) {
  testing::CreateLinkedTable(dir_ / "ID.DB", false);
  Table a(db_, "ID.DB");
  // The same file, named with a different case, gives both cursors one shared open table.
  Table b(db_, "id.db");
  a.Open();
  b.Open();
  for (int i = 1; i <= 5; ++i) AddRow(a, i, 0);
  // b sees the five records appended through a.
  EXPECT_EQ(b.RecordCount(), 5);
  b.First();
  b.Next();
  b.Next();
  // The bookmark is taken on the third record, ID 3.
  Table::Bookmark mark = b.GetBookmark();
  a.First();
  a.Delete();  // the record before b's moves b's record within its block
  b.First();
  b.GotoBookmark(mark);
  // The bookmark still finds ID 3 after the delete moved it within its block.
  EXPECT_EQ(b.AsInteger("ID"), 3);
  b.Edit();
  b.Set("NAZEV", Value::Text("tri"));
  b.Post();
  a.First();
  a.Next();
  // After the delete a's records are 2, 3, 4, 5, so First then Next reaches 3 and sees b's edit.
  EXPECT_EQ(a.AsString("nazev"), "tri");
  EXPECT_THROW(a.Get("NO_SUCH_FIELD"), TableError);
}

TEST_F(TableTest, ProtectedTableNeedsTheSessionPasswordAndReadOnlyDatabaseRefusesChanges) {
  testing::CreateLinkedTable(dir_ / "LHC.DB", true, "qv");
  Table t(db_, "LHC");
  // Open throws while the session lacks the table's password.
  EXPECT_THROW(t.Open(), TableError);
  session_.AddPassword("qv");
  t.Open();
  AddRow(t, 1, 0, "Lesy");
  t.Close();
  // A second Database on the same directory, made read-only.
  Database readonly(session_, dir_.path());
  readonly.SetReadOnly(true);
  Table r(readonly, "LHC");
  r.Open();
  EXPECT_EQ(r.AsString("NAZEV"), "Lesy");
  // A read-only database still reads the record but refuses Edit.
  EXPECT_THROW(r.Edit(), TableError);
}

// The fuzz targets' reuse of read-only tables: a later read-only database gets the table
// already read, even after its file changed; a writable one always reads its own.
TEST_F(TableTest, ReusedReadOnlyTablesAreNotReadAgain) {
  testing::CreateLinkedTable(dir_ / "LHC.DB", true);
  {
    Table t(db_, "LHC");
    t.Open();
    AddRow(t, 1, 0, "Lesy");
  }
  // Writes the record to the files before other databases read them.
  db_.FlushAll();
  SetReuseReadOnlyTablesForTesting(true);
  auto open = [this](bool read_only) {
    Database db(session_, dir_.path());
    db.SetReadOnly(read_only);
    return db.Acquire("LHC");
  };
  const std::shared_ptr<ParadoxTable> first = open(true);
  // Another read-only database gets the very same shared table object back.
  EXPECT_EQ(open(true), first);
  // A writable database reads its own copy.
  EXPECT_NE(open(false), first);
  {
    Table t(db_, "LHC");
    t.Open();
    AddRow(t, 2, 0, "Bory");
  }
  db_.FlushAll();
  // The file now holds two records, yet the reused table still shows the one it read first.
  EXPECT_EQ(open(true), first);
  EXPECT_EQ(first->RecordCount(), 1u);
  SetReuseReadOnlyTablesForTesting(false);
  const std::shared_ptr<ParadoxTable> again = open(true);
  // With reuse off, a read-only database reads the file again and sees both records.
  EXPECT_NE(again, first);
  EXPECT_EQ(again->RecordCount(), 2u);
}

// The fuzz targets' damage of records where they lie in memory: cursors see the new byte,
// the file keeps its own, and the byte put back restores the record.
TEST_F(TableTest, RecordBytesOverwrittenInMemoryLeaveTheFileAsItWas) {
  testing::CreateLinkedTable(dir_ / "LHC.DB", true);
  {
    Table t(db_, "LHC");
    t.Open();
    AddRow(t, 1, 0, "Lesy");
    AddRow(t, 2, 0, "Bory");
  }
  db_.FlushAll();
  auto read_only = [this] {
    auto db = std::make_unique<Database>(session_, dir_.path());
    db->SetReadOnly(true);
    return db;
  };
  const auto db = read_only();
  Table t(*db, "LHC");
  t.Open();
  EXPECT_EQ(Ids(t), (std::vector<int64_t>{1, 2}));
  // The last byte of the first record's ID (a long integer, most significant byte first).
  ParadoxTable& file = t.file();
  // The location is {block, record}. The call answers the byte it replaced: 1, the low byte of ID
  // 1, becomes 7.
  EXPECT_EQ(file.OverwriteRecordByteForTesting({0, 0}, 3, 7), 1);
  EXPECT_EQ(Ids(t), (std::vector<int64_t>{7, 2}));
  {
    const auto other = read_only();
    Table fresh(*other, "LHC");
    fresh.Open();
    // A fresh read-only database reads the file, which still holds ID 1.
    EXPECT_EQ(Ids(fresh), (std::vector<int64_t>{1, 2}));
  }
  // Writing 1 back answers the 7 put there before, and the IDs are 1 and 2 again.
  EXPECT_EQ(file.OverwriteRecordByteForTesting({0, 0}, 3, 1), 7);
  EXPECT_EQ(Ids(t), (std::vector<int64_t>{1, 2}));
  // Past the records of the block, past the record's 28 bytes.
  EXPECT_THROW(file.OverwriteRecordByteForTesting({0, 2}, 0, 0), std::out_of_range);
  EXPECT_THROW(file.OverwriteRecordByteForTesting({0, 0}, 28, 0), std::out_of_range);
}

// The fuzz targets' tables from memory: a table the provider answers takes the changes of
// every cursor in memory and its files stay as they were; a table it does not answer is read
// from its file.
TEST_F(TableTest, ProvidedTablesStandInForTheirFilesAndLeaveThemUnwritten) {
  testing::CreateLinkedTable(dir_ / "LHC.DB", true);
  testing::CreateLinkedTable(dir_ / "ODDELENI.DB", false);
  {
    Table t(db_, "ODDELENI");
    t.Open();
    AddRow(t, 4, 0);
  }
  db_.FlushAll();
  // File bytes are captured before the provider is installed; they seed the provided table and are
  // the baseline the files must keep.
  const std::string lhc = testing::ReadFile(dir_ / "LHC.DB");
  const std::string lhc_index = testing::ReadFile(dir_ / "LHC.PX");
  std::vector<std::filesystem::path> asked;
  // Every path asked is recorded. Only LHC.DB is answered, from the captured bytes; a null answer
  // makes the database read the file.
  SetTableProviderForTesting([&](const std::filesystem::path& path) {
    asked.push_back(path);
    return path.filename() == "LHC.DB" ? ParadoxTable::OpenBytes(lhc, "", {}, true) : nullptr;
  });
  {
    Database db(session_, dir_.path());
    Table t(db, "lhc");
    t.Open();
    AddRow(t, 2, 0, "Bory");
    AddRow(t, 1, 0, "Lesy");
    Table other(db, "LHC");
    other.Open();
    // A second cursor in the same database sees the first cursor's two appends, in key order.
    EXPECT_EQ(Ids(other), (std::vector<int64_t>{1, 2}));
    Table odd(db, "ODDELENI");
    odd.Open();
    EXPECT_EQ(Ids(odd), (std::vector<int64_t>{4}));
    // Flushing does not write the provided table to LHC.DB.
    db.FlushAll();
  }
  SetTableProviderForTesting(nullptr);
  // LHC is asked for once even though two cursors opened it, and ODDELENI once.
  EXPECT_EQ(asked, (std::vector<std::filesystem::path>{dir_ / "LHC.DB", dir_ / "ODDELENI.DB"}));
  EXPECT_EQ(testing::ReadFile(dir_ / "LHC.DB"), lhc);
  EXPECT_EQ(testing::ReadFile(dir_ / "LHC.PX"), lhc_index);
  Table t(db_, "LHC");
  t.Open();
  // Without the provider the file still has no records.
  EXPECT_EQ(t.RecordCount(), 0);
}

TEST_F(TableTest, TableWithSecondaryIndexFilesRefusesChangesButReads) {
  testing::CreateLinkedTable(dir_ / "DREVINA.DB", true);
  {
    Table t(db_, "DREVINA");
    t.Open();
    AddRow(t, 1, 5);
  }
  // The files' content and the lower-case name do not matter; their presence alone is enough.
  testing::WriteFile(dir_ / "DREVINA.X02", "index");
  testing::WriteFile(dir_ / "drevina.y02", "index");
  Table t(db_, "DREVINA");
  t.Open();
  EXPECT_EQ(t.AsInteger("VAZBA"), 5);
  t.Append();
  t.Set("ID", Value::Integer(2));
  try {
    t.Post();
    ADD_FAILURE() << "no error";
  } catch (const TableError& e) {
    // The error names the secondary index file that blocks the change.
    EXPECT_NE(std::string(e.what()).find("DREVINA.X02"), std::string::npos) << e.what();
  }
  t.Cancel();
  // EmptyTable is refused as well, and the one record stays.
  EXPECT_THROW(t.EmptyTable(), TableError);
  EXPECT_EQ(t.RecordCount(), 1);
  t.Close();
  EXPECT_THROW(db_.ExecSql("ALTER TABLE DREVINA ADD X INTEGER"), TableError);
}

TEST_F(TableTest, AutoIncrementAndMemoFieldsAreFilledOnPost) {
  TableSchema s;
  // The auto-increment key is left unset on Append and filled on Post.
  s.fields = {MakeField("ID", FieldType::kAutoInc), MakeField("POZNAMKA", FieldType::kMemo, 5)};
  s.key_field_count = 1;
  ParadoxTable::Create(dir_ / "POZN.DB", s);
  std::string long_text(5000, 'x');
  {
    Table t(db_, "POZN");
    t.Open();
    // Memo texts of 2, 300 and 5000 characters.
    for (const std::string& text : {std::string("ab"), std::string(300, 'y'), long_text}) {
      t.Append();
      t.Set("POZNAMKA", Value::Text(text));
      t.Post();
    }
    t.First();
    t.Edit();
    t.Set("POZNAMKA", Value::Text(std::string(200, 'z')));
    // Cancel drops the 200-character edit before it is posted.
    t.Cancel();  // the old value stays readable
    EXPECT_EQ(t.AsString("POZNAMKA"), "ab");
    t.Close();
  }
  Table t(db_, "POZN");
  t.Open();
  std::vector<std::pair<int64_t, std::string>> got;
  for (t.First(); !t.Eof(); t.Next()) got.emplace_back(t.AsInteger("ID"), t.AsString("POZNAMKA"));
  ASSERT_EQ(got.size(), 3u);
  // Auto-increment numbers start at 1 and rise by one per post, so the three records get 1, 2, 3.
  EXPECT_EQ(got[0], std::make_pair(int64_t{1}, std::string("ab")));
  EXPECT_EQ(got[1].second, std::string(300, 'y'));
  EXPECT_EQ(got[2], std::make_pair(int64_t{3}, long_text));
}

}  // namespace
}  // namespace lhx::tables
