// The .MB file beside a table with memo, binary, OLE or graphic fields. The record keeps
// the first bytes of the value (the leader) and 10 bytes: the offset of the value's block
// with an index in its low byte, the length, and a modification number. Values longer
// than 2 KB get blocks of their own (type 2); shorter ones share a 4 KB block of 64 slots
// (type 3). Offsets, lengths and slot entries are checked against the file before use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "tables/byte_source.h"
#include "tables/paradox_field.h"

namespace lhx::tables {

class BlobFile {
 public:
  // Opens an existing .MB file; `key` is the table's password checksum (0: none).
  BlobFile(std::unique_ptr<ByteSource> source, uint32_t key);
  // Writes the header of an empty .MB file into `source`.
  static std::unique_ptr<BlobFile> Create(std::unique_ptr<ByteSource> source, uint32_t key);

  // The value of a blob field whose record bytes are `field_data` (field.size bytes).
  std::string Read(const FieldDef& field, const uint8_t* field_data) const;
  // Stores `value` for the field: in the leader when it fits, else in the file. The space of
  // the value the field held before stays taken until the record is posted (Free), so a
  // cancelled edit keeps its old value readable.
  void Write(const FieldDef& field, uint8_t* field_data, const std::string& value);
  // Marks the space of the field's value free (the record is deleted).
  void Free(const FieldDef& field, const uint8_t* field_data);

  const std::filesystem::path& path() const { return source_->path(); }
  ByteSource& source() { return *source_; }

 private:
  std::string ReadPlain(uint64_t offset, size_t size) const;
  void WritePlain(uint64_t offset, const std::string& data);
  uint16_t NextModification();

  std::unique_ptr<ByteSource> source_;
  uint32_t key_;
  // The 4 KB block whose slots new small values take, 0 when none has room.
  uint64_t slot_block_ = 0;
};

// The blob file name of a table: "PLAN.DB" -> "PLAN.MB" (the case of the extension
// follows the table's).
std::filesystem::path BlobPathFor(const std::filesystem::path& table_path);

}  // namespace lhx::tables
