// Secondary indexes (.Xnn/.Ynn, .XGn/.YGn): the engine builds them consistent with the
// table, keeps them current across changes and restructuring, refuses what it cannot write
// exactly, and reports damaged index files by name. pxlib reads the .X files as tables.
#include <gtest/gtest.h>

extern "C" {
#include <paradox.h>
}

#include <map>

#include "tables/database.h"
#include "tables/paradox_crypt.h"
#include "tables/paradox_secondary_index.h"
#include "tables/paradox_table.h"
#include "tables/restructure.h"
#include "tables/table.h"
#include "tables/table_error.h"
#include "test_support.h"

namespace lhx::tables {
namespace {

using testing::TempDir;

// ID (key), POZN (alpha 10), VAZBA (long), DRUH (short): VAZBA is field 3, so its
// single-field index is .X03.
TableSchema Schema(const std::string& password = {}) {
  TableSchema s;
  s.fields = {MakeField("ID", FieldType::kLong), MakeField("POZN", FieldType::kAlpha, 10),
              MakeField("VAZBA", FieldType::kLong), MakeField("DRUH", FieldType::kShort)};
  s.key_field_count = 1;
  s.block_kilobytes = 1;  // small blocks: many .X blocks and a tree of several levels
  s.password = password;
  return s;
}

// POZN takes only the seven values "p0" to "p6", so a text index over it holds many duplicates.
std::string Record(ParadoxTable& t, int id, int vazba, int druh) {
  std::string r(t.header().record_size, '\0');
  t.SetValue(r, 0, Value::Integer(id));
  t.SetValue(r, 1, Value::Text("p" + std::to_string(id % 7)));
  t.SetValue(r, 2, Value::Integer(vazba));
  t.SetValue(r, 3, Value::Integer(druh));
  return r;
}

void Fill(ParadoxTable& t, int count) {
  // IDs are 3, 6, ... up to 3 * count, VAZBA is (i * 37) % 50 and DRUH is i % 4. For example, i =
  // 2 gives ID 6, VAZBA 74 % 50 = 24 and DRUH 2.
  for (int i = 1; i <= count; ++i) t.Insert(Record(t, i * 3, (i * 37) % 50, i % 4));
  t.Flush();
}

// Reads an index's files and checks them against the table: one .X record per table
// record, in strictly increasing key order, each with the table's values and a Hint naming
// the data block that holds the record.
void ExpectConsistent(const std::filesystem::path& table_path, const SecondaryIndexFile& index,
                      const std::vector<std::string>& passwords = {}) {
  SCOPED_TRACE(index.x_path.filename().string());
  ASSERT_TRUE(index.problem.empty()) << index.problem;
  auto table = ParadoxTable::Open(table_path, passwords, false);
  auto x = OpenFileSource(index.x_path, FileAccess::kRead);
  auto y = OpenFileSource(index.y_path, FileAccess::kRead);
  SecondaryIndexContent content = ReadSecondaryIndex(*x, *y, passwords);
  const auto& fields = content.x_header.fields;
  ASSERT_EQ(content.records.size(), table->RecordCount());
  // The last .X field is the Hint; the fields before it form the sort key.
  std::vector<FieldDef> key_fields(fields.begin(), fields.end() - 1);
  // The check demands strictly less, so no two index records may compare equal.
  for (size_t i = 1; i < content.records.size(); ++i) {
    ASSERT_LT(CompareSecondaryRecords(
                  key_fields, reinterpret_cast<const uint8_t*>(content.records[i - 1].data()),
                  reinterpret_cast<const uint8_t*>(content.records[i].data())),
              0)
        << "records " << i << " and " << i + 1 << " out of order";
  }
  // Table records by their key, with their block number.
  std::map<int64_t, std::pair<std::vector<Value>, uint16_t>> rows;
  if (table->RecordCount() > 0) {
    RecordLocation at = table->LocationOf(0);
    do {
      std::vector<Value> values;
      for (size_t f = 0; f < table->fields().size(); ++f)
        values.push_back(table->GetValue(table->Record(at), static_cast<int>(f)));
      // The position in the block chain is mapped to the physical block number, which is the
      // number a Hint must hold.
      rows[values[0].AsInteger()] = {values, table->BlockNumber(at.block)};
    } while (table->Advance(at));
  }
  // The value just after the index's own m fields is read as the table's ID.
  size_t m = index.def.fields.size();
  std::map<int64_t, int> seen;
  for (const auto& rec : content.records) {
    const auto* data = reinterpret_cast<const uint8_t*>(rec.data());
    std::vector<Value> values;
    size_t offset = 0;
    for (const auto& f : fields) {
      values.push_back(DecodeField(f, data + offset));
      offset += f.size;
    }
    int64_t id = values[m].AsInteger();
    ASSERT_TRUE(rows.count(id)) << "index record for the unknown key " << id;
    const auto& [row, block] = rows[id];
    // Each index field must equal, as a string, the table value at the field number recorded in
    // the index definition.
    for (size_t i = 0; i < m; ++i)
      EXPECT_EQ(values[i].AsString(), row[static_cast<size_t>(index.def.fields[i])].AsString());
    // The Hint is compared as a 16-bit block number.
    EXPECT_EQ(static_cast<uint16_t>(values.back().AsInteger()), block) << "Hint of key " << id;
    ++seen[id];
  }
  // Every ID is seen exactly once and every table record is seen, so index and table match one to
  // one.
  for (const auto& [id, n] : seen) EXPECT_EQ(n, 1) << "key " << id;
  EXPECT_EQ(seen.size(), rows.size());
}

TEST(SecondaryIndexTest, CreatedIndexesMatchTheTableAndStayCurrentAcrossChanges) {
  for (std::string password : {"", "qv"}) {
    SCOPED_TRACE("password '" + password + "'");
    TempDir dir;
    auto path = dir / "DREVINA.DB";
    std::vector<std::string> passwords;
    if (!password.empty()) passwords.push_back(password);
    ParadoxTable::Create(path, Schema(password));
    {
      auto t = ParadoxTable::Open(path, passwords, true);
      Fill(*t, 900);
      // VAZBA is schema index 2, but its files take the suffix 03: file names count fields from 1,
      // while def.fields counts from 0.
      t->CreateSecondaryIndex({"VAZBA"});
      t->CreateSecondaryIndex({"VAZBA", "DRUH", "ID"}, "VazbaDruhId", true, false);
      t->CreateSecondaryIndex({"POZN"});  // text, case-sensitive, named like the field
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "DREVINA.X03"));
    EXPECT_TRUE(std::filesystem::exists(dir / "DREVINA.Y03"));
    // The named composite index gets the .XG0 and .YG0 pair instead of a field-numbered suffix.
    EXPECT_TRUE(std::filesystem::exists(dir / "DREVINA.XG0"));
    EXPECT_TRUE(std::filesystem::exists(dir / "DREVINA.X02"));
    {
      // Reopened: the engine recognises its own files and can keep them up to date.
      auto t = ParadoxTable::Open(path, passwords, true);
      // After reopening, the composite sits at position 2 even though it was created second.
      ASSERT_EQ(t->secondary_index_files().size(), 3u);
      for (const auto& index : t->secondary_index_files()) ExpectConsistent(path, index, passwords);
      const auto& composite = t->secondary_index_files()[2];
      EXPECT_TRUE(composite.def.composite);
      EXPECT_FALSE(composite.def.maintained);
      EXPECT_EQ(composite.def.name, "VazbaDruhId");
      // VAZBA, DRUH and ID as 0-based schema positions.
      EXPECT_EQ(composite.def.fields, (std::vector<int>{2, 3, 0}));
      // Changes of every kind: inserts, an index field changed, a key changed, deletes.
      for (int i = 0; i < 200; ++i) t->Insert(Record(*t, 10000 + i, i % 3, 1));
      // The record at position 5 takes the new key 20000, so it moves within the table and within
      // every index.
      t->Update(t->LocationOf(5), Record(*t, 20000, 777, 2));
      RecordLocation at = t->LocationOf(10);
      int id = static_cast<int>(t->GetValue(t->Record(at), 0).AsInteger());
      // The key stays the same while the indexed VAZBA changes to 1.
      t->Update(at, Record(*t, id, 1, 1));
      // Positions i % 97 keep deleting near the front of the table: 300 of the 1100 records.
      for (int i = 0; i < 300; ++i) t->Delete(t->LocationOf(static_cast<uint32_t>(i % 97)));
      t->Flush();
      for (const auto& index : t->secondary_index_files()) ExpectConsistent(path, index, passwords);
      // After DeleteAll the index files must still be consistent with an empty table.
      t->DeleteAll();
      t->Flush();
      for (const auto& index : t->secondary_index_files()) ExpectConsistent(path, index, passwords);
    }
    // Rebuilding must leave no temporary file whose name contains lhxtmp.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().string().find("lhxtmp"), std::string::npos) << entry.path();
    // A table created in its place does not inherit the old table's indexes.
    ParadoxTable::Create(path, Schema(password));
    EXPECT_TRUE(ParadoxTable::Open(path, passwords, false)->secondary_index_files().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "DREVINA.XG0"));
  }
}

