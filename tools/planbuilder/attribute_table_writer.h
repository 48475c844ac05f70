// Writes the dBASE attribute tables of a map block through shapelib (Windows-1250 with
// language driver 0x57, or code page 852 with 0x1F), and their ".IND" index: a flat file of
// 32-bit little-endian integers
// where the integer at byte 4 × n is the physical record number (counted from 1, as the
// database engine numbers dBASE records) of the record whose CISLO is n, and FF FF FF FF for
// numbers that have no record.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lhx::planbuilder {

struct AttributeField {
  std::string name;
  char type = 'C';  // 'C' text, 'N' integer
  int width = 10;
};

struct AttributeRecord {
  int cislo = 0;
  std::vector<std::string> values;  // the fields after CISLO, in order; integers as text
};

// The largest object number written to an ".IND" file.
inline constexpr int kMaxIndexedNumber = 1 << 22;

// Writes `path` (.DBF) with the field CISLO first, then `fields`, and the index beside it.
// The values are Windows-1250; with `code_page` 852 they are written in code page 852.
void WriteAttributeTable(const std::filesystem::path& path,
                         const std::vector<AttributeField>& fields,
                         const std::vector<AttributeRecord>& records, int code_page = 1250);

// Reads an .IND file back (tests and checks): entry n, or -1 when absent.
std::vector<int32_t> ReadAttributeIndex(const std::filesystem::path& path);

}  // namespace lhx::planbuilder
