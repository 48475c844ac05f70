/*
 * Finds, reads, checks and writes Paradox secondary indexes, each a pair of files: an .X data file
 * with one record per table record, sorted by the indexed fields, and a .Y tree over the .X blocks
 * built and read by the primary-index code. Each .X record holds the indexed fields, then the
 * table's primary key fields, then the Short Hint with the table data block number.
 * ReadSecondaryIndex follows the .X block chain, then reads the .Y tree and requires its leaf
 * entries to match that chain block for block. InspectSecondaryIndex turns such content back into
 * an index definition against the table, reporting the first problem as text instead of throwing.
 * BuildSecondaryIndex validates a definition, lays out the header, reusing an earlier one when its
 * layout matches, sorts and blocks the records and builds the tree.
 */
#include "tables/paradox_secondary_index.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "tables/paradox_crypt.h"
#include "tables/paradox_table.h"
#include "tables/table_error.h"

namespace lhx::tables {
namespace {

// Name of the last field of every .X file; checked on read and written on build.
constexpr const char* kHintName = "Hint";
// Every field of a single-field index is given this name; composite indexes keep the table's field
// names.
constexpr const char* kSingleKeyName = "Sec Key";

uint16_t Get16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
void Put16(std::string& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

bool IsDataType(ParadoxFileType t) {
  return t == ParadoxFileType::kSecondaryData || t == ParadoxFileType::kSecondaryDataIncremental ||
         t == ParadoxFileType::kSecondaryDataComposite ||
         t == ParadoxFileType::kSecondaryDataCompositeIncremental;
}

bool IsCompositeType(ParadoxFileType t) {
  return t == ParadoxFileType::kSecondaryDataComposite ||
         t == ParadoxFileType::kSecondaryDataCompositeIncremental;
}

// Size of the table name area in the header: 261 bytes from version 12, 79 before.
size_t TableNameLength(uint8_t version_id) {
  return version_id >= 12 ? 261 : 79;
}

// Offset of the per-field number list in a table-like header.
size_t FieldNumbersOffset(const ParadoxHeader& h) {
  // Fixed part, then 2 bytes per field, 4 bytes, 4 bytes per field, the table name area and the
  // NUL-terminated field names. Version 12 with a data header and fields "A" and "Hint" gives 120
  // + 4 + 4 + 8 + 261 + 2 + 5 = 404.
  size_t pos = h.HasDataHeader() ? 0x78 : 0x58;
  pos += h.fields.size() * 2 + 4 + h.fields.size() * 4 + TableNameLength(h.version_id);
  for (const auto& f : h.fields) pos += f.name.size() + 1;
  return pos;
}

// Upper-case hex in a fixed width, keeping the lowest digits: (10, 2) gives "0A", (300, 2) gives
// "2C".
std::string HexDigits(int value, int digits) {
  static const char* kHex = "0123456789ABCDEF";
  std::string s(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) s[static_cast<size_t>(i)] = kHex[value & 15];
  return s;
}

bool LowerExtension(const std::filesystem::path& table) {
  std::string ext = table.extension().string();
  return ext.size() > 1 && std::islower(static_cast<unsigned char>(ext[1]));
}

std::string Lowered(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Returns the header's checksum itself as the decryption key once some session password hashes to
// it; 0 means not encrypted, and no match throws.
uint32_t KeyOf(uint32_t encryption, const std::vector<std::string>& passwords,
               const std::filesystem::path& path) {
  if (encryption == 0) return 0;
  for (const auto& p : passwords) {
    if (PasswordChecksum(p) == encryption) return encryption;
  }
  throw TableError(path, "the index is protected by a password that is not in the session's list");
}

// Names are ignored, so fields renamed "Sec Key" still match their table fields.
bool SameField(const FieldDef& a, const FieldDef& b) {
  return a.type == b.type && a.size == b.size && a.bcd_decimals == b.bcd_decimals;
}

}  // namespace

// The key fields lie back to back in each record; the first field that differs decides, by
// CompareFieldBytes.
int CompareSecondaryRecords(const std::vector<FieldDef>& key_fields, const uint8_t* a,
                            const uint8_t* b) {
  size_t offset = 0;
  for (const auto& f : key_fields) {
    int c = CompareFieldBytes(f, a + offset, b + offset);
    if (c != 0) return c;
    offset += f.size;
  }
  return 0;
}

std::pair<std::filesystem::path, std::filesystem::path> SingleIndexPaths(
    const std::filesystem::path& table, int field) {
  // `field` is zero-based and the name uses field + 1: field 9 of "T.DB" gives "T.X0A" and
  // "T.Y0A", and ".x0a" for a lower-case table extension.
  std::string digits = HexDigits(field + 1, 2);
  std::string x = "X" + digits;
  std::string y = "Y" + digits;
  if (LowerExtension(table)) {
    x = Lowered(x);
    y = Lowered(y);
  }
  std::filesystem::path px = table;
  std::filesystem::path py = table;
  px.replace_extension("." + x);
  py.replace_extension("." + y);
  return {px, py};
}

std::pair<std::filesystem::path, std::filesystem::path> CompositeIndexPaths(
    const std::filesystem::path& table, int slot) {
  // One hex digit per slot: slot 3 gives ".XG3" and ".YG3".
  std::string digit = HexDigits(slot, 1);
  std::string x = "XG" + digit;
  std::string y = "YG" + digit;
  if (LowerExtension(table)) {
    x = Lowered(x);
    y = Lowered(y);
  }
  std::filesystem::path px = table;
  std::filesystem::path py = table;
  px.replace_extension("." + x);
  py.replace_extension("." + y);
  return {px, py};
}

std::vector<std::pair<std::filesystem::path, std::filesystem::path>> FindSecondaryIndexFiles(
    const std::filesystem::path& table) {
  // Key: the upper-cased extension without its first letter ("02", "G0").
  std::vector<std::string> keys;
  // Pairs the .X and .Y files by suffix; a pair keeps an empty path for a file whose partner was
  // not found. A directory that cannot be listed yields no pairs.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> found;
  std::error_code ec;
  std::string stem = table.stem().string();
  std::filesystem::path dir = table.parent_path().empty() ? "." : table.parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::string ext = entry.path().extension().string();
    // The extension includes its dot, so ".X02" has 4 characters; the stem must match the table's
    // in any case.
    if (ext.size() != 4 || !EqualsIgnoringCase(entry.path().stem().string(), stem)) continue;
    std::string upper = ext;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    char kind = upper[1];
    // The third character is a hex digit or G (composite), the fourth a hex digit.
    bool numbered = std::isxdigit(static_cast<unsigned char>(upper[3])) &&
                    (std::isxdigit(static_cast<unsigned char>(upper[2])) || upper[2] == 'G');
    if ((kind != 'X' && kind != 'Y') || !numbered) continue;
    std::string key = upper.substr(2);
    auto it = std::find(keys.begin(), keys.end(), key);
    // i is the slot of the existing pair or, after the push below, of the new one.
    size_t i = static_cast<size_t>(it - keys.begin());
    if (it == keys.end()) {
      keys.push_back(key);
      found.emplace_back();
    }
    (kind == 'X' ? found[i].first : found[i].second) = entry.path();
  }
  std::vector<size_t> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts slot numbers so paths stay with their keys; ASCII order puts "02" before "0A" before
  // "G0".
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> sorted;
  for (size_t i : order) sorted.push_back(found[i]);
  return sorted;
}

SecondaryIndexContent ReadSecondaryIndex(const ByteSource& x, const ByteSource& y,
                                         const std::vector<std::string>& passwords,
                                         bool keep_records) {
  const auto& path = x.path();
  uint64_t size = x.Size();
  // Header bytes are at most 0xFFFF long, the limit of the 16-bit header size.
  std::string head(static_cast<size_t>(std::min<uint64_t>(size, 0xFFFF)), '\0');
  x.ReadAt(0, head.data(), head.size());
  SecondaryIndexContent content;
  content.x_header = ParseParadoxHeader(head, size, path);
  const ParadoxHeader& h = content.x_header;
  if (!IsDataType(h.file_type)) {
    throw TableError(path, "not the data file of a secondary index (file type " +
                               std::to_string(static_cast<int>(h.file_type)) + ")");
  }
  content.composite = IsCompositeType(h.file_type);
  content.maintained = h.file_type == ParadoxFileType::kSecondaryDataIncremental ||
                       h.file_type == ParadoxFileType::kSecondaryDataCompositeIncremental;
  size_t n = h.fields.size();
  // At least one key field must precede the Short named Hint.
  if (n < 2 || h.fields.back().type != FieldType::kShort ||
      !EqualsIgnoringCase(h.fields.back().name, kHintName)) {
    throw TableError(path, "damaged secondary index: the last field is not the short field Hint");
  }
  // The header's key field count must cover every field but Hint.
  if (h.key_field_count + 1u != n) {
    throw TableError(path, "damaged secondary index: " + std::to_string(h.key_field_count) +
                               " key fields at offset 0x23 for " + std::to_string(n) +
                               " fields (all but Hint expected)");
  }
  // Field numbers, sort order name and index name after the field names.
  size_t pos = FieldNumbersOffset(h);
  if (pos + n * 2 > h.header_size) {
    throw TableError(path, "damaged secondary index: the field numbers at offset " +
                               std::to_string(pos) + " reach past the header");
  }
  // One-based table field numbers, with 0 for Hint as BuildSecondaryIndex writes them.
  for (size_t i = 0; i < n; ++i) content.field_numbers.push_back(Get16(h.raw, pos + i * 2));
  pos += n * 2;
  // Reads a NUL-terminated string inside the header and leaves `end` at its terminator, or at
  // header_size when none is found.
  auto read_text = [&](size_t at, size_t& end) {
    end = at;
    while (end < h.header_size && h.raw[end] != '\0') ++end;
    return h.raw.substr(at, end - at);
  };
  size_t end = pos;
  // The first string is the sort order name and is skipped; the index name follows its NUL.
  if (pos < h.header_size) read_text(pos, end);
  if (end + 1 < h.header_size) content.index_name = read_text(end + 1, end);

  uint32_t key = KeyOf(h.encryption, passwords, path);
  // The data blocks, in chain order.
  uint32_t block_size = h.BlockSize();
  // Counts whole blocks after the header; 0 when the file is no longer than the header.
  uint64_t available = size > h.header_size ? (size - h.header_size) / block_size : 0;
  // Indexed by block number, which is 16-bit, so at most 65536 flags whatever the file size.
  std::vector<bool> seen(static_cast<size_t>(std::min<uint64_t>(available, 65535)) + 1, false);
  std::vector<uint8_t> data(block_size);
  std::vector<IndexEntry> blocks;
  // Everything but the 2-byte Hint: the indexed fields and the primary key.
  size_t key_size = h.record_size - 2;
  uint32_t number = h.first_block;
  uint32_t previous = 0;
  uint64_t records = 0;
  while (number != 0) {
    if (number > available || number >= seen.size()) {
      throw TableError(path, "damaged secondary index: block " + std::to_string(number) +
                                 " lies past the end of the file, which holds " +
                                 std::to_string(available) + " blocks");
    }
    if (seen[number]) {
      throw TableError(path, "damaged secondary index: the block chain loops back to block " +
                                 std::to_string(number) + " from block " +
                                 std::to_string(previous));
    }
    seen[number] = true;
    uint64_t offset = h.header_size + uint64_t{number - 1} * block_size;
    x.ReadAt(offset, data.data(), block_size);
    if (key != 0) DecryptDataBlock(data.data(), block_size, key, number);
    // The last-record offset must be a multiple of the record size and leave the count within
    // RecordsPerBlock.
    auto last = static_cast<int16_t>(static_cast<uint16_t>(data[4] | data[5] << 8));
    uint32_t count = 0;
    if (last >= 0) {
      if (last % h.record_size != 0 ||
          static_cast<uint32_t>(last / h.record_size + 1) > h.RecordsPerBlock()) {
        throw TableError(path, "damaged secondary index: block " + std::to_string(number) +
                                   " at offset " + std::to_string(offset) +
                                   " claims records up to byte " + std::to_string(last));
      }
      count = static_cast<uint32_t>(last / h.record_size + 1);
    }
    records += count;
    // Records are copied only when asked; Inspect passes false and needs just the counts and block
    // keys.
    for (uint32_t i = 0; keep_records && i < count; ++i) {
      content.records.emplace_back(
          reinterpret_cast<const char*>(data.data()) + 6 + i * h.record_size, h.record_size);
    }
    // An empty block yields no entry; each other block yields its first record's key, the same
    // entries the builder hands to the tree.
    if (count > 0) {
      IndexEntry e;
      e.key.assign(reinterpret_cast<const char*>(data.data()) + 6, key_size);
      e.block = static_cast<uint16_t>(number);
      e.count = static_cast<uint16_t>(count);
      blocks.push_back(std::move(e));
    }
    previous = number;
    // Word 0 links to the next block; 0 ends the chain.
    number = static_cast<uint16_t>(data[0] | data[1] << 8);
  }
  // The blocks must together hold exactly the header's record count.
  if (records != h.record_count) {
    throw TableError(path, "damaged secondary index: the header counts " +
                               std::to_string(h.record_count) + " records, the blocks hold " +
                               std::to_string(records));
  }

  ParadoxFileType tree_type = content.composite ? ParadoxFileType::kSecondaryIndexComposite
                                                : ParadoxFileType::kSecondaryIndex;
  // The tree may be unencrypted even when the data file is; its own header tells.
  std::string y_head(static_cast<size_t>(std::min<uint64_t>(y.Size(), 0xFFFF)), '\0');
  y.ReadAt(0, y_head.data(), y_head.size());
  ParadoxHeader yh = ParseParadoxHeader(y_head, y.Size(), y.path());
  // This header is parsed only to choose the tree's key; ReadPrimaryIndex parses it again itself.
  content.y_index = ReadPrimaryIndex(y, KeyOf(yh.encryption, passwords, y.path()), tree_type);
  const ParadoxHeader& th = content.y_index.header;
  // The tree's fields are the .X fields without Hint, compared by type, size and decimals.
  if (th.fields.size() != h.key_field_count) {
    throw TableError(y.path(), "damaged secondary index tree: " + std::to_string(th.fields.size()) +
                                   " key fields, the data file " + x.path().filename().string() +
                                   " has " + std::to_string(h.key_field_count));
  }
  for (size_t i = 0; i < th.fields.size(); ++i) {
    if (!SameField(th.fields[i], h.fields[i])) {
      throw TableError(y.path(), "damaged secondary index tree: key field " +
                                     std::to_string(i + 1) + " differs from the data file's");
    }
  }
  // The lowest level must name the data blocks in chain order with their record counts.
  bool matches = content.y_index.entries.size() == blocks.size();
  // Compares block numbers, counts and keys entry by entry in chain order.
  for (size_t i = 0; matches && i < blocks.size(); ++i) {
    const auto& e = content.y_index.entries[i];
    matches = e.block == blocks[i].block && e.count == blocks[i].count && e.key == blocks[i].key;
  }
  if (!matches) {
    throw TableError(y.path(), "the secondary index tree does not match the blocks of " +
                                   x.path().filename().string() + " (out of date or damaged)");
  }
  return content;
}

// Returns an empty string when the definition can be written, otherwise the first reason found, in
// the order checked.
std::string SecondaryIndexProblem(const ParadoxHeader& table, const SecondaryIndexDef& def) {
  if (!table.IsKeyed()) {
    return "the table has no primary key, and this engine writes secondary indexes of keyed "
           "tables only";
  }
  if (def.fields.empty()) return "the index has no fields";
  if (def.fields.size() > 16) return "an index has at most 16 fields";
  if (!def.composite && def.fields.size() != 1) return "a single-field index has one field";
  std::set<int> distinct;
  for (int f : def.fields) {
    // Field numbers are zero-based positions in the table's field list.
    if (f < 0 || f >= static_cast<int>(table.fields.size())) return "an index field is missing";
    if (!distinct.insert(f).second) return "a field appears twice in the index";
    const FieldDef& field = table.fields[static_cast<size_t>(f)];
    if (IsBlobType(field.type) || field.type == FieldType::kBytes) {
      return "field " + field.name + " (" + FieldTypeName(field.type) + ") cannot be indexed";
    }
    // Where Paradox keeps the case sensitivity of a composite index is not known, and a
    // case-insensitive order is not one this engine reproduces.
    if (field.type == FieldType::kAlpha && (def.composite || !def.case_sensitive)) {
      return "field " + field.name +
             " is text, and only a case-sensitive single-field index over text is written "
             "exactly by this engine";
    }
  }
  // Field 0 is the first primary key field.
  if (def.fields.front() == 0) {
    return "the first field of the primary key cannot be the first field of a secondary index";
  }
  return {};
}

// Exceptions from reading are caught and stored as the problem, so the result carries either a
// definition or a problem text.
SecondaryIndexFile InspectSecondaryIndex(const std::filesystem::path& x_path,
                                         const std::filesystem::path& y_path,
                                         const ParadoxHeader& table,
                                         const std::vector<std::string>& passwords) {
  SecondaryIndexFile file;
  file.x_path = x_path;
  file.y_path = y_path;
  // Only one of the pair exists; the message names the file present and the extension missing.
  if (x_path.empty() || y_path.empty()) {
    const auto& present = x_path.empty() ? y_path : x_path;
    file.problem = present.filename().string() + ": the index lacks its " +
                   std::string(x_path.empty() ? ".X" : ".Y") + " file";
    return file;
  }
  SecondaryIndexContent content;
  try {
    auto x = OpenFileSource(x_path, FileAccess::kRead);
    auto y = OpenFileSource(y_path, FileAccess::kRead);
    content = ReadSecondaryIndex(*x, *y, passwords, false);
  } catch (const std::exception& e) {
    file.problem = e.what();
    return file;
  }
  const ParadoxHeader& h = content.x_header;
  file.x_header = h;
  file.encryption = h.encryption;
  file.def.composite = content.composite;
  file.def.maintained = content.maintained;
  file.def.name = content.index_name;
  // Records the reason, prefixed by the .X file name, and returns a copy of the result so far.
  auto fail = [&](const std::string& why) {
    file.problem = x_path.filename().string() + ": " + why;
    return file;
  };
  if (!table.IsKeyed()) return fail("the table has no primary key");
  size_t keys = table.key_field_count;
  // .X key fields are the indexed fields followed by the primary key; with a 1-field primary key
  // and 3 .X key fields, m is 2 indexed fields.
  if (h.key_field_count <= keys) return fail("the index has no fields besides the primary key");
  size_t m = h.key_field_count - keys;
  for (size_t i = 0; i < m; ++i) {
    // The first m field numbers name table fields, one-based.
    int number = content.field_numbers[i];
    if (number < 1 || number > static_cast<int>(table.fields.size())) {
      return fail("index field " + std::to_string(i + 1) + " names table field " +
                  std::to_string(number) + ", which does not exist");
    }
    if (!SameField(h.fields[i], table.fields[static_cast<size_t>(number - 1)])) {
      return fail("index field " + std::to_string(i + 1) + " differs in type or size from " +
                  table.fields[static_cast<size_t>(number - 1)].name);
    }
    file.def.fields.push_back(number - 1);
  }
  // The remaining key fields must match the table's primary key fields in order.
  for (size_t i = 0; i < keys; ++i) {
    if (!SameField(h.fields[m + i], table.fields[i])) {
      return fail("primary key field " + table.fields[i].name + " differs from the table's");
    }
  }
  if (!file.def.composite) {
    if (m != 1) return fail("a single-field index with " + std::to_string(m) + " fields");
    // Only the extension is compared, ignoring case: an index over zero-based field 2 expects
    // ".X03".
    auto expected = SingleIndexPaths("T.DB", file.def.fields[0]);
    std::string ext = x_path.extension().string();
    if (!EqualsIgnoringCase(ext, expected.first.extension().string())) {
      return fail("the file name does not match the indexed field " +
                  table.fields[static_cast<size_t>(file.def.fields[0])].name);
    }
  }
  // Text fields: only a single-field index named like its field is known to respect case.
  bool has_text = false;
  for (int f : file.def.fields)
    has_text = has_text || table.fields[static_cast<size_t>(f)].type == FieldType::kAlpha;
  const std::string& first_name = table.fields[static_cast<size_t>(file.def.fields[0])].name;
  if (has_text) {
    bool named_like_field = !file.def.composite && EqualsIgnoringCase(file.def.name, first_name);
    if (!named_like_field) {
      return fail("an index over text whose sensitivity to case the files do not tell");
    }
  }
  // An unnamed single-field index takes its field's name.
  if (file.def.name.empty() && !file.def.composite) file.def.name = first_name;
  // Applies the same rules as writing, so only indexes this engine could rebuild pass.
  std::string why = SecondaryIndexProblem(table, file.def);
  if (!why.empty()) return fail(why);
  return file;
}

SecondaryIndexBytes BuildSecondaryIndex(const ParadoxHeader& table, const SecondaryIndexDef& def,
                                        const std::vector<BlockRecord>& records,
                                        uint32_t encryption, const std::string& x_name,
                                        const ParadoxHeader* previous) {
  std::string why = SecondaryIndexProblem(table, def);
  if (!why.empty()) throw TableError(x_name, "cannot write the secondary index: " + why);
  ParadoxHeader h;
  // The file type encodes both composite and maintained.
  h.file_type = def.composite
                    ? (def.maintained ? ParadoxFileType::kSecondaryDataCompositeIncremental
                                      : ParadoxFileType::kSecondaryDataComposite)
                    : (def.maintained ? ParadoxFileType::kSecondaryDataIncremental
                                      : ParadoxFileType::kSecondaryData);
  h.version_id = table.version_id;
  h.block_kilobytes = table.block_kilobytes;
  h.encryption = encryption;
  h.code_page = table.code_page;
  h.sort_order = table.sort_order;
  h.sort_order_name = table.sort_order_name;
  h.table_name = x_name;
  // Each field's start in a table record, as the running sum of the sizes before it.
  std::vector<size_t> offsets;
  size_t offset = 0;
  for (const auto& f : table.fields) {
    offsets.push_back(offset);
    offset += f.size;
  }
  std::vector<std::pair<size_t, uint16_t>> pieces;  // table offset and size of each key field
  std::vector<uint16_t> numbers;
  // Key layout: indexed fields, then the primary key fields, then Hint; numbers are one-based with
  // 0 for Hint.
  for (int f : def.fields) {
    FieldDef field = table.fields[static_cast<size_t>(f)];
    if (!def.composite) field.name = kSingleKeyName;
    h.fields.push_back(field);
    pieces.emplace_back(offsets[static_cast<size_t>(f)], field.size);
    numbers.push_back(static_cast<uint16_t>(f + 1));
  }
  for (uint16_t i = 0; i < table.key_field_count; ++i) {
    h.fields.push_back(table.fields[i]);
    pieces.emplace_back(offsets[i], table.fields[i].size);
    numbers.push_back(static_cast<uint16_t>(i + 1));
  }
  h.fields.push_back(MakeField(kHintName, FieldType::kShort));
  numbers.push_back(0);
  h.key_field_count = static_cast<uint16_t>(h.fields.size() - 1);
  // An earlier header is reused only when its raw bytes are the whole header and its type and
  // field layout match; its names and settings then replace the fresh ones so the bytes this
  // engine does not interpret survive.
  bool keep = previous != nullptr && !previous->raw.empty() &&
              previous->raw.size() == previous->header_size && previous->file_type == h.file_type &&
              previous->fields.size() == h.fields.size();
  for (size_t i = 0; keep && i < h.fields.size(); ++i)
    keep = SameField(previous->fields[i], h.fields[i]);
  if (keep) {
    h.version_id = previous->version_id;
    h.block_kilobytes = previous->block_kilobytes;
    h.table_name = previous->table_name;
    h.sort_order = previous->sort_order;
    h.code_page = previous->code_page;
    h.auto_increment = previous->auto_increment;
    for (size_t i = 0; i < h.fields.size(); ++i) h.fields[i].name = previous->fields[i].name;
  }
  // Derives record_size and header_size from the fields and names set above.
  PlanFreshHeader(h);
  // A record must fit a block after its 6-byte header.
  if (h.record_size > h.BlockSize() - 6) {
    throw TableError(x_name, "the index records do not fit a block");
  }
  size_t numbers_at = FieldNumbersOffset(h);
  // The index name follows the field numbers and the NUL-terminated sort order name.
  size_t name_at = numbers_at + h.fields.size() * 2 + h.sort_order_name.size() + 1;
  size_t header_end = name_at + def.name.size() + 1;
  if (keep) {
    h.header_size = previous->header_size;
    h.raw = previous->raw;
  } else {
    while (h.header_size < header_end) h.header_size = static_cast<uint16_t>(h.header_size + 0x800);
  }

  // The records in index order.
  size_t rs = h.record_size;
  std::vector<std::string> rows;
  rows.reserve(records.size());
  // Each row is assembled from the table record by copying every key field from its table offset
  // in key order.
  for (const auto& r : records) {
    std::string row(rs, '\0');
    size_t at = 0;
    for (const auto& [from, size] : pieces) {
      std::memcpy(row.data() + at, r.data + from, size);
      at += size;
    }
    // Hint: a short holding the block number, stored like any short field.
    EncodeField(h.fields.back(), Value::Integer(static_cast<int16_t>(r.block)),
                reinterpret_cast<uint8_t*>(row.data()) + at);
    rows.push_back(std::move(row));
  }
  std::vector<FieldDef> key_fields(h.fields.begin(), h.fields.end() - 1);
  // The primary key fields take part in the order, so rows with equal indexed values follow
  // primary key order.
  std::sort(rows.begin(), rows.end(), [&](const std::string& a, const std::string& b) {
    return CompareSecondaryRecords(key_fields, reinterpret_cast<const uint8_t*>(a.data()),
                                   reinterpret_cast<const uint8_t*>(b.data())) < 0;
  });

  uint32_t per_block = h.RecordsPerBlock();
  // Rounded up: 600 rows at 255 per block give 3 blocks.
  size_t block_count = (rows.size() + per_block - 1) / per_block;
  if (block_count > 65535) throw TableError(x_name, "the index is too large");
  h.record_count = static_cast<uint32_t>(rows.size());
  h.file_blocks = static_cast<uint16_t>(block_count);
  h.used_blocks = h.file_blocks;
  h.first_block = block_count > 0 ? 1 : 0;
  h.last_block = h.file_blocks;
  std::string out = SerializeParadoxHeader(h);
  if (!keep) {
    // Written only into a fresh header: the one-based field number at 0x15 (0 for composite), the
    // field numbers, the index name, and the word at 0x51 raised by the name's length plus its
    // NUL.
    out[0x15] = static_cast<char>(def.composite ? 0 : def.fields[0] + 1);
    for (size_t i = 0; i < numbers.size(); ++i) Put16(out, numbers_at + i * 2, numbers[i]);
    std::memcpy(out.data() + name_at, def.name.data(), def.name.size());
    Put16(out, 0x51, static_cast<uint16_t>(Get16(out, 0x51) + def.name.size() + 1));
  }

  uint32_t block_size = h.BlockSize();
  size_t key_size = rs - 2;
  std::vector<IndexEntry> entries;
  for (size_t b = 0; b < block_count; ++b) {
    std::string block(block_size, '\0');
    auto number = static_cast<uint16_t>(b + 1);
    size_t first = b * per_block;
    size_t count = std::min<size_t>(per_block, rows.size() - first);
    // Blocks are chained in order: next is number + 1 or 0 for the last, previous is number - 1.
    Put16(block, 0, b + 1 < block_count ? static_cast<uint16_t>(number + 1) : 0);
    Put16(block, 2, static_cast<uint16_t>(b));
    Put16(block, 4, static_cast<uint16_t>((static_cast<int>(count) - 1) * static_cast<int>(rs)));
    for (size_t i = 0; i < count; ++i) {
      std::memcpy(block.data() + 6 + i * rs, rows[first + i].data(), rs);
    }
    // One tree entry per block with the block's first key, matching what ReadSecondaryIndex
    // derives from the chain.
    IndexEntry e;
    e.key = rows[first].substr(0, key_size);
    e.block = number;
    e.count = static_cast<uint16_t>(count);
    entries.push_back(std::move(e));
    if (encryption != 0)
      EncryptDataBlock(reinterpret_cast<uint8_t*>(block.data()), block_size, encryption, number);
    out += block;
  }
  SecondaryIndexBytes bytes;
  bytes.x = std::move(out);
  ParadoxHeader as_table = h;
  as_table.table_name = x_name;
  // The .X header serves as the table, so the tree's key is every field but Hint and it is
  // encrypted with the same checksum.
  bytes.y = BuildPrimaryIndex(
      as_table, entries,
      def.composite ? ParadoxFileType::kSecondaryIndexComposite : ParadoxFileType::kSecondaryIndex);
  return bytes;
}

}  // namespace lhx::tables