TEST(SecondaryIndexTest, CursorPostsAndRestructuringKeepIndexesCurrent) {
  TempDir dir;
  Session session;
  Database db(session, dir.path());
  auto path = dir / "ETAZ.DB";
  ParadoxTable::Create(path, Schema());
  {
    auto t = ParadoxTable::Open(path, {}, true);
    Fill(*t, 50);
    t->CreateSecondaryIndex({"VAZBA"});
    t->CreateSecondaryIndex({"DRUH", "VAZBA"}, "DruhVazba");
  }
  {
    // An append posted through the Table cursor must update both indexes; POZN and DRUH stay unset
    // in that record.
    Table t(db, "ETAZ");
    t.Open();
    t.Append();
    t.Set("ID", Value::Integer(5000));
    t.Set("VAZBA", Value::Integer(-4));
    t.Post();
    t.Close();
  }
  // Reopens the table for reading, checks the index count and the consistency of each index, and
  // returns their definitions for further checks.
  auto check = [&](size_t expected) {
    auto t = ParadoxTable::Open(path, {}, false);
    EXPECT_EQ(t->secondary_index_files().size(), expected);
    for (const auto& index : t->secondary_index_files()) ExpectConsistent(path, index);
    return t->secondary_index_files();
  };
  check(2);
  // Dropping POZN (field 2) moves VAZBA to field 2: its index becomes .X02.
  Restructure r;
  r.schema = Schema();
  r.schema.fields.erase(r.schema.fields.begin() + 1);
  r.schema.fields.push_back(MakeField("NOVE", FieldType::kNumber));
  // Each new field names its old position; -1 marks NOVE, which has no source, and the old POZN at
  // position 1 is left out.
  r.source_field = {0, 2, 3, -1};
  RestructureTable(path, {}, r);
  auto after = check(2);
  EXPECT_TRUE(std::filesystem::exists(dir / "ETAZ.X02"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ETAZ.X03"));
  // DruhVazba was {3, 2} before; with POZN gone, DRUH and VAZBA shift down to {2, 1}.
  EXPECT_EQ(after[1].def.fields, (std::vector<int>{2, 1}));
  // Removing an indexed field is refused, naming the index; the table is unchanged.
  Restructure drop;
  drop.schema = r.schema;
  // This removes VAZBA, now at position 1, which both indexes use.
  drop.schema.fields.erase(drop.schema.fields.begin() + 1);
  drop.source_field = {0, 2, 3};
  try {
    RestructureTable(path, {}, drop);
    ADD_FAILURE() << "no error";
  } catch (const TableError& e) {
    EXPECT_NE(std::string(e.what()).find("ETAZ.X02"), std::string::npos) << e.what();
  }
  // Still four fields, so the refused restructure left the table as it was.
  EXPECT_EQ(ParadoxTable::Open(path, {}, false)->fields().size(), 4u);
}

TEST(SecondaryIndexTest, RebuildKeepsTheHeaderBytesOfTheIndexFile) {
  TempDir dir;
  auto path = dir / "PS.DB";
  ParadoxTable::Create(path, Schema());
  {
    auto t = ParadoxTable::Open(path, {}, true);
    Fill(*t, 30);
    t->CreateSecondaryIndex({"VAZBA"});
  }
  // A byte this engine does not interpret, as another program may have stored it.
  std::string x = testing::ReadFile(dir / "PS.X03");
  // The modified byte must survive the rebuild, while the rest of the file changes with the new
  // record.
  x[0x50] = 0x5A;
  testing::WriteFile(dir / "PS.X03", x);
  {
    auto t = ParadoxTable::Open(path, {}, true);
    t->Insert(Record(*t, 1, 99, 1));
    t->Flush();
    ExpectConsistent(path, t->secondary_index_files().at(0));
  }
  std::string rebuilt = testing::ReadFile(dir / "PS.X03");
  EXPECT_EQ(rebuilt[0x50], 0x5A);
  // The file differs, so a rebuild really happened.
  EXPECT_NE(rebuilt, x);
}

TEST(SecondaryIndexTest, IndexesThatCannotBeWrittenExactlyAreRefused) {
  TempDir dir;
  auto path = dir / "T.DB";
  ParadoxTable::Create(path, Schema());
  TableSchema unkeyed = Schema();
  unkeyed.key_field_count = 0;
  ParadoxTable::Create(dir / "U.DB", unkeyed);
  auto t = ParadoxTable::Open(path, {}, true);
  auto u = ParadoxTable::Open(dir / "U.DB", {}, true);
  struct Case {
    const char* what;
    std::function<void()> create;
  };
  // Each case must throw TableError and leave no index file behind.
  std::vector<Case> cases = {
      {"unkeyed table", [&] { u->CreateSecondaryIndex({"VAZBA"}); }},
      {"text ignoring case", [&] { t->CreateSecondaryIndex({"POZN"}, "PoznBezVelikosti", false); }},
      {"composite over text",
       [&] {
         t->CreateSecondaryIndex({"VAZBA", "POZN"}, "VP");
       }},
      {"first key field first", [&] { t->CreateSecondaryIndex({"ID"}); }},
      {"unknown field", [&] { t->CreateSecondaryIndex({"NENI"}); }},
      {"composite without a name",
       [&] {
         t->CreateSecondaryIndex({"VAZBA", "DRUH"});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(c.create(), TableError);
  }
  EXPECT_TRUE(t->secondary_index_files().empty());
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 3u);  // T.DB, T.PX, U.DB and nothing else
}

TEST(SecondaryIndexTest, DamagedOrStaleIndexFilesAreNamedAndStopChanges) {
  TempDir dir;
  auto path = dir / "DILEC.DB";
  ParadoxTable::Create(path, Schema());
  {
    auto t = ParadoxTable::Open(path, {}, true);
    Fill(*t, 300);
    t->CreateSecondaryIndex({"VAZBA"});
  }
  const std::string x = testing::ReadFile(dir / "DILEC.X03");
  const std::string y = testing::ReadFile(dir / "DILEC.Y03");
  // Works on a copy, since s is taken by value, and writes v as two little-endian bytes.
  auto put16 = [](std::string s, size_t at, uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
    return s;
  };
  // The little-endian 16-bit value at bytes 2 and 3 of the .X file is used as its header size.
  uint16_t header_size =
      static_cast<uint16_t>(static_cast<uint8_t>(x[2]) | static_cast<uint8_t>(x[3]) << 8);
  struct Case {
    const char* what;
    std::string x;
    std::string y;
    const char* file;     // the file the message names
    const char* message;  // a part of it
  };
  // Each case pairs damaged file contents with the file the problem must name and a fragment of
  // the message. An empty fragment matches any message, so that case checks only the file name.
  std::vector<Case> cases = {
      {"truncated data file", x.substr(0, x.size() - 1024), y, "DILEC.X03", "past the end"},
      {"chain loops", put16(x, header_size + 1024, 1), y, "DILEC.X03", "loops"},
      {"no Hint field", put16(x, header_size - header_size + 0x23, 1), y, "DILEC.X03",
       "key fields"},
      {"record count", put16(x, 6, 5), y, "DILEC.X03", "counts"},
      {"tree root outside", x, put16(y, 0x1E, 999), "DILEC.Y03", "root block"},
      {"tree of another table state", x,
       testing::ReadFile(dir / "DILEC.Y03").substr(0, 0x800) + std::string(y.size() - 0x800, '\0'),
       "DILEC.Y03", ""},
      {"data file only", x, "", "DILEC.X03", "lacks"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::WriteFile(dir / "DILEC.X03", c.x);
    // An empty y stands for a missing .Y03 file.
    if (c.y.empty()) {
      std::filesystem::remove(dir / "DILEC.Y03");
    } else {
      testing::WriteFile(dir / "DILEC.Y03", c.y);
    }
    // Opening still succeeds: the damage is recorded in problem instead of being thrown.
    auto t = ParadoxTable::Open(path, {}, true);
    EXPECT_EQ(t->RecordCount(), 300u);  // the table itself still reads
    ASSERT_EQ(t->secondary_index_files().size(), 1u);
    const std::string& problem = t->secondary_index_files()[0].problem;
    EXPECT_NE(problem.find(c.file), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
    // Any change is refused with the .X03 name in the message, even when the damage is in .Y03.
    try {
      t->Insert(Record(*t, 1, 1, 1));
      ADD_FAILURE() << "no error";
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find("DILEC.X03"), std::string::npos) << e.what();
    }
  }
}

TEST(SecondaryIndexTest, PxlibReadsTheIndexDataFileAsATable) {
  LHX_IGNORE_LEAKS_OF_THIRD_PARTY();
  TempDir dir;
  auto path = dir / "POROST.DB";
  ParadoxTable::Create(path, Schema());
  {
    auto t = ParadoxTable::Open(path, {}, true);
    Fill(*t, 400);
    t->CreateSecondaryIndex({"DRUH", "VAZBA"}, "DruhVazba");
  }
  auto table = ParadoxTable::Open(path, {}, false);
  const auto& index = table->secondary_index_files().at(0);
  auto x = OpenFileSource(index.x_path, FileAccess::kRead);
  auto y = OpenFileSource(index.y_path, FileAccess::kRead);
  SecondaryIndexContent ours = ReadSecondaryIndex(*x, *y, {});

  pxdoc_t* doc = PX_new();
  // pxlib opens the .X file as an ordinary table.
  ASSERT_EQ(PX_open_file(doc, index.x_path.c_str()), 0);
  int fields = PX_get_num_fields(doc);
  ASSERT_EQ(fields, 4);  // DRUH, VAZBA, ID, Hint
  EXPECT_STREQ(PX_get_field(doc, 0)->px_fname, "DRUH");
  EXPECT_STREQ(PX_get_field(doc, 3)->px_fname, "Hint");
  ASSERT_EQ(PX_get_num_records(doc), static_cast<int>(ours.records.size()));
  int previous_druh = -1;
  int64_t previous_vazba = -1;
  // Order is checked on DRUH and then VAZBA, with equal VAZBA values allowed because duplicates
  // exist; the ID tiebreak is not checked.
  for (int i = 0; i < PX_get_num_records(doc); ++i) {
    pxval_t** values = PX_retrieve_record(doc, i);
    ASSERT_NE(values, nullptr);
    int druh = static_cast<int>(values[0]->value.lval);
    int64_t vazba = values[1]->value.lval;
    EXPECT_TRUE(druh > previous_druh || (druh == previous_druh && vazba >= previous_vazba))
        << "record " << i;
    previous_druh = druh;
    previous_vazba = vazba;
    for (int f = 0; f < fields; ++f) FREE_PXVAL(doc, values[f]);
    doc->free(doc, values);
  }
  PX_close(doc);
  PX_delete(doc);
}

}  // namespace
}  // namespace lhx::tables

namespace lhx::tables {
namespace {

// A table of many more blocks than stay in memory: its blocks are read again as cursors move
// over it, records changed far apart are written, the index is rebuilt from every block, and a
// block that changed on disk behind the open table is reported.
TEST(SecondaryIndexTest, TablesLargerThanTheBlocksKeptInMemoryAreReadChangedAndIndexed) {
  TempDir dir;
  const auto path = dir / "BIG.DB";
  // 20000 records in 1 KB blocks, encrypted with "qv".
  ParadoxTable::Create(path, Schema("qv"));
  {
    auto t = ParadoxTable::Open(path, {"qv"}, true);
    Fill(*t, 20000);
    t->CreateSecondaryIndex({"VAZBA"});
  }
  testing::CreateLinkedTable(dir / "M.DB", true);
  Session session;
  // The session password is what lets the Database open the encrypted BIG table.
  session.AddPassword("qv");
  Database db(session, dir.path());
  {
    Table masters(db, "M");
    masters.Open();
    // Master IDs 0 to 49 cover every VAZBA value that Fill produced.
    for (int id = 0; id < 50; ++id) {
      masters.Append();
      masters.Set("ID", Value::Integer(id));
      masters.Post();
    }
    Table rows(db, "BIG");
    rows.Open();
    // IDs that are multiples of 3000, 20 records spread through the table, are edited during a
    // forward scan.
    for (rows.First(); !rows.Eof(); rows.Next()) {
      if (rows.AsInteger("ID") % 3000 != 0) continue;
      rows.Edit();
      rows.Set("DRUH", Value::Integer(9));
      rows.Post();
    }
    // The master walked backwards: each group is found by a search over the whole table.
    Table detail(db, "BIG");
    detail.Open();
    detail.SetMaster(&masters, "ID", "VAZBA");
    for (masters.Last(); !masters.Bof(); masters.Prior()) {
      const int64_t id = masters.AsInteger("ID");
      // Because 37 and 50 share no factor, (i * 37) % 50 cycles through all 50 values every 50
      // records, so each group holds 20000 / 50 = 400 rows.
      ASSERT_EQ(detail.RecordCount(), 400) << "group " << id;
      for (detail.First(); !detail.Eof(); detail.Next()) ASSERT_EQ(detail.AsInteger("VAZBA"), id);
    }
  }
  auto t = ParadoxTable::Open(path, {"qv"}, false);
  ASSERT_GT(t->BlockCount(), 300u);
  ASSERT_EQ(t->RecordCount(), 20000u);
  RecordLocation at = t->LocationOf(0);
  for (int i = 1; i <= 20000; ++i, t->Advance(at)) {
    ASSERT_EQ(t->GetValue(t->Record(at), 0).AsInteger(), i * 3);
    // DRUH is 9 for the edited records and i % 4 for all others.
    ASSERT_EQ(t->GetValue(t->Record(at), 3).AsInteger(), i * 3 % 3000 == 0 ? 9 : i % 4) << i;
  }
  ExpectConsistent(path, t->secondary_index_files()[0], {"qv"});

  // A table just opened keeps its first blocks in memory, not the last one, whose record count
  // then changes on disk.
  auto fresh = ParadoxTable::Open(path, {"qv"}, false);
  const uint32_t last = fresh->BlockCount() - 1;
  const uint16_t number = fresh->BlockNumber(last);
  // The header's encryption value together with the block number is what unscrambles and
  // rescrambles the block.
  const uint32_t key = fresh->header().encryption;
  std::string bytes = testing::ReadFile(path);
  auto* block =
      reinterpret_cast<uint8_t*>(bytes.data()) + fresh->header().header_size + (number - 1) * 1024;
  DecryptDataBlock(block, 1024, key, number);
  block[4] = 0;
  block[5] = 0;
  // The block is scrambled again with the same key and number, so only the zeroed bytes differ
  // from what the table saw.
  EncryptDataBlock(block, 1024, key, number);
  testing::WriteFile(path, bytes);
  try {
    // The first read of the last block must detect the change and report the file instead of
    // returning records.
    fresh->Record({last, 0});
    FAIL() << "a block changed on disk was read";
  } catch (const TableError& e) {
    EXPECT_NE(std::string(e.what()).find("changed on disk"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("BIG.DB"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace lhx::tables
