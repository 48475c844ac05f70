/*
 * Reads, writes and frees the values of blob fields kept in a .MB file beside the table. Every
 * file access goes through ReadPlain and WritePlain; when the key is nonzero, they widen the range
 * to whole 256-byte chunks, so decryption and encryption always see entire chunks. Read and Free
 * decode the 10 trailing bytes of a field's record data, and Write fills them. Write takes its
 * modification number from the counter in the file header and appends new blocks at the 4
 * KB-rounded end of the file. Small values go into the block named by slot_block_, which starts at
 * 0, so a BlobFile's first small write opens a new slot block.
 */
#include "tables/paradox_blob.h"

#include <cstring>

#include "tables/paradox_crypt.h"
#include "tables/table_error.h"

namespace lhx::tables {
namespace {

// Size of a block and of the file header; block offsets kept in a record are multiples of it.
constexpr uint64_t kChunk = 4096;
constexpr size_t kSlotCount = 64;
// Byte offset of the slot table in a type 3 block. The 64 entries take 5 bytes each, so the table
// ends at 12 + 320 = 332, and the first whole 16-byte chunk after it is chunk 21 (byte 336).
constexpr size_t kSlotTable = 12;
constexpr size_t kFirstSlotChunk = 21;  // 16-byte chunks before the data of a slot block
// Stored values longer than this get a type 2 block. A 2048-byte value needs 128 chunks, which
// fits the one-byte chunk count of a slot entry.
constexpr size_t kLargeThreshold = 2048;

// Little-endian 32-bit read; Put32 and Put16 below write the same byte order.
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

bool IsGraphic(const FieldDef& field) {
  return field.type == FieldType::kGraphic;
}

}  // namespace

// The case comes from the first letter after the dot: "plan.db" gives "plan.mb", while an
// uppercase or missing extension gives ".MB".
std::filesystem::path BlobPathFor(const std::filesystem::path& table_path) {
  std::filesystem::path p = table_path;
  std::string ext = table_path.extension().string();
  bool lower = !ext.empty() && ext.size() > 1 && std::islower(static_cast<unsigned char>(ext[1]));
  p.replace_extension(lower ? ".mb" : ".MB");
  return p;
}

// A file shorter than one 4 KB header is rejected here, so NextModification's read of header bytes
// 3 and 4 stays inside the file.
BlobFile::BlobFile(std::unique_ptr<ByteSource> source, uint32_t key)
    : source_(std::move(source)), key_(key) {
  if (source_->Size() < kChunk) {
    throw TableError(source_->path(), "damaged memo file: " + std::to_string(source_->Size()) +
                                          " bytes, fewer than its 4096-byte header");
  }
}

// Truncates whatever `source` held and writes a fresh 4 KB header, encrypted whole when a key is
// given. The word at offset 3 starts at 1 and is the counter NextModification advances.
std::unique_ptr<BlobFile> BlobFile::Create(std::unique_ptr<ByteSource> source, uint32_t key) {
  std::string header(kChunk, '\0');
  auto* h = reinterpret_cast<uint8_t*>(header.data());
  Put16(h + 1, 1);
  Put16(h + 3, 1);
  h[5] = 0x82;
  h[6] = 0x73;
  h[7] = 0x02;
  h[9] = 0x29;
  Put16(h + 0x0B, 0x1000);
  Put16(h + 0x0D, 0x1000);
  h[0x0F] = 0x10;
  Put16(h + 0x10, 0x0040);
  Put16(h + 0x12, 0x0800);
  if (key != 0) EncryptBlobChunks(h, header.size(), key);
  source->Truncate(0);
  source->WriteAt(0, header.data(), header.size());
  return std::make_unique<BlobFile>(std::move(source), key);
}

std::string BlobFile::ReadPlain(uint64_t offset, size_t size) const {
  if (key_ == 0) {
    std::string out(size, '\0');
    source_->ReadAt(offset, out.data(), size);
    return out;
  }
  uint64_t start = offset & ~uint64_t{255};
  uint64_t end = (offset + size + 255) & ~uint64_t{255};
  std::string buffer(end - start, '\0');
  // Only the encrypted path checks the end; a widened range past the file size throws instead of
  // reading short.
  if (end > source_->Size()) {
    throw TableError(path(),
                     "memo data at offset " + std::to_string(offset) + " runs past the end");
  }
  source_->ReadAt(start, buffer.data(), buffer.size());
  DecryptBlobChunks(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size(), key_);
  return buffer.substr(offset - start, size);
}

// Encrypted writes are read-modify-write. The covering 256-byte chunks are read and decrypted, the
// new bytes are copied over them, and the whole range is encrypted and written back, so other
// bytes in the same chunks keep their values. Parts of the range beyond the current file end start
// as zeros.
void BlobFile::WritePlain(uint64_t offset, const std::string& data) {
  if (key_ == 0) {
    source_->WriteAt(offset, data.data(), data.size());
    return;
  }
  uint64_t start = offset & ~uint64_t{255};
  uint64_t end = (offset + data.size() + 255) & ~uint64_t{255};
  std::string buffer(end - start, '\0');
  uint64_t have = source_->Size() > start ? std::min(end, source_->Size()) - start : 0;
  if (have > 0) {
    source_->ReadAt(start, buffer.data(), have);
    DecryptBlobChunks(reinterpret_cast<uint8_t*>(buffer.data()), have & ~uint64_t{255}, key_);
  }
  std::memcpy(buffer.data() + (offset - start), data.data(), data.size());
  EncryptBlobChunks(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size(), key_);
  source_->WriteAt(start, buffer.data(), buffer.size());
}

// Increments the 16-bit counter at header offset 3 and returns the new value, wrapping from 65535
// to 0. Going through ReadPlain and WritePlain keeps this correct in encrypted files.
uint16_t BlobFile::NextModification() {
  std::string count = ReadPlain(3, 2);
  auto* c = reinterpret_cast<uint8_t*>(count.data());
  uint16_t next = static_cast<uint16_t>((c[0] | c[1] << 8) + 1);
  Put16(c, next);
  WritePlain(3, count);
  return next;
}

// The last 10 bytes of the field hold a 4-byte location, a 4-byte length and a 2-byte modification
// number; the bytes before them are the leader. A length of 0 means an empty value.
std::string BlobFile::Read(const FieldDef& field, const uint8_t* field_data) const {
  size_t leader = field.size - 10;
  uint32_t location = Get32(field_data + leader);
  uint32_t size = Get32(field_data + leader + 4);
  if (size == 0) return {};
  // Graphic values carry the 8-byte prefix that Write adds, and it is dropped here; a value
  // shorter than 8 bytes is returned whole.
  size_t skip = IsGraphic(field) && size >= 8 ? 8 : 0;
  // A value that fits the leader has no block, so every bit of its location above the low byte is
  // zero.
  if (size <= leader && (location & 0xFFFFFF00u) == 0) {
    return std::string(reinterpret_cast<const char*>(field_data) + skip, size - skip);
  }
  // The upper 24 bits give the block offset and the low byte the slot index, which is 0xFF for a
  // type 2 block. Example: location 0x00003005 means slot 5 of the block at offset 12288.
  uint64_t offset = location & 0xFFFFFF00u;
  unsigned index = location & 0xFF;
  auto where = [&](const std::string& what) {
    return "memo of field " + field.name + " at offset " + std::to_string(offset) + ": " + what;
  };
  if (offset == 0 || offset % kChunk != 0 || offset + kSlotTable > source_->Size()) {
    throw TableError(path(), where("the offset lies outside the file of " +
                                   std::to_string(source_->Size()) + " bytes"));
  }
  std::string head = ReadPlain(offset, 9);
  auto* h = reinterpret_cast<const uint8_t*>(head.data());
  // A type 2 block keeps its own length at bytes 3..6 and the value from byte 9; only index 0xFF
  // may name it.
  if (h[0] == 2) {
    if (index != 0xFF)
      throw TableError(path(), where("a single-value block named by a slot index"));
    uint32_t stored = Get32(h + 3);
    if (stored != size) {
      throw TableError(path(), where("the block holds " + std::to_string(stored) +
                                     " bytes, the record says " + std::to_string(size)));
    }
    if (offset + 9 + size > source_->Size())
      throw TableError(path(), where("the value runs past the end"));
    return ReadPlain(offset + 9 + skip, size - skip);
  }
  if (h[0] == 3) {
    if (index >= kSlotCount) throw TableError(path(), where("slot index out of range"));
    // Each slot entry holds the start chunk, the chunk count, the modification number and the
    // number of bytes used in the last chunk (1 to 16).
    std::string entry = ReadPlain(offset + kSlotTable + index * 5, 5);
    auto* e = reinterpret_cast<const uint8_t*>(entry.data());
    if (e[0] == 0 || e[1] == 0 || e[4] == 0 || e[4] > 16)
      throw TableError(path(), where("the slot is empty"));
    // Example: an entry with 3 chunks and 8 bytes in the last one gives (3 - 1) * 16 + 8 = 40
    // bytes.
    uint32_t stored = (static_cast<uint32_t>(e[1]) - 1) * 16 + e[4];
    if (stored != size) {
      throw TableError(path(), where("the slot holds " + std::to_string(stored) +
                                     " bytes, the record says " + std::to_string(size)));
    }
    // Start chunk times 16 is the value's byte offset in the block, and the value must end within
    // the block's 4096 bytes.
    if (static_cast<uint64_t>(e[0]) * 16 + size > kChunk)
      throw TableError(path(), where("the slot runs past its block"));
    return ReadPlain(offset + e[0] * 16u + skip, size - skip);
  }
  throw TableError(path(), where("block type " + std::to_string(h[0]) + " holds no value"));
}

// Only values stored in a block are freed. An inline value, or a location that does not name a
// whole block inside the file, is left alone without error.
void BlobFile::Free(const FieldDef& field, const uint8_t* field_data) {
  size_t leader = field.size - 10;
  uint32_t location = Get32(field_data + leader);
  uint64_t offset = location & 0xFFFFFF00u;
  if (offset == 0 || offset % kChunk != 0 || offset + kChunk > source_->Size()) return;
  std::string head = ReadPlain(offset, 9);
  auto* h = reinterpret_cast<uint8_t*>(head.data());
  // Each block of a type 2 value gets 4 as its type byte, a type Read rejects. The loop stops at
  // the file end if the stored block count reaches past it.
  if (h[0] == 2 && (location & 0xFF) == 0xFF) {
    uint16_t blocks = static_cast<uint16_t>(h[1] | h[2] << 8);
    for (uint16_t i = 0; i < blocks && offset + (i + 1) * kChunk <= source_->Size(); ++i) {
      WritePlain(offset + i * kChunk, std::string(1, '\x04'));
    }
  } else if (h[0] == 3 && (location & 0xFF) < kSlotCount) {
    WritePlain(offset + kSlotTable + (location & 0xFF) * 5, std::string(5, '\0'));
  }
}

// Rewrites all of field_data: the leader gets the first bytes of the stored value, and the
// trailing 10 bytes get its length, plus its location and modification number when it does not fit
// the leader.
void BlobFile::Write(const FieldDef& field, uint8_t* field_data, const std::string& value) {
  size_t leader = field.size - 10;
  std::memset(field_data, 0, field.size);
  // Graphic values get an 8-byte prefix whose bytes 4..7 hold the value's length; Read drops it
  // again.
  std::string stored = IsGraphic(field) && !value.empty() ? std::string(8, '\0') + value : value;
  if (IsGraphic(field) && !value.empty()) {
    Put32(reinterpret_cast<uint8_t*>(stored.data()) + 4, static_cast<uint32_t>(value.size()));
  }
  if (stored.size() > 0x0FFFFFFF)
    throw TableError(path(), "memo value of field " + field.name + " is too long");
  std::memcpy(field_data, stored.data(), std::min(leader, stored.size()));
  Put32(field_data + leader + 4, static_cast<uint32_t>(stored.size()));
  // A value that fits the leader leaves location and modification number zero and touches nothing
  // in the file.
  if (stored.size() <= leader) return;

  uint16_t modification = NextModification();
  Put16(field_data + leader + 8, modification);
  // New blocks start at the file size rounded up to 4 KB; a 5000-byte file gives 8192.
  uint64_t file_size = (source_->Size() + kChunk - 1) / kChunk * kChunk;
  if (stored.size() > kLargeThreshold) {
    // Example: 5000 stored bytes plus the 9-byte block head need ceil(5009 / 4096) = 2 blocks,
    // 8192 bytes in all.
    uint64_t blocks = (stored.size() + 9 + kChunk - 1) / kChunk;
    std::string block(blocks * kChunk, '\0');
    auto* b = reinterpret_cast<uint8_t*>(block.data());
    b[0] = 2;
    Put16(b + 1, static_cast<uint16_t>(blocks));
    Put32(b + 3, static_cast<uint32_t>(stored.size()));
    Put16(b + 7, modification);
    std::memcpy(b + 9, stored.data(), stored.size());
    WritePlain(file_size, block);
    // The low byte 0xFF marks a type 2 block; the offset is a multiple of 4096, so that byte is
    // otherwise clear.
    Put32(field_data + leader, static_cast<uint32_t>(file_size) | 0xFF);
    return;
  }
  // A 40-byte value takes 3 chunks of 16 bytes.
  size_t chunks = (stored.size() + 15) / 16;
  // Find room in the current slot block: a free slot and enough chunks after the last value.
  auto find_room = [&](uint64_t block_offset, size_t* slot, size_t* chunk) -> bool {
    // Reads the 12-byte block head and all 64 entries. Slots are scanned from 63 down, so the
    // highest-numbered free slot is taken. The value goes after the highest chunk any used slot
    // reaches, never into a gap, and must end by chunk 256.
    std::string table = ReadPlain(block_offset, kSlotTable + kSlotCount * 5);
    auto* t = reinterpret_cast<const uint8_t*>(table.data());
    if (t[0] != 3) return false;
    size_t used_end = kFirstSlotChunk;
    long free_slot = -1;
    for (long i = kSlotCount - 1; i >= 0; --i) {
      const uint8_t* e = t + kSlotTable + i * 5;
      if (e[0] != 0 && e[4] != 0) {
        used_end = std::max<size_t>(used_end, e[0] + e[1]);
      } else if (free_slot < 0) {
        free_slot = i;
      }
    }
    if (free_slot < 0 || used_end + chunks > kChunk / 16) return false;
    *slot = static_cast<size_t>(free_slot);
    *chunk = used_end;
    return true;
  };
  size_t slot = 0;
  size_t chunk = 0;
  // A new slot block is appended when this BlobFile has none, when its block no longer lies inside
  // the file, or when that block lacks a free slot or enough chunks.
  if (slot_block_ == 0 || slot_block_ + kChunk > source_->Size() ||
      !find_room(slot_block_, &slot, &chunk)) {
    // Zero entries leave all 64 slots free; the new value takes slot 63 and chunk 21, where the
    // data area begins.
    std::string block(kChunk, '\0');
    block[0] = 3;
    block[1] = 1;
    WritePlain(file_size, block);
    slot_block_ = file_size;
    slot = kSlotCount - 1;
    chunk = kFirstSlotChunk;
  }
  uint8_t entry[5];
  entry[0] = static_cast<uint8_t>(chunk);
  entry[1] = static_cast<uint8_t>(chunks);
  Put16(entry + 2, modification);
  // Bytes used in the last chunk: a 40-byte value gives 8 and a 32-byte value gives 16, never 0.
  entry[4] = static_cast<uint8_t>(stored.size() % 16 == 0 ? 16 : stored.size() % 16);
  // The value is written before the slot entry that points at it.
  WritePlain(slot_block_ + chunk * 16, stored);
  WritePlain(slot_block_ + kSlotTable + slot * 5, std::string(reinterpret_cast<char*>(entry), 5));
  // The slot number fits the low byte because slot blocks start on 4 KB boundaries.
  Put32(field_data + leader, static_cast<uint32_t>(slot_block_) | static_cast<uint32_t>(slot));
}

}  // namespace lhx::tables
