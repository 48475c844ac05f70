/*
 * Parses and writes the header block of Paradox table and index files. ParseParadoxHeader checks
 * each value it reads against the file size and the header's own sizes, throws TableError at the
 * first mismatch, and keeps the header bytes in raw. SerializeParadoxHeader writes the known
 * values back over raw when raw still has header_size bytes, leaving all other bytes as read.
 * Otherwise it builds a fresh header, which needs header_size and record_size already set from the
 * fields by PlanFreshHeader. Table-like files of version 5 and up carry a data header, which holds
 * the encryption key and code page at fixed offsets.
 */
#include "tables/paradox_header.h"

#include <cstring>

#include "tables/table_error.h"

namespace lhx::tables {
namespace {

// Little-endian reads and writes at a byte offset of the header string; every number this file
// handles uses them.
uint16_t Get16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t Get32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(Get16(b, at)) | static_cast<uint32_t>(Get16(b, at + 2)) << 16;
}
void Put16(std::string& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& b, size_t at, uint32_t v) {
  Put16(b, at, static_cast<uint16_t>(v & 0xFFFF));
  Put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

// Size of the header part every file has; table-like files of version 5 and up extend it to
// kDataHeaderEnd with the data header.
constexpr size_t kBaseHeaderSize = 0x58;
constexpr size_t kDataHeaderEnd = 0x78;
// When the encryption word at 0x25 holds this value, the real key sits in the data header at 0x5C.
constexpr uint32_t kEncryptionInDataHeader = 0xFF00FF00;

bool IsTableLike(ParadoxFileType t) {
  return t == ParadoxFileType::kKeyedTable || t == ParadoxFileType::kUnkeyedTable ||
         t == ParadoxFileType::kSecondaryData || t == ParadoxFileType::kSecondaryDataIncremental ||
         t == ParadoxFileType::kSecondaryDataComposite ||
         t == ParadoxFileType::kSecondaryDataCompositeIncremental;
}

// Length of the fixed table-name field: 261 bytes from version 12 on, 79 before.
size_t TableNameLength(uint8_t version_id) {
  return version_id >= 12 ? 261 : 79;
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what) {
  throw TableError(path, "damaged Paradox header: " + what);
}

}  // namespace

bool ParadoxHeader::HasDataHeader() const {
  return IsTableLike(file_type) && version_id >= 5;
}

// Maps version codes to the Paradox release shown to the user: 3 gives "3.0", 4 "3.5", 5 to 9
// "4.0", 10 and 11 "5.0", and anything higher "7.0".
std::string ParadoxHeader::VersionText() const {
  if (version_id <= 3) return "3.0";
  if (version_id == 4) return "3.5";
  if (version_id <= 9) return "4.0";
  if (version_id <= 11) return "5.0";
  return "7.0";
}

// `bytes` must hold the whole header block; `file_size` serves only for bounds checks and
// messages.
ParadoxHeader ParseParadoxHeader(const std::string& bytes, uint64_t file_size,
                                 const std::filesystem::path& path) {
  if (bytes.size() < kBaseHeaderSize) {
    Fail(path, "the file has " + std::to_string(file_size) + " bytes, fewer than the " +
                   std::to_string(kBaseHeaderSize) + " of a header");
  }
  ParadoxHeader h;
  h.record_size = Get16(bytes, 0x00);
  h.header_size = Get16(bytes, 0x02);
  uint8_t type = static_cast<uint8_t>(bytes[0x04]);
  // Type codes above 8 are rejected before the cast to ParadoxFileType.
  if (type > 8) Fail(path, "unknown file type " + std::to_string(type) + " at offset 4");
  h.file_type = static_cast<ParadoxFileType>(type);
  h.block_kilobytes = static_cast<uint8_t>(bytes[0x05]);
  if (h.block_kilobytes < 1 || h.block_kilobytes > 32) {
    Fail(path,
         "block size code " + std::to_string(h.block_kilobytes) + " at offset 5 is not 1..32");
  }
  h.record_count = Get32(bytes, 0x06);
  h.used_blocks = Get16(bytes, 0x0A);
  h.file_blocks = Get16(bytes, 0x0C);
  h.first_block = Get16(bytes, 0x0E);
  h.last_block = Get16(bytes, 0x10);
  h.index_root = Get16(bytes, 0x1E);
  h.index_levels = static_cast<uint8_t>(bytes[0x20]);
  uint16_t field_count = Get16(bytes, 0x21);
  h.key_field_count = Get16(bytes, 0x23);
  h.encryption = Get32(bytes, 0x25);
  h.sort_order = static_cast<uint8_t>(bytes[0x29]);
  h.version_id = static_cast<uint8_t>(bytes[0x39]);
  h.auto_increment = Get32(bytes, 0x49);
  h.first_free_block = Get16(bytes, 0x4D);
  if (h.version_id < 3 || h.version_id > 15) {
    Fail(path, "unknown file version " + std::to_string(h.version_id) + " at offset 0x39");
  }
  if (h.header_size < kBaseHeaderSize || h.header_size > file_size) {
    Fail(path, "header size " + std::to_string(h.header_size) +
                   " at offset 2 lies outside the file of " + std::to_string(file_size) + " bytes");
  }
  if (bytes.size() < h.header_size) Fail(path, "the header block is truncated");
  if (h.record_size == 0 || h.record_size > h.BlockSize() - 6) {
    Fail(path, "record size " + std::to_string(h.record_size) + " does not fit a block of " +
                   std::to_string(h.BlockSize()) + " bytes");
  }
  if (field_count == 0 || field_count > 255) {
    Fail(path, "field count " + std::to_string(field_count) + " at offset 0x21 is not 1..255");
  }
  if (h.key_field_count > field_count) {
    Fail(path, "key field count " + std::to_string(h.key_field_count) + " exceeds the " +
                   std::to_string(field_count) + " fields");
  }
  size_t pos = kBaseHeaderSize;
  if (h.HasDataHeader()) {
    pos = kDataHeaderEnd;
    if (h.header_size < kDataHeaderEnd) Fail(path, "header too small for its data header");
    // The sentinel moves the key lookup into the data header; without a data header, the sentinel
    // counts as no encryption.
    if (h.encryption == kEncryptionInDataHeader) h.encryption = Get32(bytes, 0x5C);
    h.code_page = Get16(bytes, 0x6A);
  } else {
    if (h.encryption == kEncryptionInDataHeader) h.encryption = 0;
    h.code_page = 0;
  }
  auto need = [&](size_t end, const char* what) {
    if (end > h.header_size) {
      Fail(path, std::string(what) + " reaches past the header of " +
                     std::to_string(h.header_size) + " bytes");
    }
  };
  // The field list holds two bytes per field, a type code and a size. For BCD the size byte is the
  // number of decimals, clamped to 32, and the field always takes 17 bytes.
  need(pos + field_count * 2u, "the field list");
  uint32_t total = 0;
  for (uint16_t i = 0; i < field_count; ++i) {
    uint8_t code = static_cast<uint8_t>(bytes[pos + i * 2u]);
    uint8_t size = static_cast<uint8_t>(bytes[pos + i * 2u + 1]);
    if (!IsKnownFieldType(code)) {
      Fail(path,
           "field " + std::to_string(i + 1) + " has unknown type code " + std::to_string(code));
    }
    FieldDef f;
    f.type = static_cast<FieldType>(code);
    if (f.type == FieldType::kBcd) {
      f.size = 17;
      f.bcd_decimals = size > 32 ? 32 : size;
    } else {
      f.size = size;
      uint16_t fixed = FixedFieldSize(f.type);
      // Fixed-size types must match their size, no field may be 0 bytes, and blob fields need at
      // least the 10 locator bytes.
      if ((fixed != 0 && size != fixed) || size == 0 || (IsBlobType(f.type) && size < 10)) {
        Fail(path, "field " + std::to_string(i + 1) + " of type " + FieldTypeName(f.type) +
                       " has the impossible size " + std::to_string(size));
      }
    }
    total += f.size;
    h.fields.push_back(f);
  }
  bool index_file = h.file_type == ParadoxFileType::kPrimaryIndex ||
                    h.file_type == ParadoxFileType::kSecondaryIndex ||
                    h.file_type == ParadoxFileType::kSecondaryIndexComposite;
  // Index entries carry a block number, a count and a spare word after the key fields.
  if (total + (index_file ? 6u : 0u) != h.record_size) {
    Fail(path, "the fields take " + std::to_string(total) + " bytes but a record has " +
                   std::to_string(h.record_size));
  }
  // Past the field list come a 4-byte table name pointer, then one 4-byte pointer per field name
  // in table-like files, then the fixed-length table name, read up to its first zero. Example: a
  // version 12 table with 3 fields has its name at bytes 142 to 403.
  pos += field_count * 2u + 4;  // the table name pointer
  bool named_fields = IsTableLike(h.file_type);
  if (named_fields) pos += field_count * 4u;  // field name pointers
  size_t name_length = TableNameLength(h.version_id);
  need(pos + name_length, "the table name");
  h.table_name = std::string(bytes.data() + pos, strnlen(bytes.data() + pos, name_length));
  pos += name_length;
  // Field names follow as zero-terminated strings in field order; a name that runs to the end of
  // the header throws.
  if (named_fields) {
    for (uint16_t i = 0; i < field_count; ++i) {
      size_t end = pos;
      while (end < h.header_size && bytes[end] != '\0') ++end;
      if (end >= h.header_size)
        Fail(path, "the name of field " + std::to_string(i + 1) + " is not terminated");
      h.fields[i].name = bytes.substr(pos, end - pos);
      pos = end + 1;
    }
    // After the names come two bytes per field, where SerializeParadoxHeader writes the field
    // numbers. An 8-byte sort order name follows, read only when the header is long enough to hold
    // it.
    if (pos + field_count * 2u + 8 <= h.header_size) {
      pos += field_count * 2u;
      h.sort_order_name = std::string(bytes.data() + pos, strnlen(bytes.data() + pos, 8));
    }
  } else {
    // Index files store no field names, so their keys are named KEY1, KEY2 and so on.
    for (uint16_t i = 0; i < field_count; ++i) h.fields[i].name = "KEY" + std::to_string(i + 1);
  }
  // Kept so that SerializeParadoxHeader can rewrite only the values it knows.
  h.raw = bytes.substr(0, h.header_size);
  return h;
}

// Sizes the header for the current fields before a fresh header is written. The size is the layout
// parsed above, rounded up to the next multiple of 0x800 strictly above it, so 500 bytes gives
// 0x800 and exactly 0x800 gives 0x1000. record_size becomes the sum of the field sizes.
void PlanFreshHeader(ParadoxHeader& header) {
  size_t size = header.HasDataHeader() ? kDataHeaderEnd : kBaseHeaderSize;
  size += header.fields.size() * 2 + 4 + TableNameLength(header.version_id);
  if (IsTableLike(header.file_type)) {
    size += header.fields.size() * 4;
    for (const auto& f : header.fields) size += f.name.size() + 1;
    // The field numbers at 2 bytes each, plus the 8-byte sort order name and its terminator.
    size += header.fields.size() * 2 + 9;
  }
  header.header_size = static_cast<uint16_t>((size / 0x800 + 1) * 0x800);
  uint32_t record_size = 0;
  for (const auto& f : header.fields) record_size += f.size;
  header.record_size = static_cast<uint16_t>(record_size);
}

std::string SerializeParadoxHeader(const ParadoxHeader& h) {
  // A header whose size no longer matches raw, such as one sized by PlanFreshHeader, is built from
  // zeros; otherwise raw is patched in place.
  bool fresh = h.raw.size() != h.header_size;
  std::string b = fresh ? std::string(h.header_size, '\0') : h.raw;
  bool table_like = IsTableLike(h.file_type);
  Put16(b, 0x00, h.record_size);
  Put16(b, 0x02, h.header_size);
  b[0x04] = static_cast<char>(h.file_type);
  b[0x05] = static_cast<char>(h.block_kilobytes);
  Put32(b, 0x06, h.record_count);
  Put16(b, 0x0A, h.used_blocks);
  Put16(b, 0x0C, h.file_blocks);
  Put16(b, 0x0E, h.first_block);
  Put16(b, 0x10, h.last_block);
  Put16(b, 0x1E, h.index_root);
  b[0x20] = static_cast<char>(h.index_levels);
  Put16(b, 0x21, static_cast<uint16_t>(h.fields.size()));
  Put16(b, 0x23, h.key_field_count);
  b[0x39] = static_cast<char>(h.version_id);
  Put32(b, 0x49, h.auto_increment);
  Put16(b, 0x4D, h.first_free_block);
  // Mirrors the parse: with a data header, 0x25 holds the sentinel and the key goes to 0x5C.
  if (h.HasDataHeader()) {
    Put32(b, 0x25, kEncryptionInDataHeader);
    Put32(b, 0x5C, h.encryption);
    Put16(b, 0x6A, h.code_page);
  } else {
    Put32(b, 0x25, h.encryption);
  }
  // A patched header keeps every other byte as it was read.
  if (!fresh) return b;

  // A fresh header: the values other programs expect in the fields this engine does not use.
  Put16(b, 0x12, h.file_type == ParadoxFileType::kPrimaryIndex ? 17 : 12);
  b[0x29] = static_cast<char>(h.sort_order);
  Put16(b, 0x3A, h.file_blocks);
  if (table_like) {
    b[0x2D] = 2;  // change counts
    b[0x2E] = 1;
    b[0x3E] = 0x1F;
    b[0x3F] = 0x0F;
    b[0x56] = 0x20;
  } else {
    b[0x2C] = 102;
  }
  size_t base = h.HasDataHeader() ? kDataHeaderEnd : kBaseHeaderSize;
  size_t name_length = TableNameLength(h.version_id);
  size_t names_size = 0;
  for (const auto& f : h.fields) names_size += f.name.size() + 1;
  size_t n = h.fields.size();
  // 0x34 holds the start of the field list, and 0x30 the position of the table name pointer right
  // after it.
  Put32(b, 0x30, static_cast<uint32_t>(base + n * 2));
  Put32(b, 0x34, static_cast<uint32_t>(base));
  if (table_like) {
    // Equals the unrounded size PlanFreshHeader computes for the same fields.
    Put16(b, 0x51, static_cast<uint16_t>(base + n * 8 + 4 + name_length + names_size + 9));
  } else {
    Put16(b, 0x51, static_cast<uint16_t>(base + n * 2 + 4 + name_length));
  }
  if (h.HasDataHeader()) {
    uint16_t version_word = static_cast<uint16_t>(0x0100 | h.version_id);
    Put16(b, 0x58, version_word);
    Put16(b, 0x5A, version_word);
    Put16(b, 0x64, static_cast<uint16_t>(n + 1));
    Put16(b, 0x66, static_cast<uint16_t>(0x20 + n * 6 + 4 + name_length + names_size));
    b[0x6C] = 1;
    b[0x6D] = 1;
    Put16(b, 0x6E, static_cast<uint16_t>(0x18 + n * 8 + 4 + name_length + names_size + 8));
  }
  size_t pos = base;
  for (const auto& f : h.fields) {
    b[pos++] = static_cast<char>(f.type);
    // BCD fields store their decimals in the size byte, as the parser reads it.
    b[pos++] = static_cast<char>(f.type == FieldType::kBcd ? f.bcd_decimals : f.size);
  }
  // Holds the offset of the table name, which comes after this pointer and, in table-like files,
  // after the field name pointers.
  Put32(b, pos, static_cast<uint32_t>(pos + 4 + (table_like ? n * 4 : 0)));
  pos += 4;
  if (table_like) {
    // Field names start right after the fixed-length table name; each pointer gets its name's
    // offset, advancing by the name length plus its zero byte.
    size_t name_pos = pos + n * 4 + name_length;
    for (const auto& f : h.fields) {
      Put32(b, pos, static_cast<uint32_t>(name_pos));
      pos += 4;
      name_pos += f.name.size() + 1;
    }
  }
  // At most name_length - 1 bytes are copied, so the zero-filled buffer keeps a terminator.
  std::memcpy(b.data() + pos, h.table_name.data(), std::min(h.table_name.size(), name_length - 1));
  pos += name_length;
  if (table_like) {
    for (const auto& f : h.fields) {
      std::memcpy(b.data() + pos, f.name.data(), f.name.size());
      pos += f.name.size() + 1;
    }
    for (size_t i = 0; i < n; ++i) {
      // Field numbers run from 1 to n.
      Put16(b, pos, static_cast<uint16_t>(i + 1));
      pos += 2;
    }
    // At most 8 bytes are copied, and the ninth byte counted by PlanFreshHeader stays zero.
    std::memcpy(b.data() + pos, h.sort_order_name.data(),
                std::min<size_t>(h.sort_order_name.size(), 8));
  }
  return b;
}

}  // namespace lhx::tables
