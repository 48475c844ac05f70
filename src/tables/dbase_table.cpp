/*
 * Opens dBASE tables through shapelib after checking the fixed 32-byte header itself. The record
 * count is cut to what the file holds, and the fields and code page are read once. Go must set
 * current_ before any read; until then, or for an unknown field, reads answer empty, zero or null.
 * Code page 852 texts are converted to Windows-1250 on read and back on write.
 */
#include "tables/dbase_table.h"

#include <shapefil.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "tables/database.h"
#include "tables/paradox_table.h"
#include "tables/table_error.h"

namespace lhx::tables {

// The first word is collected in upper case, up to a line break, and a leading "ANSI" or "OEM" is
// skipped: "ansi 1250" yields "1250".
int DbaseCodePageFromCpg(std::string_view cpg_text) {
  std::string word;
  for (char c : cpg_text) {
    if (c == '\r' || c == '\n') break;
    if (c == ' ' || c == '\t') {
      if (word.empty() || word == "ANSI" || word == "OEM") {
        word.clear();
        continue;
      }
      break;
    }
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // Only the first matching prefix is stripped: "WINDOWS-1250" → "1250", "IBM852" → "852". An
  // unknown word such as "UTF-8" gives 0.
  for (const char* prefix : {"WINDOWS-", "CP", "IBM", "DOS"}) {
    std::string p(prefix);
    if (word.rfind(p, 0) == 0) {
      word = word.substr(p.size());
      break;
    }
  }
  if (word == "852" || word == "LATIN2") return 852;
  if (word == "1250") return 1250;
  return 0;
}

int DbaseCodePageFromDriver(int language_driver) {
  switch (language_driver) {
    case 0x64:  // Eastern European MS-DOS
    case 0x1F:  // Czech, code page 852
      return 852;
    default:  // 0x57 ANSI, 0xC8 Windows EE, 0 none, and anything unknown
      return 1250;
  }
}

namespace {

int DecideCodePage(const std::filesystem::path& table, int language_driver) {
  std::error_code ec;
  // The lower-case name is tried first. A .cpg that exists but names no known code page ends the
  // search, so the other spelling is not tried and the driver byte decides.
  for (const char* ext : {".cpg", ".CPG"}) {
    std::filesystem::path cpg = table;
    cpg.replace_extension(ext);
    if (!std::filesystem::is_regular_file(cpg, ec)) continue;
    std::ifstream in(cpg, std::ios::binary);
    std::string text(256, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (int cp = DbaseCodePageFromCpg(text); cp != 0) return cp;
    break;
  }
  return DbaseCodePageFromDriver(language_driver);
}

// shapelib reports read failures through a hook that prints them by default; a damaged table
// would print one line per record. Go and the callers report what matters once.
void IgnoreShapelibError(const char*) {}

std::string DropTrailingBlanks(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

}  // namespace

std::unique_ptr<DbaseTable> DbaseTable::Open(const std::filesystem::path& given, bool writable) {
  // The map's tables are named P0012.DBF but may lie on disk as p0012.dbf.
  std::filesystem::path path = FindIgnoringCase(given.parent_path(), given.filename().string());
  // Check the fixed part of the header before shapelib reads it.
  uint32_t header_records = 0;
  int header_length = 0;
  int record_length = 0;
  {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) throw TableError(path, "cannot open the dBASE table");
    unsigned char head[32];
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n < 32)
      throw TableError(path, "damaged dBASE table: the file is shorter than its 32-byte header");
    // The count and lengths are little-endian. A header under 33 bytes or a record length of 0 is
    // rejected, the latter because the division below would divide by zero.
    header_records = uint32_t{head[4]} | uint32_t{head[5]} << 8 | uint32_t{head[6]} << 16 |
                     uint32_t{head[7]} << 24;
    header_length = head[8] | head[9] << 8;
    record_length = head[10] | head[11] << 8;
    if (header_length < 33 || record_length == 0) {
      throw TableError(path, "damaged dBASE table: header length " + std::to_string(header_length) +
                                 ", record length " + std::to_string(record_length));
    }
  }
  std::unique_ptr<DbaseTable> t(new DbaseTable());
  t->path_ = path;
  t->writable_ = writable;
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // A 1000-byte file with a 97-byte header and 50-byte records holds (1000 - 97) / 50 = 18. A
  // failed size query, or a file shorter than its header, counts as 0.
  const uintmax_t in_file = ec || size < static_cast<uintmax_t>(header_length)
                                ? 0
                                : (size - header_length) / record_length;
  if (header_records > in_file) {
    const std::string damage = "damaged dBASE table: the header claims " +
                               std::to_string(header_records) + " records, the file holds " +
                               std::to_string(in_file);
    // A writable open refuses the file; a read-only open keeps the message and goes on with the
    // smaller count.
    if (writable) throw TableError(path, damage);
    t->damage_ = platform::FromFsPath(path) + ": " + damage;
  }
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  hooks.Error = IgnoreShapelibError;
  DBFHandle h = DBFOpenLL(path.c_str(), writable ? "rb+" : "rb", &hooks);
  if (h == nullptr) throw TableError(path, "cannot open the dBASE table");
  t->handle_ = h;
  // The record count is the smaller of shapelib's count, with a negative count clamped to 0, and
  // the count the file can hold.
  t->records_ = static_cast<int>(
      std::min<uintmax_t>(static_cast<uintmax_t>(std::max(DBFGetRecordCount(h), 0)), in_file));
  // shapelib checks record numbers against its own count.
  h->nRecords = t->records_;
  int count = DBFGetFieldCount(h);
  for (int i = 0; i < count; ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0;
    int decimals = 0;
    DBFGetFieldInfo(h, i, name, &width, &decimals);
    DbaseField f;
    f.name = name;
    f.type = DBFGetNativeFieldType(h, i);
    f.width = width;
    f.decimals = decimals;
    t->fields_.push_back(f);
  }
  t->code_page_ = DecideCodePage(path, h->iLanguageDriver);
  return t;
}

DbaseTable::~DbaseTable() {
  if (handle_ != nullptr) DBFClose(static_cast<DBFHandle>(handle_));
}

int DbaseTable::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (EqualsIgnoringCase(fields_[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

int DbaseTable::FieldOrThrow(std::string_view field) const {
  int index = FieldIndex(field);
  if (index < 0) throw TableError(path_, "the table has no field " + std::string(field));
  return index;
}

int DbaseTable::CodePageByte() const {
  return static_cast<DBFHandle>(handle_)->iLanguageDriver;
}

bool DbaseTable::Go(int record) {
  if (record < 0 || record >= RecordCount()) return false;
  // A failed tuple read leaves current_ on the previous record.
  if (DBFReadTuple(static_cast<DBFHandle>(handle_), record) == nullptr) return false;
  current_ = record;
  return true;
}

bool DbaseTable::IsDeleted() const {
  return current_ >= 0 && DBFIsRecordDeleted(static_cast<DBFHandle>(handle_), current_);
}

bool DbaseTable::IsNull(std::string_view field) const {
  int index = FieldIndex(field);
  if (index < 0 || current_ < 0) return true;
  return DBFIsAttributeNULL(static_cast<DBFHandle>(handle_), current_, index);
}

std::string DbaseTable::Text(std::string_view field) const {
  int index = FieldIndex(field);
  if (index < 0 || current_ < 0) return {};
  const char* text = DBFReadStringAttribute(static_cast<DBFHandle>(handle_), current_, index);
  if (text == nullptr) return {};
  std::string value = DropTrailingBlanks(text);
  return code_page_ == 852 ? platform::Win1250FromCp852(value) : value;
}

double DbaseTable::Number(std::string_view field) const {
  int index = FieldIndex(field);
  if (index < 0 || current_ < 0) return 0;
  return DBFReadDoubleAttribute(static_cast<DBFHandle>(handle_), current_, index);
}

void DbaseTable::SetText(int record, std::string_view field, const std::string& text) {
  if (!writable_) throw TableError(path_, "the dBASE table is open read-only");
  int index = FieldOrThrow(field);
  if (record < 0 || record >= RecordCount()) {
    throw TableError(path_, "record " + std::to_string(record) + " is not in the table");
  }
  auto* h = static_cast<DBFHandle>(handle_);
  int ok;
  const DbaseField& f = fields_[index];
  // A decimal comma is accepted: "3,5" is stored as 3.5 when the field has decimals, and as
  // strtol("3.5") = 3 when it has none.
  if ((f.type == 'N' || f.type == 'F') && !text.empty()) {
    std::string t = text;
    for (char& c : t) {
      if (c == ',') c = '.';
    }
    ok = f.decimals == 0
             ? DBFWriteIntegerAttribute(h, record, index,
                                        static_cast<int>(std::strtol(t.c_str(), nullptr, 10)))
             : DBFWriteDoubleAttribute(h, record, index, std::strtod(t.c_str(), nullptr));
  } else if (text.empty()) {
    // An empty text sets the field to null, whatever its type.
    ok = DBFWriteNULLAttribute(h, record, index);
  } else {
    const std::string bytes = code_page_ == 852 ? platform::Cp852FromWin1250(text) : text;
    ok = DBFWriteStringAttribute(h, record, index, bytes.c_str());
  }
  if (!ok)
    throw TableError(path_,
                     "cannot write field " + f.name + " of record " + std::to_string(record));
  // The header is rewritten after each field write, so the header on disk stays current after
  // every call.
  DBFUpdateHeader(h);
}

}  // namespace lhx::tables
