/*
 * Opens, reads, changes and writes back a Paradox table together with its memo file, its .PX
 * primary index and its secondary indexes. Open and OpenBytes parse the header, and Load walks the
 * block chain into `chain_`, one Block per data block in chain order; it keeps a budget of blocks
 * in memory and lists the blocks outside the chain as free. Every read goes through Loaded, which
 * reloads an evicted block and checks it against the count seen at load. Insert, Update and Delete
 * change blocks in memory, mark the header, the .PX and the secondary indexes dirty, and record a
 * version through Changed so cursors can catch up with ChangesSince. Flush then relinks the chain,
 * writes the dirty blocks, the header and the .PX, and rebuilds the secondary indexes.
 * RequireWritable guards every change.
 */
#include "tables/paradox_table.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <tuple>

#include "platform/text_encoding.h"
#include "tables/paradox_crypt.h"
#include "tables/paradox_index.h"
#include "tables/table_error.h"

namespace lhx::tables {
namespace {

// Little-endian: the bytes 0x34 0x12 give 0x1234.
uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// Reads at most the first 0xFFFF bytes, or the whole file when it is shorter. The parser is given
// the real file size separately.
std::string ReadHeaderBytes(const ByteSource& source) {
  std::string head(static_cast<size_t>(std::min<uint64_t>(source.Size(), 0xFFFF)), '\0');
  source.ReadAt(0, head.data(), head.size());
  return head;
}

// Returns 0 for a table without encryption. Otherwise it returns the header's checksum once some
// password hashes to it, and throws if none does. `matched` receives that password; Load keeps it
// in `password_` for Schema and for inspecting the secondary indexes.
uint32_t KeyFor(const ParadoxHeader& h, const std::vector<std::string>& passwords,
                const std::filesystem::path& path, std::string* matched = nullptr) {
  if (h.encryption == 0) return 0;
  for (const auto& p : passwords) {
    if (PasswordChecksum(p) == h.encryption) {
      if (matched != nullptr) *matched = p;
      return h.encryption;
    }
  }
  throw TableError(path,
                   passwords.empty()
                       ? "the table is protected by a password and none was given"
                       : "the table is protected by a password that is not in the session's list");
}

// Walks the data block chain from the first block, checking each block, and hands every
// block (decrypted) to `visit`.
template <typename Visit>
void WalkChain(const ByteSource& source, const ParadoxHeader& h, uint32_t key, Visit&& visit) {
  const auto& path = source.path();
  uint32_t block_size = h.BlockSize();
  uint64_t available =
      source.Size() > h.header_size ? (source.Size() - h.header_size) / block_size : 0;
  // A first block of 0 means the table has no data blocks, so nothing is visited.
  if (h.first_block == 0) return;
  // Block numbers start at 1, so the flags need one more slot than there are blocks; slot 0 stays
  // unused.
  std::vector<bool> seen(available + 1, false);
  std::vector<uint8_t> data(block_size);
  uint32_t number = h.first_block;
  uint32_t previous = 0;
  while (number != 0) {
    // A next-block number of 0 ends the loop, so any number from 1 to `available` names a block
    // that is really in the file.
    if (number > available) {
      throw TableError(path, "damaged table: block " + std::to_string(number) +
                                 (previous ? " (named by block " + std::to_string(previous) + ")"
                                           : std::string()) +
                                 " lies past the end of the file, which holds " +
                                 std::to_string(available) + " blocks");
    }
    if (seen[number]) {
      throw TableError(path, "damaged table: the block chain loops back to block " +
                                 std::to_string(number) + " from block " +
                                 std::to_string(previous));
    }
    seen[number] = true;
    // Block n starts right after the header. With a 2048-byte header and 2048-byte blocks, block 3
    // starts at 2048 + 2 * 2048 = 6144.
    uint64_t offset = h.header_size + uint64_t{number - 1} * block_size;
    source.ReadAt(offset, data.data(), block_size);
    if (key != 0) DecryptDataBlock(data.data(), block_size, key, number);
    // The 16-bit word at offset 4 is the byte offset of the last record within the record area,
    // and it is negative for an empty block. With 50-byte records, a value of 100 means 100 / 50 +
    // 1 = 3 records; a value of 110 is refused.
    auto last = static_cast<int16_t>(Get16(data.data() + 4));
    uint32_t count = 0;
    if (last >= 0) {
      if (last % h.record_size != 0 ||
          static_cast<uint32_t>(last / h.record_size + 1) > h.RecordsPerBlock()) {
        throw TableError(path, "damaged table: block " + std::to_string(number) + " at offset " +
                                   std::to_string(offset) + " claims records up to byte " +
                                   std::to_string(last) + ", which does not fit");
      }
      count = static_cast<uint32_t>(last / h.record_size + 1);
    }
    // A visitor returns false to stop the walk early; ReadParadoxRecords does so when its own
    // visitor stops.
    if (!visit(static_cast<uint16_t>(number), data, count)) return;
    previous = number;
    // The first word of a block is the next block's number; the word at offset 2, read by Load, is
    // the previous one's.
    number = Get16(data.data());
  }
}

// Returns null when no memo file is found; callers then have no blob file. Only the table's own
// case of extension and the opposite all-lowercase or all-uppercase form are tried.
std::unique_ptr<ByteSource> OpenBlobSource(const std::filesystem::path& table, bool writable) {
  std::filesystem::path mb = BlobPathFor(table);
  std::error_code ec;
  if (!std::filesystem::exists(mb, ec)) {
    // Names on disk may differ in case from the table's extension.
    std::filesystem::path other = mb;
    other.replace_extension(mb.extension() == ".MB" ? ".mb" : ".MB");
    if (!std::filesystem::exists(other, ec)) return nullptr;
    mb = other;
  }
  return OpenFileSource(mb, writable ? FileAccess::kReadWrite : FileAccess::kRead);
}

// Tables of DOS programs keep their text in code page 852; the program works in
// Windows-1250, so text is converted where it enters and leaves such a table.
Value FromTableText(const ParadoxHeader& h, Value v) {
  if (h.code_page != 852 || v.kind() != Value::Kind::kText) return v;
  return Value::Text(platform::Win1250FromCp852(v.text()));
}

// Only non-null values of alpha and memo fields are converted, and only for code page 852 tables.
// Every other value goes into the record unchanged.
Value ToTableText(const ParadoxHeader& h, const FieldDef& f, const Value& v) {
  if (h.code_page != 852 || v.IsNull()) return v;
  if (f.type != FieldType::kAlpha && f.type != FieldType::kMemo && f.type != FieldType::kFmtMemo)
    return v;
  return Value::Text(platform::Cp852FromWin1250(v.AsString()));
}

bool HasBlobFields(const std::vector<FieldDef>& fields) {
  return std::any_of(fields.begin(), fields.end(),
                     [](const FieldDef& f) { return IsBlobType(f.type); });
}

}  // namespace

// "Abc" and "aBC" compare equal; bytes outside A to Z, including non-ASCII letters, must match
// exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // ASCII letters only, without the locale: names are compared at every field look-up.
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

ParadoxHeader ReadParadoxHeader(const std::filesystem::path& path) {
  auto source = OpenFileSource(path, FileAccess::kRead);
  return ParseParadoxHeader(ReadHeaderBytes(*source), source->Size(), path);
}

std::shared_ptr<ParadoxTable> ParadoxTable::Open(const std::filesystem::path& path,
                                                 const std::vector<std::string>& passwords,
                                                 bool writable) {
  // The constructor is private, so make_shared cannot be used here.
  std::shared_ptr<ParadoxTable> table(new ParadoxTable());
  table->path_ = path;
  auto db = OpenFileSource(path, writable ? FileAccess::kReadWrite : FileAccess::kRead);
  std::unique_ptr<ByteSource> mb;
  // The header is parsed once here only to learn whether the table has memo fields and so needs
  // its .MB opened; Load parses it again from the same source.
  ParadoxHeader peek = ParseParadoxHeader(ReadHeaderBytes(*db), db->Size(), path);
  if (HasBlobFields(peek.fields)) mb = OpenBlobSource(path, writable);
  table->Load(std::move(db), std::move(mb), passwords);
  std::vector<std::string> tried = passwords;
  if (!table->password_.empty()) tried.push_back(table->password_);
  // Each index found is inspected even when damaged. Its `problem` is then set instead of an
  // exception being thrown, which leaves the table readable and makes RequireWritable refuse every
  // change.
  for (const auto& [x, y] : FindSecondaryIndexFiles(path)) {
    if (!x.empty()) table->secondary_indexes_.push_back(x);
    if (!y.empty()) table->secondary_indexes_.push_back(y);
    table->secondary_.push_back(InspectSecondaryIndex(x, y, table->header_, tried));
  }
  // Writable only once loaded: a table that failed to load must not be flushed over the
  // damaged file when it is freed.
  table->writable_ = writable;
  return table;
}

// A table from bytes has no index files and is never flushed: `in_memory_` makes Flush return at
// once, and it is checked before memo file or index creation.
std::shared_ptr<ParadoxTable> ParadoxTable::OpenBytes(std::string db, std::string blob,
                                                      const std::vector<std::string>& passwords,
                                                      bool writable) {
  std::shared_ptr<ParadoxTable> table(new ParadoxTable());
  table->path_ = "memory.DB";
  table->in_memory_ = true;
  table->Load(MemorySource(std::move(db), "memory.DB"),
              blob.empty() ? nullptr : MemorySource(std::move(blob), "memory.MB"), passwords);
  table->writable_ = writable;
  return table;
}

void ParadoxTable::Load(std::unique_ptr<ByteSource> db, std::unique_ptr<ByteSource> blob,
                        const std::vector<std::string>& passwords) {
  source_ = std::move(db);
  header_ = ParseParadoxHeader(ReadHeaderBytes(*source_), source_->Size(), path_);
  // `offsets_[i]` is the byte offset of field i in a record. Fields of 4, 10 and 8 bytes give
  // offsets 0, 4 and 14.
  uint32_t offset = 0;
  for (const auto& f : header_.fields) {
    offsets_.push_back(offset);
    offset += f.size;
  }
  if (header_.file_type != ParadoxFileType::kKeyedTable &&
      header_.file_type != ParadoxFileType::kUnkeyedTable) {
    throw TableError(path_, "not a Paradox table (file type " +
                                std::to_string(static_cast<int>(header_.file_type)) + ")");
  }
  // The key is found before the blob file is opened, because BlobFile is built with it.
  key_ = KeyFor(header_, passwords, path_, &password_);
  if (blob) blob_ = std::make_unique<BlobFile>(std::move(blob), key_);
  // Every block is read and checked once; the first ones stay in memory, the others are read
  // again when they are used.
  WalkChain(*source_, header_, key_,
            [&](uint16_t number, const std::vector<uint8_t>& data, uint32_t count) {
              Block b;
              b.number = number;
              b.count = static_cast<uint16_t>(count);
              b.next = Get16(data.data());
              b.prev = Get16(data.data() + 2);
              // Only the first ResidentBudget blocks of the chain keep their bytes; for the others
              // only number, links and count are kept, and Loaded reads them again later.
              if (resident_ < ResidentBudget()) {
                b.data = data;
                ++resident_;
              }
              record_count_ += count;
              chain_.push_back(std::move(b));
              return true;
            });
  // Blocks of the file outside the chain are free for reuse.
  uint64_t available = (source_->Size() - header_.header_size) / header_.BlockSize();
  std::vector<bool> used(available + 1, false);
  for (const auto& b : chain_) used[b.number] = true;
  for (uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(available, 65535)); n >= 1; --n) {
    if (!used[n]) free_blocks_.push_back(static_cast<uint16_t>(n));
  }
  // The block count is capped at 65535 because block numbers are 16-bit; NewBlock appends after
  // this count.
  header_.file_blocks = static_cast<uint16_t>(std::min<uint64_t>(available, 65535));
}

