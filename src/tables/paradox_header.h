// The header block of a Paradox file (.DB table, .PX primary index, .Xnn/.Ynn secondary
// index): record layout, block chain anchors, key count, password checksum, code page and
// field names. Parsing checks every size, count and offset against the file before it is
// used; writing keeps the bytes this engine does not interpret as they were, so a table
// written by another program keeps what that program stored there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tables/paradox_field.h"

namespace lhx::tables {

enum class ParadoxFileType : uint8_t {
  kKeyedTable = 0,
  kPrimaryIndex = 1,
  kUnkeyedTable = 2,
  kSecondaryData = 3,
  kSecondaryIndex = 4,
  kSecondaryDataIncremental = 5,
  kSecondaryDataComposite = 6,
  kSecondaryIndexComposite = 7,
  kSecondaryDataCompositeIncremental = 8,
};

struct ParadoxHeader {
  uint16_t record_size = 0;
  uint16_t header_size = 0;
  ParadoxFileType file_type = ParadoxFileType::kUnkeyedTable;
  uint8_t block_kilobytes = 4;
  uint32_t record_count = 0;
  uint16_t used_blocks = 0;
  uint16_t file_blocks = 0;
  uint16_t first_block = 0;
  uint16_t last_block = 0;
  uint16_t index_root = 0;
  uint8_t index_levels = 0;
  uint16_t key_field_count = 0;
  // Checksum of the password, 0 when the table is not protected.
  uint32_t encryption = 0;
  // 3 (3.0), 4 (3.5), 5..9 (4.x), 10..11 (5.x), 12 (7.x).
  uint8_t version_id = 12;
  uint32_t auto_increment = 0;
  uint16_t first_free_block = 0;
  uint16_t code_page = 1250;
  uint8_t sort_order = 0x62;
  std::string table_name;
  std::vector<FieldDef> fields;
  std::string sort_order_name = "ANSIINTL";
  // The header block as read, so unknown bytes survive a rewrite.
  std::string raw;

  uint32_t BlockSize() const { return static_cast<uint32_t>(block_kilobytes) * 1024; }
  uint32_t RecordsPerBlock() const { return (BlockSize() - 6) / record_size; }
  bool IsKeyed() const { return file_type == ParadoxFileType::kKeyedTable; }
  bool HasDataHeader() const;
  // "3.0", "3.5", "4.0", "5.0", "7.0".
  std::string VersionText() const;
};

// Reads and checks the header of a Paradox file of `file_size` bytes whose first bytes are
// `bytes` (at least the header block, or the whole file when it is shorter).
ParadoxHeader ParseParadoxHeader(const std::string& bytes, uint64_t file_size,
                                 const std::filesystem::path& path);

// The header block for `header`: its `raw` bytes with every known field written over them,
// or a fresh block when `raw` is empty (the field names and sizes then decide its length).
std::string SerializeParadoxHeader(const ParadoxHeader& header);

// Fills header_size for a fresh header (raw empty) from its fields and table name.
void PlanFreshHeader(ParadoxHeader& header);

}  // namespace lhx::tables
