/*
 * Writes a dBASE attribute table with shapelib and then a matching ".IND" file, and reads such an
 * index back. The table gets an integer CISLO column first, followed by the caller's fields, with
 * one row per record in the given order. The index is a run of little-endian 32-bit entries: entry
 * n holds the 1-based row of the record numbered n, or -1 if no record has that number.
 * ReadAttributeIndex turns that file back into a vector, so tests can compare it with what a
 * reader rebuilt.
 */
#include "planbuilder/attribute_table_writer.h"

#include <shapefil.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "platform/text_encoding.h"

namespace lhx::planbuilder {

void WriteAttributeTable(const std::filesystem::path& path,
                         const std::vector<AttributeField>& fields,
                         const std::vector<AttributeRecord>& records, int code_page) {
  // Only code page 852 selects the "LDID/31" tag and converts string values from Windows-1250 to
  // 852; any other code page gets "LDID/87" and the bytes are stored unchanged.
  const bool latin2 = code_page == 852;
  DBFHandle dbf = DBFCreateEx(path.string().c_str(), latin2 ? "LDID/31" : "LDID/87");
  if (dbf == nullptr) throw std::runtime_error(path.string() + ": cannot be created");
  // CISLO is column 0, so the caller's field i is written to column i + 1.
  bool ok = DBFAddField(dbf, "CISLO", FTInteger, 10, 0) >= 0;
  for (const auto& f : fields)
    ok = ok &&
         DBFAddField(dbf, f.name.c_str(), f.type == 'N' ? FTInteger : FTString, f.width, 0) >= 0;
  int max_cislo = -1;
  for (size_t r = 0; ok && r < records.size(); ++r) {
    int row = static_cast<int>(r);
    ok = DBFWriteIntegerAttribute(dbf, row, 0, records[r].cislo);
    // A record with fewer values than fields leaves the remaining columns unwritten, and values
    // beyond the field count are ignored; an empty value becomes a NULL attribute, whatever the
    // field type.
    for (size_t i = 0; ok && i < fields.size() && i < records[r].values.size(); ++i) {
      const std::string& v = records[r].values[i];
      int field = static_cast<int>(i) + 1;
      if (v.empty())
        ok = DBFWriteNULLAttribute(dbf, row, field);
      else if (fields[i].type == 'N')
        ok = DBFWriteIntegerAttribute(dbf, row, field, std::stoi(v));
      else
        ok = DBFWriteStringAttribute(dbf, row, field,
                                     (latin2 ? platform::Cp852FromWin1250(v) : v).c_str());
    }
    // With no records, max_cislo stays -1, so the index below is empty and the .IND file has zero
    // bytes.
    max_cislo = std::max(max_cislo, records[r].cislo);
  }
  DBFClose(dbf);
  if (!ok) throw std::runtime_error(path.string() + ": writing a field failed");
  // shapelib writes the extension in lower case; the map tables are named in upper case.
  std::filesystem::path written = path;
  written.replace_extension(".dbf");
  if (written != path && std::filesystem::exists(written)) std::filesystem::rename(written, path);

  // Numbers beyond the limit are left out: the reader keeps them in memory instead of
  // padding the file to a giant size.
  max_cislo = std::min(max_cislo, kMaxIndexedNumber);
  // For example, records {2, "1b"} then {1, "1a"} give the index [-1, 2, 1]: entry 0 has no
  // record, number 1 is row 2 and number 2 is row 1.
  std::vector<int32_t> index(static_cast<size_t>(max_cislo + 1), -1);
  for (size_t r = 0; r < records.size(); ++r)
    if (records[r].cislo >= 0 && records[r].cislo <= max_cislo)
      index[static_cast<size_t>(records[r].cislo)] = static_cast<int32_t>(r + 1);
  std::filesystem::path ind = path;
  ind.replace_extension(".IND");
  std::ofstream out(ind, std::ios::binary);
  for (int32_t v : index) {
    uint32_t u = static_cast<uint32_t>(v);
    // The bytes are split explicitly, least significant first, so the file has the same layout on
    // any host byte order; -1 becomes four 0xFF bytes.
    char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                     static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    out.write(bytes, 4);
  }
  if (!out) throw std::runtime_error(ind.string() + ": cannot be written");
}

std::vector<int32_t> ReadAttributeIndex(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<int32_t> out;
  unsigned char b[4];
  // Reading stops at the first incomplete group of four bytes, so a trailing partial entry is
  // dropped and a missing file yields an empty vector.
  while (in.read(reinterpret_cast<char*>(b), 4))
    out.push_back(static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 |
                                       uint32_t{b[3]} << 24));
  return out;
}

}  // namespace lhx::planbuilder