ParadoxTable::~ParadoxTable() {
  try {
    if (writable_) Flush();
  } catch (const std::exception&) {
    // A destructor cannot report; Flush is called explicitly wherever a failure matters.
  }
}

TableSchema ParadoxTable::Schema() const {
  TableSchema s;
  s.fields = header_.fields;
  s.key_field_count = header_.key_field_count;
  s.code_page = header_.code_page;
  s.version_id = header_.version_id;
  s.block_kilobytes = header_.block_kilobytes;
  s.password = password_;
  s.table_name = header_.table_name;
  return s;
}

int ParadoxTable::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < header_.fields.size(); ++i) {
    if (EqualsIgnoringCase(header_.fields[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// With 2048-byte blocks the budget is 131072 / 2048 = 64 blocks; with 16384-byte blocks it would
// be 8, and is raised to the minimum of 16.
uint32_t ParadoxTable::ResidentBudget() const {
  constexpr uint32_t kResidentBytes = 128 * 1024;
  return std::max<uint32_t>(16, kResidentBytes / header_.BlockSize());
}

// `block` is a position in `chain_`, not a block number. Each call stamps the block with a new
// `touches_` value for Evict's recency test. A block read again must still hold the record count
// seen when the table was loaded; if the file changed under it, the bytes are dropped and the read
// fails.
ParadoxTable::Block& ParadoxTable::Loaded(uint32_t block) const {
  Block& b = chain_[block];
  b.used = ++touches_;
  if (!b.data.empty()) return b;
  const uint32_t block_size = header_.BlockSize();
  b.data.resize(block_size);
  source_->ReadAt(header_.header_size + (uint64_t{b.number} - 1) * block_size, b.data.data(),
                  block_size);
  if (key_ != 0) DecryptDataBlock(b.data.data(), block_size, key_, b.number);
  const auto last = static_cast<int16_t>(Get16(b.data.data() + 4));
  if ((last < 0 ? 0 : last / header_.record_size + 1) != b.count) {
    b.data.clear();
    b.data.shrink_to_fit();
    throw TableError(path_, "damaged table: block " + std::to_string(b.number) +
                                " changed on disk after the table was opened");
  }
  ++resident_;
  // The block just loaded is excluded from the sweep, so the reference returned stays valid.
  Evict(block);
  return b;
}

// A clock sweep: `hand_` resumes where the last sweep stopped. With a budget of 64 and `touches_`
// at 1000, blocks touched after 968 stay. Nothing is evicted while `holds_` is non-zero, because
// WithAllRecords hands out pointers into block data.
void ParadoxTable::Evict(uint32_t keep) const {
  // Clean blocks beyond the budget go, least recently used first as far as a sweep of the
  // chain finds them. The blocks used by the last half budget of reads stay, so a record read
  // a moment ago is still in memory; changed blocks stay until they are written.
  const uint32_t budget = ResidentBudget();
  const uint64_t recent = touches_ > budget / 2 ? touches_ - budget / 2 : 0;
  for (size_t step = 0; resident_ > budget && holds_ == 0 && step < chain_.size(); ++step) {
    hand_ = hand_ + 1 < chain_.size() ? hand_ + 1 : 0;
    Block& b = chain_[hand_];
    if (b.data.empty() || b.dirty || b.pinned || b.used > recent || hand_ == keep) continue;
    b.data.clear();
    b.data.shrink_to_fit();
    --resident_;
  }
}

// Records start after the 6-byte block header (next, previous, last offset): slot s lies at 6 + s
// * record_size.
const uint8_t* ParadoxTable::Record(RecordLocation at) const {
  return Loaded(at.block).data.data() + 6 + at.slot * header_.record_size;
}

// Every block is loaded and stays in memory for the call, because `records` points into block
// data. `holds_` stops eviction until `use` returns, or throws, after which the usual budget
// applies again.
void ParadoxTable::WithAllRecords(
    const std::function<void(const std::vector<BlockRecord>& records)>& use) const {
  ++holds_;
  try {
    std::vector<BlockRecord> records;
    records.reserve(record_count_);
    for (uint32_t block = 0; block < chain_.size(); ++block) {
      const Block& b = Loaded(block);
      for (uint32_t i = 0; i < b.count; ++i)
        records.push_back({b.data.data() + 6 + i * header_.record_size, b.number});
    }
    use(records);
  } catch (...) {
    --holds_;
    throw;
  }
  --holds_;
  Evict(UINT32_MAX);
}

// The block is pinned but not marked dirty, so the byte stays in memory while the table is open.
// Changed(nullptr) makes open cursors rebuild their view.
uint8_t ParadoxTable::OverwriteRecordByteForTesting(RecordLocation at, uint32_t offset,
                                                    uint8_t byte) {
  if (at.block >= chain_.size() || at.slot >= chain_[at.block].count ||
      offset >= header_.record_size) {
    throw std::out_of_range("no such record byte");
  }
  Block& b = Loaded(at.block);
  // The block keeps the changed byte in memory for as long as the table is open.
  b.pinned = true;
  uint8_t& target = b.data[6 + at.slot * header_.record_size + offset];
  const uint8_t before = target;
  target = byte;
  Changed(nullptr);
  return before;
}

// Skips blocks with no records. It returns false, leaving `at` as it was, once there is no later
// record or `at` lies past the chain.
bool ParadoxTable::Advance(RecordLocation& at) const {
  if (at.block >= chain_.size()) return false;
  if (at.slot + 1 < chain_[at.block].count) {
    ++at.slot;
    return true;
  }
  for (uint32_t b = at.block + 1; b < chain_.size(); ++b) {
    if (chain_[b].count > 0) {
      at = {b, 0};
      return true;
    }
  }
  return false;
}

bool ParadoxTable::StepBack(RecordLocation& at) const {
  if (at.slot > 0) {
    --at.slot;
    return true;
  }
  // The loop visits blocks at.block - 1 down to 0, stopping at the first that holds records.
  for (uint32_t b = at.block; b-- > 0;) {
    if (chain_[b].count > 0) {
      at = {b, static_cast<uint32_t>(chain_[b].count - 1)};
      return true;
    }
  }
  return false;
}

// Counts records in chain order. With block counts 3 and 5, record 4 is block 1, slot 1; a number
// past the last record gives {chain size, 0}.
RecordLocation ParadoxTable::LocationOf(uint32_t n) const {
  for (uint32_t b = 0; b < chain_.size(); ++b) {
    if (n < chain_[b].count) return {b, n};
    n -= chain_[b].count;
  }
  return {static_cast<uint32_t>(chain_.size()), 0};
}

// A memo, binary or graphic field ends in 10 bytes: a 4-byte word at f.size - 10 and a 4-byte size
// at f.size - 6. A zero word with a size that fits the first f.size - 10 bytes means the value is
// held in the record itself. A 20-byte field can hold up to 10 bytes there. Graphic values held so
// skip their first 8 bytes.
Value ParadoxTable::GetValue(const uint8_t* record, int field) const {
  const FieldDef& f = header_.fields[field];
  const uint8_t* data = record + offsets_[field];
  if (!IsBlobType(f.type)) return FromTableText(header_, DecodeField(f, data));
  uint32_t size =
      static_cast<uint32_t>(data[f.size - 6]) | static_cast<uint32_t>(data[f.size - 5]) << 8 |
      static_cast<uint32_t>(data[f.size - 4]) << 16 | static_cast<uint32_t>(data[f.size - 3]) << 24;
  if (size == 0) return Value::Null();
  std::string content;
  if (size <= static_cast<uint32_t>(f.size - 10) && data[f.size - 10] == 0 &&
      data[f.size - 9] == 0 && data[f.size - 8] == 0 && data[f.size - 7] == 0) {
    if (f.type == FieldType::kGraphic && size >= 8) {
      content.assign(reinterpret_cast<const char*>(data) + 8, size - 8);
    } else {
      content.assign(reinterpret_cast<const char*>(data), size);
    }
  } else {
    if (!blob_) {
      throw TableError(path_, "field " + f.name + " keeps its value in the memo file " +
                                  BlobPathFor(path_).filename().string() + ", which is missing");
    }
    content = blob_->Read(f, data);
  }
  if (f.type == FieldType::kMemo || f.type == FieldType::kFmtMemo) {
    return FromTableText(header_, Value::Text(std::move(content)));
  }
  return Value::Bytes(std::move(content));
}

// Text is converted to the table's code page before it is encoded. EncodeField's invalid_argument
// is rethrown as a TableError naming the table.
void ParadoxTable::SetValue(std::string& record, int field, const Value& given) {
  const FieldDef& f = header_.fields[field];
  Value value = ToTableText(header_, f, given);
  auto* data = reinterpret_cast<uint8_t*>(record.data()) + offsets_[field];
  if (!IsBlobType(f.type)) {
    try {
      EncodeField(f, value, data);
    } catch (const std::invalid_argument& e) {
      throw TableError(path_, e.what());
    }
    return;
  }
  std::string content = value.IsNull() ? std::string() : value.AsString();
  // Values longer than the field's leader, and every graphic value, need the memo file; one is
  // created when the table has none, after RequireWritable has passed.
  if (content.size() > static_cast<size_t>(f.size - 10) || f.type == FieldType::kGraphic) {
    RequireWritable();
    if (!blob_) {
      if (in_memory_) throw TableError(path_, "no memo file");
      blob_ = BlobFile::Create(OpenFileSource(BlobPathFor(path_), FileAccess::kCreate),
                               header_.encryption);
    }
  }
  // Once a memo file exists, every blob value of this record is handed to it, short ones included.
  if (blob_) {
    blob_->Write(f, data, content);
    return;
  }
  // Held in the record: the memset leaves the 4 bytes at f.size - 10 zero, which GetValue reads as
  // "held here". The size goes little-endian at f.size - 6. A 7-byte value in a 20-byte field
  // fills bytes 0 to 6 and puts 7 at byte 14.
  std::memset(data, 0, f.size);
  std::memcpy(data, content.data(), content.size());
  uint32_t size = static_cast<uint32_t>(content.size());
  for (int i = 0; i < 4; ++i) data[f.size - 6 + i] = static_cast<uint8_t>(size >> (8 * i));
}

// Key fields are the first key_field_count fields, so they lie together from offset 0 of the
// record.
int ParadoxTable::CompareKeys(const uint8_t* a, const uint8_t* b) const {
  size_t offset = 0;
  for (uint16_t i = 0; i < header_.key_field_count; ++i) {
    const FieldDef& f = header_.fields[i];
    int c = CompareFieldBytes(f, a + offset, b + offset);
    if (c != 0) return c;
    offset += f.size;
  }
  return 0;
}

// A single index that cannot be rebuilt exactly blocks every change to the table, so no index file
// is left describing records that differ.
void ParadoxTable::RequireWritable() const {
  if (!writable_) throw TableError(path_, "the table is open read-only");
  for (const auto& index : secondary_) {
    if (index.problem.empty()) continue;
    const auto& file = index.x_path.empty() ? index.y_path : index.x_path;
    throw TableError(path_, "the secondary index " + file.filename().string() +
                                " cannot be kept up to date by this engine, so the table is not "
                                "changed: " +
                                index.problem);
  }
}

// Returns the new value, one past the stored one; the header goes to disk at the next Flush.
uint32_t ParadoxTable::TakeAutoIncrement() {
  header_dirty_ = true;
  return ++header_.auto_increment;
}

// Load and Flush keep `free_blocks_` in descending order, so after them the lowest free number is
// reused; a block freed since then is at the back and is reused first. The new block is zeroed,
// dirty and counted as resident.
ParadoxTable::Block ParadoxTable::NewBlock() {
  Block b;
  if (!free_blocks_.empty()) {
    b.number = free_blocks_.back();
    free_blocks_.pop_back();
  } else {
    if (header_.file_blocks >= 65535) throw TableError(path_, "the table is full (65535 blocks)");
    b.number = ++header_.file_blocks;
  }
  b.data.assign(header_.BlockSize(), 0);
  b.dirty = true;
  ++resident_;
  return b;
}

// The last-record offset is (count - 1) * record_size: 3 records of 50 bytes give 100, and an
// empty block gives -50.
void ParadoxTable::StoreBlockHeader(Block& block, uint16_t next, uint16_t prev) {
  Put16(block.data.data(), next);
  Put16(block.data.data() + 2, prev);
  block.next = next;
  block.prev = prev;
  Put16(block.data.data() + 4,
        static_cast<uint16_t>((static_cast<int>(block.count) - 1) * header_.record_size));
  block.dirty = true;
}

// First a binary search over the blocks' first records, then one over the slots of the chosen
// block. With blocks starting at keys 10, 20 and 30, key 25 ends with lo = 2, so it goes to block
// 1. Key 5 ends with lo = 0 and goes to block 0, slot 0. An equal key anywhere is a key violation,
// thrown before anything is changed.
std::pair<uint32_t, uint32_t> ParadoxTable::KeyedPosition(const uint8_t* record) const {
  // The last block whose first record is not above the new key, then the slot in it.
  uint32_t lo = 0;
  uint32_t hi = static_cast<uint32_t>(chain_.size());
  while (lo < hi) {
    uint32_t mid = (lo + hi) / 2;
    if (CompareKeys(Loaded(mid).data.data() + 6, record) <= 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  uint32_t block = lo == 0 ? 0 : lo - 1;
  const Block& b = Loaded(block);
  uint32_t s_lo = 0;
  uint32_t s_hi = b.count;
  while (s_lo < s_hi) {
    uint32_t mid = (s_lo + s_hi) / 2;
    int c = CompareKeys(b.data.data() + 6 + mid * header_.record_size, record);
    if (c == 0)
      throw KeyViolation(path_, "key violation: a record with this key is already in the table");
    if (c < 0) {
      s_lo = mid + 1;
    } else {
      s_hi = mid;
    }
  }
  return {block, s_lo};
}

// A full block is split. Half its records move to a new block inserted right after it, except when
// the record goes after the last record of the last block: then nothing moves and the record
// starts the new block. With 40 per block and slot 25, 20 stay and slot 25 becomes slot 5 of the
// new block.
RecordLocation ParadoxTable::InsertInto(uint32_t block_index, uint32_t slot,
                                        const std::string& record) {
  uint32_t per_block = header_.RecordsPerBlock();
  uint32_t rs = header_.record_size;
  if (chain_[block_index].count >= per_block) {
    Block fresh = NewBlock();
    Block& full = Loaded(block_index);
    bool at_end = block_index + 1 == chain_.size() && slot == full.count;
    uint32_t keep = at_end ? full.count : full.count / 2;
    uint32_t move = full.count - keep;
    std::memcpy(fresh.data.data() + 6, full.data.data() + 6 + keep * rs, move * rs);
    std::memset(full.data.data() + 6 + keep * rs, 0, move * rs);
    fresh.count = static_cast<uint16_t>(move);
    full.count = static_cast<uint16_t>(keep);
    full.dirty = true;
    // `full` is not used after this insert, which may reallocate `chain_`; the block is looked up
    // again below.
    chain_.insert(chain_.begin() + block_index + 1, std::move(fresh));
    if (slot > keep || (slot == keep && at_end)) {
      ++block_index;
      slot -= keep;
    }
  }
  Block& b = Loaded(block_index);
  uint8_t* base = b.data.data() + 6;
  // Opens a gap at `slot` by moving the records from there to the end one slot up.
  std::memmove(base + (slot + 1) * rs, base + slot * rs, (b.count - slot) * rs);
  std::memcpy(base + slot * rs, record.data(), rs);
  ++b.count;
  b.dirty = true;
  ++record_count_;
  return {block_index, slot};
}

RecordLocation ParadoxTable::Insert(const std::string& record) {
  RequireWritable();
  if (record.size() != header_.record_size) throw TableError(path_, "record of the wrong size");
  // An empty table gets its first block. A keyed table puts the record at its key's place; an
  // unkeyed one appends it after the last record.
  RecordLocation at;
  if (chain_.empty()) {
    chain_.push_back(NewBlock());
    at = InsertInto(0, 0, record);
  } else if (IsKeyed()) {
    auto [block, slot] = KeyedPosition(reinterpret_cast<const uint8_t*>(record.data()));
    at = InsertInto(block, slot, record);
  } else {
    auto last = static_cast<uint32_t>(chain_.size() - 1);
    at = InsertInto(last, chain_[last].count, record);
  }
  header_dirty_ = index_dirty_ = secondary_dirty_ = true;
  // A record that went last in the chain moved no other (a full last block is not split).
  const bool appended = at.block + 1 == chain_.size() && at.slot + 1 == chain_[at.block].count;
  InPlaceChange change{at, {}};
  Changed(appended ? &change : nullptr);
  return at;
}

// Without a change, records may have moved: the list is emptied and restarts at the new version,
// and older cursors rebuild. Each change kept is the one that produced version changes_start_ +
// position + 1. When a 513th arrives, the first 256 are dropped and `changes_start_` rises by 256.
void ParadoxTable::Changed(InPlaceChange* change) {
  ++version_;
  if (change == nullptr) {
    changes_.clear();
    changes_start_ = version_;
    return;
  }
  // The most recent changes are kept, enough for cursors that fall behind by a few posts; one
  // further behind rebuilds its view. Forgetting the older half at a time keeps the cost of
  // remembering constant per change.
  constexpr size_t kRememberedChanges = 512;
  if (changes_.size() >= kRememberedChanges) {
    const size_t forget = kRememberedChanges / 2;
    changes_.erase(changes_.begin(), changes_.begin() + static_cast<std::ptrdiff_t>(forget));
    changes_start_ += forget;
  }
  changes_.push_back(std::move(*change));
}

// Gives every change after version `since`, or an empty span when `since` is the current version.
// Gives nothing when `since` is older than the changes kept or is ahead of the table.
std::optional<std::span<const InPlaceChange>> ParadoxTable::ChangesSince(uint64_t since) const {
  if (since < changes_start_ || since > version_) return std::nullopt;
  return std::span<const InPlaceChange>(changes_).subspan(since - changes_start_);
}

void ParadoxTable::FreeBlobs(const uint8_t* record) {
  if (!blob_) return;
  size_t offset = 0;
  for (const auto& f : header_.fields) {
    if (IsBlobType(f.type)) blob_->Free(f, record + offset);
    offset += f.size;
  }
}

// For each blob field whose 4 bytes at f.size - 10 differ between the old and the new record, the
// old value's space in the memo file is released.
void ParadoxTable::ReleaseChangedBlobs(const uint8_t* old_record, const std::string& new_record) {
  if (!blob_) return;
  size_t offset = 0;
  for (const auto& f : header_.fields) {
    if (IsBlobType(f.type) && std::memcmp(old_record + offset + f.size - 10,
                                          new_record.data() + offset + f.size - 10, 4) != 0) {
      blob_->Free(f, old_record + offset);
    }
    offset += f.size;
  }
}

// A changed key moves the record: the first KeyedPosition call only checks that the new key is
// free, throwing before anything changes. Then the record is removed and inserted at its new
// place. The location returned can differ from `at`.
RecordLocation ParadoxTable::Update(RecordLocation at, const std::string& record) {
  RequireWritable();
  if (record.size() != header_.record_size) throw TableError(path_, "record of the wrong size");
  uint8_t* target = Loaded(at.block).data.data() + 6 + at.slot * header_.record_size;
  if (IsKeyed() && CompareKeys(target, reinterpret_cast<const uint8_t*>(record.data())) != 0) {
    // The key changed: the record moves to its new place (refused when that key is taken).
    KeyedPosition(reinterpret_cast<const uint8_t*>(record.data()));
    // The search may have read other blocks in place of this one.
    Block& b = Loaded(at.block);
    target = b.data.data() + 6 + at.slot * header_.record_size;
    ReleaseChangedBlobs(target, record);
    uint8_t* base = b.data.data() + 6;
    uint32_t rs = header_.record_size;
    std::memmove(base + at.slot * rs, base + (at.slot + 1) * rs, (b.count - at.slot - 1) * rs);
    --b.count;
    std::memset(base + b.count * rs, 0, rs);
    b.dirty = true;
    --record_count_;
    if (b.count == 0) {
      free_blocks_.push_back(b.number);
      --resident_;
      // A block left empty leaves the chain and becomes free; it is not written again, so Flush
      // only relinks its neighbours.
      chain_.erase(chain_.begin() + at.block);
    }
    if (chain_.empty()) chain_.push_back(NewBlock());
    auto [block, slot] = KeyedPosition(reinterpret_cast<const uint8_t*>(record.data()));
    RecordLocation moved = InsertInto(block, slot, record);
    header_dirty_ = index_dirty_ = secondary_dirty_ = true;
    Changed(nullptr);
    return moved;
  }
  // The old bytes are kept with the change so that cursors can follow an edit made in place.
  InPlaceChange change{at, std::string(reinterpret_cast<const char*>(target), header_.record_size)};
  ReleaseChangedBlobs(target, record);
  std::memcpy(target, record.data(), header_.record_size);
  chain_[at.block].dirty = true;
  secondary_dirty_ = true;
  // The .PX holds a copy of each block's first key bytes, so a change to the first record of a
  // block needs it rewritten.
  if (IsKeyed() && at.slot == 0) index_dirty_ = true;
  Changed(&change);
  return at;
}

void ParadoxTable::Delete(RecordLocation at) {
  RequireWritable();
  Block& b = Loaded(at.block);
  uint32_t rs = header_.record_size;
  uint8_t* base = b.data.data() + 6;
  FreeBlobs(base + at.slot * rs);
  std::memmove(base + at.slot * rs, base + (at.slot + 1) * rs, (b.count - at.slot - 1) * rs);
  --b.count;
  std::memset(base + b.count * rs, 0, rs);
  b.dirty = true;
  --record_count_;
  if (b.count == 0) {
    free_blocks_.push_back(b.number);
    --resident_;
    chain_.erase(chain_.begin() + at.block);
  }
  header_dirty_ = index_dirty_ = secondary_dirty_ = true;
  Changed(nullptr);
}

// The file is cut back to its header and the memo file, if any, is started anew. A table held in
// memory only forgets its blocks.
void ParadoxTable::DeleteAll() {
  RequireWritable();
  chain_.clear();
  resident_ = 0;
  free_blocks_.clear();
  record_count_ = 0;
  header_.file_blocks = 0;
  header_dirty_ = index_dirty_ = secondary_dirty_ = true;
  if (!in_memory_) source_->Truncate(header_.header_size);
  if (blob_ && !in_memory_) {
    blob_.reset();
    blob_ = BlobFile::Create(OpenFileSource(BlobPathFor(path_), FileAccess::kCreate),
                             header_.encryption);
  }
  Changed(nullptr);
}

// Linear search; UINT32_MAX when no block of the chain has that number.
uint32_t ParadoxTable::ChainIndexOf(uint16_t number) const {
  for (uint32_t i = 0; i < chain_.size(); ++i) {
    if (chain_[i].number == number) return i;
  }
  return UINT32_MAX;
}

// One entry per block in chain order: the key bytes of its first record, its block number and its
// record count. The whole .PX is written anew.
void ParadoxTable::WritePrimaryIndex() {
  std::vector<IndexEntry> entries;
  size_t key_size = 0;
  for (uint16_t i = 0; i < header_.key_field_count; ++i) key_size += header_.fields[i].size;
  for (uint32_t block = 0; block < chain_.size(); ++block) {
    const Block& b = Loaded(block);
    IndexEntry e;
    e.key.assign(reinterpret_cast<const char*>(b.data.data() + 6), key_size);
    e.block = b.number;
    e.count = b.count;
    entries.push_back(std::move(e));
  }
  std::string bytes = BuildPrimaryIndex(header_, entries);
  auto px = OpenFileSource(PrimaryIndexPathFor(path_), FileAccess::kCreate);
  px->WriteAt(0, bytes.data(), bytes.size());
}

// Order matters: blocks before the header that counts them, the header before the .PX, and the
// table, synced when asked, before its secondary indexes are rebuilt from it.
void ParadoxTable::Flush() {
  if (!writable_ || in_memory_) return;
  bool any_block = false;
  // Chain links first: every block's next and previous numbers follow the chain order.
  for (size_t i = 0; i < chain_.size(); ++i) {
    Block& b = chain_[i];
    uint16_t next = i + 1 < chain_.size() ? chain_[i + 1].number : 0;
    uint16_t prev = i > 0 ? chain_[i - 1].number : 0;
    // A block out of memory was written with its record count and has not changed since.
    if (b.next != next || b.prev != prev ||
        (!b.data.empty() && static_cast<int16_t>(Get16(b.data.data() + 4)) !=
                                (static_cast<int>(b.count) - 1) * header_.record_size)) {
      StoreBlockHeader(Loaded(static_cast<uint32_t>(i)), next, prev);
    }
  }
  uint32_t block_size = header_.BlockSize();
  std::vector<uint8_t> buffer(block_size);
  for (Block& b : chain_) {
    if (!b.dirty) continue;
    buffer = b.data;
    if (header_.encryption != 0)
      EncryptDataBlock(buffer.data(), block_size, header_.encryption, b.number);
    source_->WriteAt(header_.header_size + (uint64_t{b.number} - 1) * block_size, buffer.data(),
                     block_size);
    b.dirty = false;
    any_block = true;
  }
  // Blocks that became free: keep the file's block count, chain them as free blocks.
  uint64_t needed = header_.header_size + uint64_t{header_.file_blocks} * block_size;
  // Blocks NewBlock appended and then freed before being written would leave the file shorter than
  // the header's block count; they are written as zeros.
  if (source_->Size() < needed) {
    std::vector<uint8_t> empty(block_size, 0);
    uint64_t have = source_->Size() > header_.header_size
                        ? (source_->Size() - header_.header_size) / block_size
                        : 0;
    for (uint64_t n = have; n < header_.file_blocks; ++n) {
      source_->WriteAt(header_.header_size + n * block_size, empty.data(), block_size);
    }
  }
  if (any_block || header_dirty_) {
    header_.record_count = record_count_;
    header_.used_blocks = static_cast<uint16_t>(chain_.size());
    header_.first_block = chain_.empty() ? 0 : chain_.front().number;
    header_.last_block = chain_.empty() ? 0 : chain_.back().number;
    std::sort(free_blocks_.begin(), free_blocks_.end(), std::greater<>());
    header_.first_free_block = 0;
    std::string head = SerializeParadoxHeader(header_);
    source_->WriteAt(0, head.data(), head.size());
    header_.raw = head;
    header_dirty_ = false;
  }
  if (IsKeyed() && index_dirty_) WritePrimaryIndex();
  index_dirty_ = false;
  if (sync_on_flush_) source_->Sync();
  if (secondary_dirty_) RebuildSecondaryIndexes();
  secondary_dirty_ = false;
  Evict(UINT32_MAX);
}

SecondaryIndexBytes ParadoxTable::BuildSecondaryIndexBytes(const SecondaryIndexFile& index) const {
  SecondaryIndexBytes bytes;
  // The old .X header is passed on, so bytes the engine does not interpret survive the rebuild; a
  // newly created index has an empty one.
  WithAllRecords([&](const std::vector<BlockRecord>& records) {
    bytes = BuildSecondaryIndex(header_, index.def, records, index.encryption,
                                index.x_path.filename().string(), &index.x_header);
  });
  return bytes;
}

// PLAN.X02 is first written as PLAN.X02.lhxtmp. On any failure the temporary files are removed and
// the error is reported against the .X file.
void ParadoxTable::WriteSecondaryIndex(const SecondaryIndexFile& index,
                                       const SecondaryIndexBytes& bytes) const {
  // Both files are written beside the old ones and then renamed over them.
  std::filesystem::path x_tmp = index.x_path;
  std::filesystem::path y_tmp = index.y_path;
  x_tmp += ".lhxtmp";
  y_tmp += ".lhxtmp";
  try {
    for (const auto& [file, data] : {std::pair{x_tmp, &bytes.x}, std::pair{y_tmp, &bytes.y}}) {
      auto out = OpenFileSource(file, FileAccess::kCreate);
      out->WriteAt(0, data->data(), data->size());
      if (sync_on_flush_) out->Sync();
    }
    std::filesystem::rename(x_tmp, index.x_path);
    std::filesystem::rename(y_tmp, index.y_path);
  } catch (const std::exception& e) {
    std::error_code ec;
    std::filesystem::remove(x_tmp, ec);
    std::filesystem::remove(y_tmp, ec);
    throw TableError(index.x_path, std::string("cannot rebuild the secondary index: ") + e.what());
  }
}

// `written_[i]` holds the bytes last written for index i. It is emptied before writing, so after a
// failed write the next Flush writes that index again.
void ParadoxTable::RebuildSecondaryIndexes() {
  // Indexes whose content did not change (a post that touched no indexed field, key or
  // block) are not written again.
  written_.resize(secondary_.size());
  for (size_t i = 0; i < secondary_.size(); ++i) {
    SecondaryIndexBytes bytes = BuildSecondaryIndexBytes(secondary_[i]);
    if (written_[i].x == bytes.x && written_[i].y == bytes.y) continue;
    written_[i] = {};
    WriteSecondaryIndex(secondary_[i], bytes);
    written_[i] = std::move(bytes);
  }
}

// The index is single-field when it has one field, is case-sensitive and has no name or its
// field's name. ["City"] with no name gives a single index named City. ["City"] named "ByCity" is
// composite and needs an .XGn slot. An existing index with the same name, or over the same field,
// is replaced in its files.
void ParadoxTable::CreateSecondaryIndex(const std::vector<std::string>& fields,
                                        const std::string& name, bool case_sensitive,
                                        bool maintained) {
  RequireWritable();
  if (in_memory_) throw TableError(path_, "a table held in memory has no index files");
  SecondaryIndexFile index;
  index.def.maintained = maintained;
  index.def.case_sensitive = case_sensitive;
  for (const auto& f : fields) {
    int at = FieldIndex(f);
    if (at < 0) throw TableError(path_, "cannot index the unknown field " + f);
    index.def.fields.push_back(at);
  }
  if (index.def.fields.empty()) throw TableError(path_, "an index needs at least one field");
  const std::string& first = header_.fields[static_cast<size_t>(index.def.fields[0])].name;
  index.def.composite =
      fields.size() > 1 || !case_sensitive || (!name.empty() && !EqualsIgnoringCase(name, first));
  index.def.name = name.empty() ? first : name;
  if (index.def.composite && name.empty())
    throw TableError(path_, "an index over several fields or ignoring case needs a name");
  // The slot: the same name (or field) replaces an existing index.
  size_t replace = secondary_.size();
  for (size_t i = 0; i < secondary_.size(); ++i) {
    const auto& d = secondary_[i].def;
    bool same =
        d.composite == index.def.composite &&
        (d.composite ? EqualsIgnoringCase(d.name, index.def.name) : d.fields == index.def.fields);
    if (same) replace = i;
  }
  if (replace < secondary_.size()) {
    index.x_path = secondary_[replace].x_path;
    index.y_path = secondary_[replace].y_path;
  } else if (!index.def.composite) {
    std::tie(index.x_path, index.y_path) = SingleIndexPaths(path_, index.def.fields[0]);
  } else {
    // The loop stops at the first slot whose .X and .Y names, compared ignoring case, no existing
    // index uses.
    for (int slot = 0; slot < 16 && index.x_path.empty(); ++slot) {
      auto [x, y] = CompositeIndexPaths(path_, slot);
      bool taken = false;
      for (const auto& s : secondary_) {
        taken = taken || EqualsIgnoringCase(s.x_path.filename().string(), x.filename().string()) ||
                EqualsIgnoringCase(s.y_path.filename().string(), y.filename().string());
      }
      if (!taken) std::tie(index.x_path, index.y_path) = std::tie(x, y);
    }
    if (index.x_path.empty()) throw TableError(path_, "the table has 16 composite indexes already");
  }
  // Refused before any file is touched, so a failure leaves the table and its indexes unchanged.
  std::string why = SecondaryIndexProblem(header_, index.def);
  if (!why.empty()) {
    throw TableError(path_, "cannot create the secondary index " +
                                index.x_path.filename().string() + ": " + why);
  }
  index.encryption = header_.encryption;
  // Pending changes are written first, so the new index is built from the same records the table
  // file holds.
  Flush();
  SecondaryIndexBytes bytes = BuildSecondaryIndexBytes(index);
  WriteSecondaryIndex(index, bytes);
  // The index joins `secondary_` only after its files are written, so a failed write leaves the
  // list unchanged.
  written_.resize(secondary_.size());
  if (replace < secondary_.size()) {
    secondary_[replace] = index;
    written_[replace] = std::move(bytes);
  } else {
    secondary_.push_back(index);
    written_.push_back(std::move(bytes));
    secondary_indexes_.push_back(index.x_path);
    secondary_indexes_.push_back(index.y_path);
  }
}

// Reads records straight from the file, without a table object and without keeping blocks. The
// `value` function and the record pointer are valid only during the visit, because the chain walk
// reuses one block buffer. A missing memo file fails only when a value stored in it is read.
// `visit` returns false to stop.
void ReadParadoxRecords(
    const std::filesystem::path& path, const std::vector<std::string>& passwords,
    const std::function<bool(const ParadoxHeader& header,
                             const std::function<Value(const uint8_t*, int)>& value,
                             const uint8_t* record)>& visit) {
  auto source = OpenFileSource(path, FileAccess::kRead);
  ParadoxHeader h = ParseParadoxHeader(ReadHeaderBytes(*source), source->Size(), path);
  if (h.file_type != ParadoxFileType::kKeyedTable &&
      h.file_type != ParadoxFileType::kUnkeyedTable) {
    throw TableError(path, "not a Paradox table");
  }
  uint32_t key = KeyFor(h, passwords, path);
  std::unique_ptr<BlobFile> blob;
  if (HasBlobFields(h.fields)) {
    if (auto mb = OpenBlobSource(path, false))
      blob = std::make_unique<BlobFile>(std::move(mb), key);
  }
  std::vector<size_t> offsets;
  size_t offset = 0;
  for (const auto& f : h.fields) {
    offsets.push_back(offset);
    offset += f.size;
  }
  std::function<Value(const uint8_t*, int)> value = [&](const uint8_t* record, int field) -> Value {
    const FieldDef& f = h.fields[field];
    const uint8_t* data = record + offsets[field];
    if (!IsBlobType(f.type)) return FromTableText(h, DecodeField(f, data));
    uint32_t size = static_cast<uint32_t>(data[f.size - 6]) |
                    static_cast<uint32_t>(data[f.size - 5]) << 8 |
                    static_cast<uint32_t>(data[f.size - 4]) << 16 |
                    static_cast<uint32_t>(data[f.size - 3]) << 24;
    if (size == 0) return Value::Null();
    bool in_leader = size <= static_cast<uint32_t>(f.size - 10) && data[f.size - 10] == 0 &&
                     data[f.size - 9] == 0 && data[f.size - 8] == 0 && data[f.size - 7] == 0;
    std::string content;
    if (in_leader) {
      size_t skip = f.type == FieldType::kGraphic && size >= 8 ? 8 : 0;
      content.assign(reinterpret_cast<const char*>(data) + skip, size - skip);
    } else if (blob) {
      content = blob->Read(f, data);
    } else {
      throw TableError(path,
                       "field " + f.name + " keeps its value in the memo file, which is missing");
    }
    if (f.type == FieldType::kMemo || f.type == FieldType::kFmtMemo) {
      return FromTableText(h, Value::Text(std::move(content)));
    }
    return Value::Bytes(std::move(content));
  };
  WalkChain(*source, h, key, [&](uint16_t, const std::vector<uint8_t>& data, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
      if (!visit(h, value, data.data() + 6 + i * h.record_size)) return false;
    }
    return true;
  });
}

// Writes an empty table and replaces whatever table files had that name. The .MB and .PX are
// created when the schema needs them and removed otherwise.
void ParadoxTable::Create(const std::filesystem::path& path, const TableSchema& schema) {
  if (schema.fields.empty() || schema.fields.size() > 255) {
    throw TableError(path, "a table needs 1 to 255 fields");
  }
  if (schema.key_field_count > schema.fields.size())
    throw TableError(path, "more key fields than fields");
  ParadoxHeader h;
  h.file_type =
      schema.key_field_count > 0 ? ParadoxFileType::kKeyedTable : ParadoxFileType::kUnkeyedTable;
  h.version_id = schema.version_id;
  h.block_kilobytes = schema.block_kilobytes;
  h.key_field_count = schema.key_field_count;
  h.code_page = schema.code_page;
  h.encryption = PasswordChecksum(schema.password);
  h.fields = schema.fields;
  h.table_name = schema.table_name.empty() ? path.filename().string() : schema.table_name;
  PlanFreshHeader(h);
  // After PlanFreshHeader, a record must fit in a block beside the 6-byte block header.
  if (h.record_size > h.BlockSize() - 6) throw TableError(path, "records do not fit a block");
  auto db = OpenFileSource(path, FileAccess::kCreate);
  std::string bytes = SerializeParadoxHeader(h);
  db->WriteAt(0, bytes.data(), bytes.size());
  db->Sync();
  std::error_code ec;
  // Index files of a table this one replaces would describe records that are gone.
  for (const auto& [x, y] : FindSecondaryIndexFiles(path)) {
    if (!x.empty()) std::filesystem::remove(x, ec);
    if (!y.empty()) std::filesystem::remove(y, ec);
  }
  if (HasBlobFields(h.fields)) {
    BlobFile::Create(OpenFileSource(BlobPathFor(path), FileAccess::kCreate), h.encryption);
  } else {
    std::filesystem::remove(BlobPathFor(path), ec);
  }
  if (h.IsKeyed()) {
    std::string px = BuildPrimaryIndex(h, {});
    auto index = OpenFileSource(PrimaryIndexPathFor(path), FileAccess::kCreate);
    index->WriteAt(0, px.data(), px.size());
  } else {
    std::filesystem::remove(PrimaryIndexPathFor(path), ec);
  }
}

}  // namespace lhx::tables
