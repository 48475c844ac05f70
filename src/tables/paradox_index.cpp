/*
 * Builds and reads the block tree of a Paradox primary index, the same tree format a secondary
 * index keeps in its .Y file. BuildPrimaryIndex takes the lowest-level entries, one per data
 * block, and stacks upper levels until one block holds the top. It numbers the blocks root first
 * and emits a fresh header followed by every block, encrypted when the table is. ReadPrimaryIndex
 * checks the header and entry size, walks the tree depth-first from the root while decrypting each
 * block by its number, and collects the leaf entries in key order.
 */
#include "tables/paradox_index.h"

#include <cstring>
#include <set>

#include "tables/paradox_crypt.h"
#include "tables/table_error.h"

namespace lhx::tables {
namespace {

// Stores a number in the on-disk Short field encoding by passing it through the field codec, so
// entry targets and counts look exactly like a Short column.
void PutShort(uint8_t* p, int64_t value) {
  Value v = Value::Integer(value);
  FieldDef f = MakeField("", FieldType::kShort);
  EncodeField(f, v, p);
}

// Inverse of PutShort: decodes Short field bytes back to a plain integer.
int64_t GetShort(const uint8_t* p) {
  FieldDef f = MakeField("", FieldType::kShort);
  return DecodeField(f, p).AsInteger();
}

// Plain little-endian store for the block header words (next, previous, last offset), which are
// not field-encoded; 0x1234 becomes the bytes 0x34, 0x12.
void Put16(std::string& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

uint16_t Get16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

}  // namespace

// Each leaf entry counts the records of one data block, so the sum is the table's record count as
// the index sees it.
uint32_t PrimaryIndex::RecordCount() const {
  uint32_t n = 0;
  for (const auto& e : entries) n += e.count;
  return n;
}

// Follows the case of the table's extension by its first letter after the dot: "T.db" gives
// "T.px", "T.DB" gives "T.PX", and no extension gives ".PX".
std::filesystem::path PrimaryIndexPathFor(const std::filesystem::path& table_path) {
  std::filesystem::path p = table_path;
  std::string ext = table_path.extension().string();
  bool lower = ext.size() > 1 && std::islower(static_cast<unsigned char>(ext[1]));
  p.replace_extension(lower ? ".px" : ".PX");
  return p;
}

std::string BuildPrimaryIndex(const ParadoxHeader& table, const std::vector<IndexEntry>& entries,
                              ParadoxFileType type) {
  ParadoxHeader h;
  h.file_type = type;
  h.version_id = table.version_id;
  h.block_kilobytes = table.block_kilobytes;
  h.encryption = table.encryption;
  h.sort_order = table.sort_order;
  h.table_name = table.table_name;
  // The index fields are the leading key_field_count table fields, so key_field_count must not
  // exceed the table's field count.
  h.fields.assign(table.fields.begin(), table.fields.begin() + table.key_field_count);
  PlanFreshHeader(h);
  // The key size is the record size PlanFreshHeader derives from the key fields; each entry then
  // adds three Shorts: target block, record count and a zero word.
  size_t key_size = h.record_size;
  h.record_size = static_cast<uint16_t>(key_size + 6);
  h.auto_increment = 1;
  // Example: 4 KB blocks and a 10-byte key give 16-byte entries and (4096 - 6) / 16 = 255 entries
  // per block.
  size_t per_block = (h.BlockSize() - 6) / h.record_size;

  // Levels from the leaves up; each level's entries point to the blocks of the level below.
  std::vector<std::vector<IndexEntry>> levels{entries};
  // Adds levels until the top fits one block; 600 leaf entries at 255 per block give an upper
  // level of 3 entries, so two levels.
  while (levels.back().size() > per_block) {
    std::vector<IndexEntry> upper;
    const auto& lower = levels.back();
    for (size_t i = 0; i < lower.size(); i += per_block) {
      IndexEntry e;
      e.key = lower[i].key;
      uint32_t sum = 0;
      for (size_t j = i; j < std::min(lower.size(), i + per_block); ++j) sum += lower[j].count;
      // The sum is capped at 32767, the largest positive Short.
      e.count = static_cast<uint16_t>(std::min<uint32_t>(sum, 32767));
      upper.push_back(e);
    }
    levels.push_back(std::move(upper));
  }
  // Block layout: the root first, then each lower level; the chain runs through them in
  // that order.
  std::vector<std::vector<std::vector<IndexEntry>>> blocks_per_level(levels.size());
  for (size_t l = 0; l < levels.size(); ++l) {
    for (size_t i = 0; i < levels[l].size(); i += per_block) {
      blocks_per_level[l].emplace_back(
          levels[l].begin() + i, levels[l].begin() + std::min(levels[l].size(), i + per_block));
    }
    // Only an empty index has an empty level; it still gets one block so the numbering below has
    // something to count.
    if (blocks_per_level[l].empty()) blocks_per_level[l].emplace_back();
  }
  std::vector<uint16_t> first_number(levels.size());
  uint32_t next = 1;
  // Numbers from the top level down, so the root is always block 1 and leaves come last; a root
  // over 3 leaf blocks gives root 1 and leaves 2 to 4.
  for (size_t l = levels.size(); l-- > 0;) {
    first_number[l] = static_cast<uint16_t>(next);
    next += static_cast<uint32_t>(blocks_per_level[l].size());
  }
  uint32_t total_blocks = next - 1;
  // Block numbers are stored in 16 bits.
  if (total_blocks > 65535) throw TableError("", "primary index too large");
  bool empty = entries.empty();
  // An empty index has no blocks and a first block of 0, yet keeps root 1 and one level in its
  // header.
  h.file_blocks = empty ? 0 : static_cast<uint16_t>(total_blocks);
  h.used_blocks = h.file_blocks;
  h.first_block = empty ? 0 : 1;
  h.last_block = h.file_blocks;
  h.index_root = 1;
  h.index_levels = static_cast<uint8_t>(empty ? 1 : levels.size());
  uint32_t entry_count = 0;
  for (const auto& level : levels) entry_count += static_cast<uint32_t>(level.size());
  // Counts the entries of every level, not table records: 600 leaves plus 3 upper entries give
  // 603.
  h.record_count = entry_count;

  std::string out = SerializeParadoxHeader(h);
  if (empty) return out;
  uint32_t block_size = h.BlockSize();
  // Emits blocks in ascending number order, which places block n at header_size + (n - 1) *
  // block_size, where the reader looks for it.
  for (size_t l = levels.size(); l-- > 0;) {
    for (size_t b = 0; b < blocks_per_level[l].size(); ++b) {
      uint32_t number = first_number[l] + static_cast<uint32_t>(b);
      std::string block(block_size, '\0');
      const auto& list = blocks_per_level[l][b];
      // The chain runs through all blocks in number order across level boundaries; the last
      // block's next is 0.
      Put16(block, 0, number < total_blocks ? static_cast<uint16_t>(number + 1) : 0);
      // Previous is n - 1, so block 1 gets 0.
      Put16(block, 2, static_cast<uint16_t>(number - 1));
      // Offset of the last entry from the first: a block of 3 entries of 16 bytes stores 32, which
      // the reader turns back into 32 / 16 + 1 = 3.
      Put16(block, 4, static_cast<uint16_t>(static_cast<int>(list.size() - 1) * h.record_size));
      for (size_t i = 0; i < list.size(); ++i) {
        auto* rec = reinterpret_cast<uint8_t*>(block.data()) + 6 + i * h.record_size;
        std::memcpy(rec, list[i].key.data(), key_size);
        // Leaves keep the data block number; upper entry i of block b covers chunk b * per_block +
        // i of the level below, which was cut into blocks in that same order starting at
        // first_number[l - 1].
        uint16_t target = l == 0 ? list[i].block
                                 : static_cast<uint16_t>(first_number[l - 1] + (b * per_block + i));
        PutShort(rec + key_size, target);
        PutShort(rec + key_size + 2, list[i].count);
        PutShort(rec + key_size + 4, 0);
      }
      // The block number feeds the encryption, the same number ReadPrimaryIndex passes when
      // decrypting.
      if (h.encryption != 0) {
        EncryptDataBlock(reinterpret_cast<uint8_t*>(block.data()), block_size, h.encryption,
                         number);
      }
      out += block;
    }
  }
  return out;
}

PrimaryIndex ReadPrimaryIndex(const ByteSource& source, uint32_t key, ParadoxFileType type) {
  const auto& path = source.path();
  uint64_t size = source.Size();
  // Takes at most the first 64 KB as header bytes; ParseParadoxHeader checks them against the full
  // file size.
  std::string head(static_cast<size_t>(std::min<uint64_t>(size, 0x10000)), '\0');
  source.ReadAt(0, head.data(), head.size());
  PrimaryIndex index;
  index.header = ParseParadoxHeader(head, size, path);
  const ParadoxHeader& h = index.header;
  const std::string damaged = type == ParadoxFileType::kPrimaryIndex
                                  ? "damaged primary index: "
                                  : "damaged secondary index tree: ";
  if (h.file_type != type) {
    throw TableError(
        path,
        std::string(type == ParadoxFileType::kPrimaryIndex ? "not a primary index"
                                                           : "not the tree of a secondary index") +
            " (file type " + std::to_string(static_cast<int>(h.file_type)) + ")");
  }
  size_t key_size = 0;
  for (const auto& f : h.fields) key_size += f.size;
  // Every entry is the key fields followed by the three 2-byte Shorts.
  if (key_size + 6 != h.record_size) {
    throw TableError(path, damaged + "entries of " + std::to_string(h.record_size) +
                               " bytes for keys of " + std::to_string(key_size));
  }
  uint32_t block_size = h.BlockSize();
  uint64_t available = (size - h.header_size) / block_size;
  // An index with no blocks or no entries returns with its header only, before any root checks.
  if (h.file_blocks == 0 || h.record_count == 0) return index;
  if (h.index_root == 0 || h.index_root > available) {
    throw TableError(
        path, damaged + "root block " + std::to_string(h.index_root) + " lies outside the file");
  }
  // Limiting the depth to 16 levels keeps a damaged level count from driving the walk.
  if (h.index_levels == 0 || h.index_levels > 16) {
    throw TableError(path, damaged + std::to_string(h.index_levels) + " levels");
  }
  uint32_t capacity = (block_size - 6) / h.record_size;
  std::set<uint32_t> visited;
  std::string block(block_size, '\0');
  // Depth-first walk keeping key order.
  struct Frame {
    uint32_t number;
    int level;
  };
  // The root carries the header's level count; entries of level 1 are leaves naming data blocks.
  std::vector<Frame> stack{{h.index_root, h.index_levels}};
  while (!stack.empty()) {
    Frame f = stack.back();
    stack.pop_back();
    if (f.number == 0 || f.number > available) {
      throw TableError(path,
                       damaged + "block " + std::to_string(f.number) + " lies outside the file");
    }
    // Refusing a block seen before stops loops and children shared by two parents.
    if (!visited.insert(f.number).second) {
      throw TableError(path, damaged + "block " + std::to_string(f.number) + " is reached twice");
    }
    source.ReadAt(h.header_size + uint64_t{f.number - 1} * block_size, block.data(), block_size);
    if (key != 0)
      DecryptDataBlock(reinterpret_cast<uint8_t*>(block.data()), block_size, key, f.number);
    // Read as signed: a negative offset, as the builder writes for an empty block, means no
    // entries.
    auto last = static_cast<int16_t>(Get16(block, 4));
    int count = last < 0 ? 0 : last / h.record_size + 1;
    if (count > static_cast<int>(capacity)) {
      throw TableError(path, damaged + "block " + std::to_string(f.number) + " claims " +
                                 std::to_string(count) + " entries");
    }
    std::vector<Frame> children;
    for (int i = 0; i < count; ++i) {
      const auto* rec = reinterpret_cast<const uint8_t*>(block.data()) + 6 + i * h.record_size;
      int64_t target = GetShort(rec + key_size);
      int64_t records = GetShort(rec + key_size + 2);
      // Targets must be positive block numbers and counts non-negative before either is used.
      if (target <= 0 || records < 0) {
        throw TableError(path, damaged + "entry " + std::to_string(i + 1) + " of block " +
                                   std::to_string(f.number) + " is invalid");
      }
      if (f.level == 1) {
        IndexEntry e;
        e.key.assign(reinterpret_cast<const char*>(rec), key_size);
        e.block = static_cast<uint16_t>(target);
        e.count = static_cast<uint16_t>(records);
        index.entries.push_back(std::move(e));
      } else {
        children.push_back({static_cast<uint32_t>(target), f.level - 1});
      }
    }
    // Children are pushed in reverse so the first child is popped next, which yields the leaves in
    // key order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  return index;
}

}  // namespace lhx::tables
