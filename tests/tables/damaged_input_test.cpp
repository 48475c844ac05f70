// Damaged tables give a clear error that names the file, never a crash or a hang.
#include <gtest/gtest.h>

#include <functional>

#include "tables/paradox_index.h"
#include "tables/paradox_table.h"
#include "tables/table_error.h"
#include "test_support.h"

namespace lhx::tables {
namespace {

using testing::TempDir;

// Writes v little-endian, low byte first: 4000 (0x0FA0) becomes 0xA0 at `at` and 0x0F at `at + 1`.
void Put16(std::string& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

// A keyed table of 1 KB blocks with several blocks and long memos.
void MakeTable(const std::filesystem::path& db, const std::string& password = {}) {
  // One key field on ID and 1 KB blocks, so the 100 records fill several data blocks and their
  // memos go to the .MB file beside the table.
  TableSchema s;
  s.fields = {MakeField("ID", FieldType::kLong), MakeField("NAZEV", FieldType::kAlpha, 40),
              MakeField("MEMO", FieldType::kMemo, 1)};
  s.key_field_count = 1;
  s.block_kilobytes = 1;
  s.password = password;
  ParadoxTable::Create(db, s);
  auto t = ParadoxTable::Open(db, {password}, true);
  std::string rec(t->header().record_size, '\0');
  for (int i = 0; i < 100; ++i) {
    t->SetValue(rec, 0, Value::Integer(i));
    t->SetValue(rec, 1, Value::Text("radek " + std::to_string(i)));
    // Memo lengths grow by 40 bytes from 50, so record 99 holds 50 + 99 * 40 = 4010 bytes.
    t->SetValue(rec, 2, Value::Text(std::string(50 + i * 40, 'm')));
    t->Insert(rec);
  }
  t->Flush();
}

// One kind of damage. `damage` edits the bytes of the .DB and .MB files in memory before they are
// written back, and the error must contain both `expected` and `file`.
struct Case {
  const char* name;
  std::function<void(std::string& db, std::string& mb)> damage;
  const char* expected;  // part of the message
  const char* file;      // the file the message names
};

TEST(DamagedInput, EveryDamageGivesAnErrorNamingTheFile) {
  const Case cases[] = {
      {"truncated in the data blocks",
       [](std::string& db, std::string&) { db.resize(db.size() - 1500); }, "past the end",
       "BAD.DB"},
      {"truncated in the header", [](std::string& db, std::string&) { db.resize(300); }, "header",
       "BAD.DB"},
      {"empty file", [](std::string& db, std::string&) { db.clear(); }, "fewer than", "BAD.DB"},
      {"block size out of range", [](std::string& db, std::string&) { db[5] = 0x40; }, "block size",
       "BAD.DB"},
      {"no fields", [](std::string& db, std::string&) { Put16(db, 0x21, 0); }, "field count",
       "BAD.DB"},
      {"header size past the file", [](std::string& db, std::string&) { Put16(db, 2, 0xFFF0); },
       "header size", "BAD.DB"},
      {"record size unlike the fields", [](std::string& db, std::string&) { Put16(db, 0, 60); },
       "record", "BAD.DB"},
      {"first block past the end", [](std::string& db, std::string&) { Put16(db, 0x0E, 4000); },
       "past the end", "BAD.DB"},
      {"block chain that loops",
       [](std::string& db, std::string&) {
         // The header size is read little-endian from bytes 2 and 3, the same field that the
         // "header size past the file" case overwrites; data blocks follow the header at 1024-byte
         // steps.
         uint16_t header = static_cast<uint8_t>(db[2]) | static_cast<uint8_t>(db[3]) << 8;
         Put16(db, header + 1024, 1);  // block 2 names block 1 as its successor
       },
       "loops", "BAD.DB"},
      {"memo offset past the end",
       [](std::string& db, std::string&) {
         uint16_t header = static_cast<uint8_t>(db[2]) | static_cast<uint8_t>(db[3]) << 8;
         // The sum steps over the fields in schema order, ID then NAZEV, to reach the MEMO field
         // of the first record.
         size_t memo_descriptor = header + 6 + 4 + 40 + 1;  // first record, after the leader
         db[memo_descriptor + 1] = 0x00;
         db[memo_descriptor + 2] = 0x00;
         db[memo_descriptor + 3] = 0x40;  // offset 0x40000000
       },
       "outside the file", "BAD.MB"},
      {"memo block of the wrong type",
       [](std::string&, std::string& mb) {
         // Starting at 4096 leaves the first block of the memo file alone and gives every later
         // 4096-byte block a wrong type byte.
         for (size_t at = 4096; at < mb.size(); at += 4096) mb[at] = 7;
       },
       "block type", "BAD.MB"},
  };
  // Each case builds a fresh table in its own directory, so one damage never carries into the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    MakeTable(dir / "BAD.DB");
    std::string db = testing::ReadFile(dir / "BAD.DB");
    std::string mb = testing::ReadFile(dir / "BAD.MB");
    c.damage(db, mb);
    testing::WriteFile(dir / "BAD.DB", db);
    testing::WriteFile(dir / "BAD.MB", mb);
    // Opened for writing too: the damaged files must stay exactly as they were.
    for (bool writable : {false, true}) {
      try {
        auto t = ParadoxTable::Open(dir / "BAD.DB", {}, writable);
        // Every record's memo is read, so damage that only shows on reading, such as a memo
        // offset, is reached; getting through every record without a TableError fails the case.
        for (uint32_t n = 0; n < t->RecordCount(); ++n) t->GetValue(t->Record(t->LocationOf(n)), 2);
        ADD_FAILURE() << "no error";
      } catch (const TableError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
      }
      // The .DB file is compared after each open, including the writable one, so opening damaged
      // input must not rewrite it.
      EXPECT_EQ(testing::ReadFile(dir / "BAD.DB"), db);
    }
  }
}

TEST(DamagedInput, WrongPasswordIsRefusedClearly) {
  TempDir dir;
  MakeTable(dir / "LHC.DB", "qv");
  try {
    // A list holding only a wrong password must be refused with an error that names both the
    // password and the file.
    ParadoxTable::Open(dir / "LHC.DB", {"abc"}, false);
    ADD_FAILURE() << "no error";
  } catch (const TableError& e) {
    EXPECT_NE(std::string(e.what()).find("password"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("LHC.DB"), std::string::npos) << e.what();
  }
  // One right password anywhere in the list is enough: the table opens and shows all 100 records.
  EXPECT_EQ(ParadoxTable::Open(dir / "LHC.DB", {"abc", "qv"}, false)->RecordCount(), 100u);
}

TEST(DamagedInput, PrimaryIndexWithLoopOrBadBlockIsRefused) {
  TempDir dir;
  MakeTable(dir / "IDX.DB");
  std::string px = testing::ReadFile(dir / "IDX.PX");
  // The index is read from bytes in memory under the name IDX.PX, so the error can name that file.
  auto read = [&](const std::string& bytes) {
    auto source = MemorySource(bytes, dir / "IDX.PX");
    return ReadPrimaryIndex(*source, 0);
  };
  // The undamaged index counts all 100 records, so the failures below come from the damage alone.
  EXPECT_EQ(read(px).RecordCount(), 100u);
  std::string bad_root = px;
  // Per the variable name, this overwrites the root field of the index at 0x1E with 999.
  Put16(bad_root, 0x1E, 999);
  EXPECT_THROW(read(bad_root), TableError);
  // Cutting the last 10 bytes must throw, not read past the end.
  std::string truncated = px.substr(0, px.size() - 10);
  EXPECT_THROW(read(truncated), TableError);
}

}  // namespace
}  // namespace lhx::tables
