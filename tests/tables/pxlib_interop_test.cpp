// The engine against pxlib, an independent Paradox implementation: tables pxlib writes are
// read back exactly, and tables the engine writes are read back exactly by pxlib.
#include <gtest/gtest.h>

extern "C" {
#include <paradox.h>
}

#include <cmath>
#include <cstring>

#include "platform/text_encoding.h"
#include "tables/paradox_crypt.h"
#include "tables/paradox_index.h"
#include "tables/paradox_table.h"
#include "tables/table_error.h"
#include "test_support.h"

// Declared by hand so the test can compare pxlib's password checksum with the engine's
// PasswordChecksum for the same password.
extern "C" long px_passwd_checksum(const char* password);

namespace lhx::tables {
namespace {

using testing::TempDir;

// One row in plain C++ types, written by one side and compared on the other; its members follow
// the field order of PxFields and the field indexes 0 to 11 used in ExpectRow.
struct Row {
  std::string name;  // alpha 24, Windows-1250
  int32_t date = 0;  // day number
  int16_t small = 0;
  int32_t count = 0;
  double money = 0;
  double number = 0;
  bool flag = false;
  std::string memo;
  int32_t time_ms = 0;
  double stamp = 0;
  std::string bytes;  // 4 bytes
  std::string bcd;    // text with 2 decimals
};

// Builds a deterministic row i that varies sign, date, flag and memo length. For example, i = 5
// gives small -5, count 5000 - 250000 = -245000, money 3.25, number 0.005, flag false and the memo
// "krátká". Rows with i % 4 == 0 get an empty memo, which the writers store as null.
Row MakeRow(int i) {
  Row r;
  r.name = platform::W("Žluťoučký kůň ") + std::to_string(i);
  // Year 1990 to 2019, month 1 to 12 and day 1 to 28, so every generated date exists in every
  // month.
  r.date = DayNumberFromCivil(1990 + i % 30, 1 + i % 12, 1 + i % 28);
  r.small = static_cast<int16_t>(i % 2 ? -i : i);
  r.count = i * 1000 - 250000;
  r.money = i * 1.25 - 3;
  r.number = i % 3 == 0 ? -i / 7.0 : i * 0.001;
  r.flag = i % 2 == 0;
  if (i % 4 == 1) r.memo = platform::W("krátká");
  if (i % 4 == 2) r.memo = std::string(100 + i % 50, 'm') + platform::W("č");
  if (i % 4 == 3) r.memo = std::string(3000 + i, 'L');
  r.time_ms = (i % 86400) * 1000;
  // A timestamp in milliseconds: the day number times 86400 seconds plus i % 86400 seconds, all
  // scaled by 1000.
  r.stamp = (static_cast<double>(r.date) * 86400.0 + (i % 86400)) * 1000.0;
  // The third byte runs from 1 to 200, so it is never zero.
  r.bytes = std::string("\x01\x02") + static_cast<char>(i % 200 + 1) + "\x04";
  r.bcd = std::to_string(i) + ".25";
  return r;
}

// Builds pxlib field definitions as a malloc'd array with strdup'd names: the twelve Row columns
// in order, then an AutoInc field that has no Row member. The field count is returned through
// count.
pxfield_t* PxFields(int* count) {
  static const struct {
    const char* name;
    int type;
    int len;
    int dec;
  } defs[] = {
      {"NAZEV", pxfAlpha, 24, 0},      {"DATUM", pxfDate, 4, 0},         {"MALE", pxfShort, 2, 0},
      {"POCET", pxfLong, 4, 0},        {"CENA", pxfCurrency, 8, 0},      {"CISLO", pxfNumber, 8, 0},
      {"PRIZNAK", pxfLogical, 1, 0},   {"POZNAMKA", pxfMemoBLOb, 20, 0}, {"CAS", pxfTime, 4, 0},
      {"RAZITKO", pxfTimestamp, 8, 0}, {"BAJTY", pxfBytes, 4, 0},        {"BCD", pxfBCD, 17, 2},
      {"PORADI", pxfAutoInc, 4, 0}};
  *count = static_cast<int>(sizeof defs / sizeof defs[0]);
  auto* fields = static_cast<pxfield_t*>(malloc(sizeof(pxfield_t) * *count));
  for (int i = 0; i < *count; ++i) {
    fields[i].px_fname = strdup(defs[i].name);
    fields[i].px_ftype = static_cast<char>(defs[i].type);
    fields[i].px_flen = defs[i].len;
    fields[i].px_fdc = defs[i].dec;
  }
  return fields;
}

// Allocates a pxval with pxlib's macro and sets only its type; the caller fills in the value.
pxval_t* Val(pxdoc_t* doc, int type) {
  pxval_t* v;
  MAKE_PXVAL(doc, v);
  v->type = type;
  return v;
}

// An empty string becomes a null value rather than a zero-length one, which is how an empty memo
// reaches the table as null. Otherwise the value gets a malloc'd, NUL-terminated copy, and len
// excludes the terminator.
pxval_t* Str(pxdoc_t* doc, int type, const std::string& s) {
  pxval_t* v = Val(doc, type);
  if (s.empty()) {
    v->isnull = 1;
    return v;
  }
  v->value.str.val = static_cast<char*>(malloc(s.size() + 1));
  memcpy(v->value.str.val, s.data(), s.size());
  v->value.str.val[s.size()] = 0;
  v->value.str.len = static_cast<int>(s.size());
  return v;
}

// Writes rows through pxlib as a non-indexed table, with its memo file at BlobPathFor(db),
// optionally password protected, and then deletes the given record numbers.
void WriteWithPxlib(const std::filesystem::path& db, const std::vector<Row>& rows,
                    const char* password, const std::vector<int>& deleted) {
  LHX_IGNORE_LEAKS_OF_THIRD_PARTY();
  pxdoc_t* doc = PX_new();
  int n = 0;
  pxfield_t* fields = PxFields(&n);
  ASSERT_EQ(PX_create_file(doc, fields, n, db.c_str(), pxfFileTypNonIndexDB), 0);
  // The password is set before any record is inserted.
  if (password != nullptr) {
    ASSERT_EQ(PX_set_parameter(doc, "password", password), 0);
  }
  pxblob_t* blob = PX_new_blob(doc);
  ASSERT_EQ(PX_create_blob_file(blob, BlobPathFor(db).c_str()), 0);
  for (const Row& r : rows) {
    pxval_t** vals = static_cast<pxval_t**>(malloc(sizeof(pxval_t*) * n));
    vals[0] = Str(doc, pxfAlpha, r.name);
    vals[1] = Val(doc, pxfDate);
    vals[1]->value.lval = r.date;
    vals[2] = Val(doc, pxfShort);
    vals[2]->value.lval = r.small;
    vals[3] = Val(doc, pxfLong);
    vals[3]->value.lval = r.count;
    vals[4] = Val(doc, pxfCurrency);
    vals[4]->value.dval = r.money;
    vals[5] = Val(doc, pxfNumber);
    vals[5]->value.dval = r.number;
    vals[6] = Val(doc, pxfLogical);
    vals[6]->value.lval = r.flag ? 1 : 0;
    vals[7] = Str(doc, pxfMemoBLOb, r.memo);
    vals[8] = Val(doc, pxfTime);
    vals[8]->value.lval = r.time_ms;
    vals[9] = Val(doc, pxfTimestamp);
    vals[9]->value.dval = r.stamp;
    vals[10] = Str(doc, pxfBytes, r.bytes);
    vals[11] = Str(doc, pxfBCD, r.bcd);
    vals[12] = Val(doc, pxfAutoInc);
    // The AutoInc value is the row's 1-based position in rows, taken from the element's address.
    vals[12]->value.lval = static_cast<long>(&r - rows.data()) + 1;
    ASSERT_GE(PX_insert_record(doc, vals), 0);
    // String-typed values own the buffer Str allocated, so it is freed before the pxval itself;
    // numeric values only need FREE_PXVAL.
    for (int i = 0; i < n; ++i) {
      if (vals[i]->type == pxfAlpha || vals[i]->type == pxfMemoBLOb || vals[i]->type == pxfBytes ||
          vals[i]->type == pxfBCD) {
        free(vals[i]->value.str.val);
      }
      FREE_PXVAL(doc, vals[i]);
    }
    free(vals);
  }
  // Deleting from the highest number down keeps the numbers still to be deleted valid. If 4 went
  // first, the record at 252 would shift to 251, so the order used is 697, 253, 252, 4.
  for (auto it = deleted.rbegin(); it != deleted.rend(); ++it)
    ASSERT_GE(PX_delete_record(doc, *it), 0);
  PX_close(doc);
  PX_delete(doc);
}

// Compares every field of one decoded record with row r through the engine's typed accessors. BCD
// is compared as the double parsed from its text, and the AutoInc field is not checked.
void ExpectRow(const ParadoxTable& t, const uint8_t* rec, const Row& r) {
  EXPECT_EQ(t.GetValue(rec, 0).text(), r.name);
  EXPECT_EQ(t.GetValue(rec, 1).integer(), r.date);
  EXPECT_EQ(t.GetValue(rec, 2).AsInteger(), r.small);
  EXPECT_EQ(t.GetValue(rec, 3).AsInteger(), r.count);
  EXPECT_DOUBLE_EQ(t.GetValue(rec, 4).AsFloat(), r.money);
  EXPECT_DOUBLE_EQ(t.GetValue(rec, 5).AsFloat(), r.number);
  EXPECT_EQ(t.GetValue(rec, 6).AsBoolean(), r.flag);
  EXPECT_EQ(t.GetValue(rec, 7).AsString(), r.memo);
  EXPECT_EQ(t.GetValue(rec, 8).integer(), r.time_ms);
  EXPECT_DOUBLE_EQ(t.GetValue(rec, 9).number(), r.stamp);
  EXPECT_EQ(t.GetValue(rec, 10).text(), r.bytes);
  EXPECT_DOUBLE_EQ(t.GetValue(rec, 11).AsFloat(), std::strtod(r.bcd.c_str(), nullptr));
}

TEST(PxlibInterop, TableWrittenByPxlibIsReadExactly) {
  // A null pointer runs an unprotected table and "qv" runs an encrypted one, giving the same 700
  // rows in both runs.
  for (const char* password : {static_cast<const char*>(nullptr), "qv"}) {
    SCOPED_TRACE(password ? password : "no password");
    TempDir dir;
    auto db = dir / "PXLIB.DB";
    std::vector<Row> rows;
    for (int i = 0; i < 700; ++i) {
      rows.push_back(MakeRow(i));
      // pxlib writes the memo file of a protected table without scrambling it, so only
      // memos that fit the record can take part there.
      if (password != nullptr && rows.back().memo.size() > 10) rows.back().memo = "x";
    }
    // pxlib can only delete records whose memo lies in the record itself.
    std::vector<int> deleted = {4, 252, 253, 697};
    WriteWithPxlib(db, rows, password, deleted);
    std::vector<Row> expected;
    for (int i = 0; i < 700; ++i) {
      if (std::find(deleted.begin(), deleted.end(), i) == deleted.end())
        expected.push_back(rows[i]);
    }
    // Two passwords are offered, and for the protected run only the second one, "qv", is the
    // table's password.
    auto table = ParadoxTable::Open(db, {"xx", "qv"}, false);
    // More than five blocks guarantees that the record walk below crosses block boundaries.
    EXPECT_GT(table->BlockCount(), 5u);
    ASSERT_EQ(table->RecordCount(), expected.size());
    // The walk starts at record 0 and calls Advance until it returns false. A do-while fits
    // because the table holds rows.
    RecordLocation at = table->LocationOf(0);
    size_t i = 0;
    do {
      ExpectRow(*table, table->Record(at), expected[i++]);
    } while (table->Advance(at));
    // Counting the rows visited also shows that Advance stops exactly after the last record.
    EXPECT_EQ(i, expected.size());
    if (password != nullptr) {
      // Both implementations compute the same checksum, and the same password in capitals is
      // rejected, so matching depends on letter case.
      EXPECT_EQ(PasswordChecksum("qv"), static_cast<uint32_t>(px_passwd_checksum("qv")));
      EXPECT_THROW(ParadoxTable::Open(db, {"QV"}, false), TableError);
    }
  }
}

struct PxRead {
  std::vector<std::vector<std::string>> rows;  // every value as text, pxlib's reading
};

// Reads a table with pxlib into texts (numbers with %.6f, null as "<null>").
PxRead ReadWithPxlib(const std::filesystem::path& db) {
  LHX_IGNORE_LEAKS_OF_THIRD_PARTY();
  PxRead out;
  pxdoc_t* doc = PX_new();
  EXPECT_EQ(PX_open_file(doc, db.c_str()), 0);
  // This pxlib cannot open any memo file (PX_set_blob_file overruns its stack), so memos
  // compared through it are ones that fit the record.
  int n = PX_get_num_fields(doc);
  // PX_retrieve_record returns one pxval per field. Each value is turned into text and freed, and
  // then the array itself is freed.
  for (int r = 0; r < PX_get_num_records(doc); ++r) {
    pxval_t** vals = PX_retrieve_record(doc, r);
    if (vals == nullptr) {
      ADD_FAILURE() << "pxlib could not read record " << r;
      break;
    }
    std::vector<std::string> row;
    for (int i = 0; i < n; ++i) {
      pxval_t* v = vals[i];
      char buf[64];
      if (v->isnull) {
        row.push_back("<null>");
      } else if (v->type == pxfAlpha || v->type == pxfMemoBLOb || v->type == pxfFmtMemoBLOb ||
                 v->type == pxfBytes || v->type == pxfBLOb) {
        // The text is built from an explicit length, so zero bytes inside Bytes fields are kept.
        row.emplace_back(v->value.str.val, v->value.str.len);
      } else if (v->type == pxfNumber || v->type == pxfCurrency || v->type == pxfTimestamp) {
        // Floating values use the same %.6f format that the test applies to its expected values,
        // so the comparison is done on text.
        snprintf(buf, sizeof buf, "%.6f", v->value.dval);
        row.push_back(buf);
      } else {
        // Date, time, short, long and logical values are all read from lval.
        row.push_back(std::to_string(v->value.lval));
      }
      if (v->type == pxfAlpha || v->type == pxfMemoBLOb || v->type == pxfFmtMemoBLOb ||
          v->type == pxfBytes || v->type == pxfBLOb || v->type == pxfBCD) {
        if (!v->isnull) doc->free(doc, v->value.str.val);
      }
      FREE_PXVAL(doc, v);
    }
    doc->free(doc, vals);
    out.rows.push_back(std::move(row));
  }
  PX_close(doc);
  PX_delete(doc);
  return out;
}

TEST(PxlibInterop, TableWrittenByEngineIsReadExactlyByPxlib) {
  // The table is created once with an empty password and once with "qv", and opened with the same
  // string.
  for (const char* password : {"", "qv"}) {
    SCOPED_TRACE(password);
    TempDir dir;
    auto db = dir / "NASE.DB";
    TableSchema s;
    s.fields = {
        MakeField("ID", FieldType::kLong),         MakeField("NAZEV", FieldType::kAlpha, 24),
        MakeField("DATUM", FieldType::kDate),      MakeField("MALE", FieldType::kShort),
        MakeField("CENA", FieldType::kCurrency),   MakeField("CISLO", FieldType::kNumber),
        MakeField("PRIZNAK", FieldType::kLogical), MakeField("POZNAMKA", FieldType::kMemo, 10),
        MakeField("CAS", FieldType::kTime),        MakeField("RAZITKO", FieldType::kTimestamp),
        MakeField("BAJTY", FieldType::kBytes, 4)};
    // ID is the only key field, so the engine keeps the records in ID order and writes a primary
    // index for pxlib to check at the end.
    s.key_field_count = 1;
    s.password = password;
    ParadoxTable::Create(db, s);
    std::vector<Row> rows;
    {
      auto t = ParadoxTable::Open(db, {password}, true);
      // Inserted out of key order: the table keeps key order across several blocks.
      for (int k = 0; k < 600; ++k) {
        // Because 7 and 600 share no factor, k * 7 % 600 visits each ID from 0 to 599 exactly once
        // in scrambled order: k = 1 gives 7, and k = 86 gives 602 % 600 = 2.
        int i = (k * 7) % 600;
        Row r = MakeRow(i);
        // Long memos are replaced by short ones that fit the 10-byte memo field, because
        // ReadWithPxlib cannot open memo files.
        if (r.memo.size() > 10) r.memo = platform::W("ž") + std::to_string(i);
        // A zero-filled buffer of the table's record size, into which each SetValue encodes one
        // field.
        std::string rec(t->header().record_size, '\0');
        t->SetValue(rec, 0, Value::Integer(i));
        t->SetValue(rec, 1, Value::Text(r.name));
        t->SetValue(rec, 2, Value::Date(r.date));
        t->SetValue(rec, 3, Value::Integer(r.small));
        t->SetValue(rec, 4, Value::Float(r.money));
        t->SetValue(rec, 5, Value::Float(r.number));
        t->SetValue(rec, 6, Value::Boolean(r.flag));
        // An empty memo is stored as Null, which pxlib then reports as "<null>".
        t->SetValue(rec, 7, r.memo.empty() ? Value::Null() : Value::Text(r.memo));
        t->SetValue(rec, 8, Value::Time(r.time_ms));
        t->SetValue(rec, 9, Value::Timestamp(r.stamp));
        t->SetValue(rec, 10, Value::Bytes(r.bytes));
        t->Insert(rec);
      }
      t->Flush();
    }
    // The expected rows are built in ID order with the same memo substitution, so read.rows[i]
    // must hold ID i; this proves the key order holds on disk.
    for (int i = 0; i < 600; ++i) {
      rows.push_back(MakeRow(i));
      if (rows.back().memo.size() > 10) rows.back().memo = platform::W("ž") + std::to_string(i);
    }
    PxRead read = ReadWithPxlib(db);
    ASSERT_EQ(read.rows.size(), 600u);
    for (int i = 0; i < 600; ++i) {
      const Row& r = rows[i];
      const auto& got = read.rows[i];
      char buf[64];
      EXPECT_EQ(got[0], std::to_string(i));
      EXPECT_EQ(got[1], r.name);
      EXPECT_EQ(got[2], std::to_string(r.date));
      EXPECT_EQ(got[3], std::to_string(r.small));
      snprintf(buf, sizeof buf, "%.6f", r.money);
      EXPECT_EQ(got[4], buf);
      snprintf(buf, sizeof buf, "%.6f", r.number);
      EXPECT_EQ(got[5], buf);
      EXPECT_EQ(got[6], r.flag ? "1" : "0");
      EXPECT_EQ(got[7], r.memo.empty() ? "<null>" : r.memo) << "record " << i;
      EXPECT_EQ(got[8], std::to_string(r.time_ms));
      snprintf(buf, sizeof buf, "%.6f", r.stamp);
      EXPECT_EQ(got[9], buf);
      EXPECT_EQ(got[10], r.bytes);
    }
    // The primary index is accepted by pxlib and covers every record.
    {
      LHX_IGNORE_LEAKS_OF_THIRD_PARTY();
      pxdoc_t* doc = PX_new();
      pxdoc_t* index = PX_new();
      ASSERT_EQ(PX_open_file(doc, db.c_str()), 0);
      ASSERT_EQ(PX_open_file(index, PrimaryIndexPathFor(db).c_str()), 0);
      // Both calls returning 0 shows that pxlib parsed the primary index file and accepted it for
      // this table.
      EXPECT_EQ(PX_read_primary_index(index), 0);
      EXPECT_EQ(PX_add_primary_index(doc, index), 0);
      PX_close(doc);
      PX_delete(doc);
    }
  }
}

// Since 7919 shares no factor with 60000, the inserted IDs are a scrambled permutation of 0 to
// 59999, which forces inserts into the middle of many blocks.
TEST(PxlibInterop, LargeKeyedTableGetsMultiLevelIndexMatchingItsBlocks) {
  TempDir dir;
  auto db = dir / "VELKA.DB";
  testing::CreateLinkedTable(db, true);
  auto t = ParadoxTable::Open(db, {}, true);
  std::string rec(t->header().record_size, '\0');
  for (int k = 0; k < 60000; ++k) {
    int id = (k * 7919) % 60000;
    t->SetValue(rec, 0, Value::Integer(id));
    // The second field holds id / 10, so ten rows share each of its values.
    t->SetValue(rec, 1, Value::Integer(id / 10));
    t->Insert(rec);
  }
  t->Flush();
  auto source = OpenFileSource(PrimaryIndexPathFor(db), FileAccess::kRead);
  PrimaryIndex index = ReadPrimaryIndex(*source, 0);
  // 60000 records need an index tree with at least two levels.
  EXPECT_GE(index.header.index_levels, 2);
  // There is one index entry per data block. Each entry must hold that block's record count and,
  // in its first 4 bytes, the key of the block's first record.
  ASSERT_EQ(index.entries.size(), t->BlockCount());
  EXPECT_EQ(index.RecordCount(), 60000u);
  for (uint32_t b = 0; b < t->BlockCount(); ++b) {
    EXPECT_EQ(index.entries[b].count, t->RecordsInBlock(b));
    EXPECT_EQ(0, std::memcmp(index.entries[b].key.data(), t->Record({b, 0}), 4));
  }
  // IDs must come out as 0, 1, 2 and so on without gaps, proving the whole table is in key order.
  int previous = -1;
  RecordLocation at = t->LocationOf(0);
  do {
    int id = static_cast<int>(t->GetValue(t->Record(at), 0).AsInteger());
    ASSERT_EQ(id, previous + 1);
    previous = id;
  } while (t->Advance(at));
}

}  // namespace
}  // namespace lhx::tables
