// One Paradox table file (.DB) with its memo file (.MB) and primary index (.PX): the
// storage layer under the cursors of table.h. The data blocks are read once when the table
// is opened (each checked: block numbers inside the file, no block reached twice, record
// counts that fit the block); the table keeps the chain, and of the blocks' contents only a
// bounded number of recently used ones (memory does not grow with the table), reading the
// others again when they are used. Changes are made to the blocks in memory, which stay there
// until Flush writes them with the header and the primary index. Keyed tables keep their
// records in key order across the chain, as Paradox does.
//
// For reading a table once from start to end without holding it in memory use
// ReadParadoxRecords.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/byte_source.h"
#include "tables/paradox_blob.h"
#include "tables/paradox_header.h"
#include "tables/paradox_secondary_index.h"
#include "tables/value.h"

namespace lhx::tables {

struct RecordLocation {
  uint32_t block = 0;  // position of the block in the chain
  uint32_t slot = 0;   // record within the block
  bool operator==(const RecordLocation&) const = default;
};

// A change that left every other record where it was: a record appended at the end of the
// chain (`before` empty) or a record rewritten in place (`before` holds its previous bytes).
// Cursors catch up with such changes instead of rebuilding their views.
struct InPlaceChange {
  RecordLocation at;
  std::string before;
};

struct TableSchema {
  std::vector<FieldDef> fields;
  // The first key_field_count fields form the primary key (0: unkeyed table).
  uint16_t key_field_count = 0;
  uint16_t code_page = 1250;
  std::string password;
  uint8_t version_id = 12;
  uint8_t block_kilobytes = 4;
  // The name stored in the header; the file name when empty.
  std::string table_name;
};

class ParadoxTable {
 public:
  // Opens a table; `passwords` are tried on a protected table (the session's list).
  static std::shared_ptr<ParadoxTable> Open(const std::filesystem::path& path,
                                            const std::vector<std::string>& passwords,
                                            bool writable);
  // Opens a table held in memory (fuzzing, tests of damaged files); `blob` may be empty. A
  // writable one takes changes in memory only: Flush writes nothing, and it has no index files.
  static std::shared_ptr<ParadoxTable> OpenBytes(std::string db, std::string blob,
                                                 const std::vector<std::string>& passwords,
                                                 bool writable = false);
  // Creates an empty table (and its .MB when a field needs one, its .PX when keyed),
  // replacing files of the same name.
  static void Create(const std::filesystem::path& path, const TableSchema& schema);

  ~ParadoxTable();

  const std::filesystem::path& path() const { return path_; }
  const ParadoxHeader& header() const { return header_; }
  const std::vector<FieldDef>& fields() const { return header_.fields; }
  TableSchema Schema() const;
  // Field position by name without regard to ASCII case; -1 when there is none.
  int FieldIndex(std::string_view name) const;
  bool writable() const { return writable_; }
  bool IsKeyed() const { return header_.IsKeyed(); }
  uint16_t KeyFieldCount() const { return header_.key_field_count; }

  uint32_t RecordCount() const { return record_count_; }
  uint32_t BlockCount() const { return static_cast<uint32_t>(chain_.size()); }
  uint32_t RecordsInBlock(uint32_t block) const { return chain_[block].count; }
  // The number in the file of the block at chain position `block`.
  uint16_t BlockNumber(uint32_t block) const { return chain_[block].number; }
  // The record's bytes; they stay valid while the table is not changed and at most seven
  // further records are read (a block not used for longer may leave memory).
  const uint8_t* Record(RecordLocation at) const;
  // Every record in chain order with the number of its block, all kept in memory while `use`
  // runs (to build index files).
  void WithAllRecords(
      const std::function<void(const std::vector<BlockRecord>& records)>& use) const;
  // For fuzz targets that damage the records of a table read once: the byte at `offset` of the
  // record at `at` becomes `byte` where it lies in memory, without the checks of Update, in a
  // read-only table too, and nothing is written to disk. Cursors rebuild their views as after
  // a change that moved records. Answers the byte that was there, to be put back the same way.
  uint8_t OverwriteRecordByteForTesting(RecordLocation at, uint32_t offset, uint8_t byte);
  // The location after / before `at` in chain order; false at the end / start.
  bool Advance(RecordLocation& at) const;
  bool StepBack(RecordLocation& at) const;
  // The n-th record (0-based) in chain order.
  RecordLocation LocationOf(uint32_t n) const;

  // A field's value, memo and binary fields read from the .MB file.
  Value GetValue(const uint8_t* record, int field) const;
  // Encodes `value` into `record` (record_size bytes); blob values go to the .MB file.
  void SetValue(std::string& record, int field, const Value& value);
  // Compares the key fields of two records in index order.
  int CompareKeys(const uint8_t* a, const uint8_t* b) const;

  // Changes. Insert returns where the record went; keyed tables reject a key that is
  // already present with KeyViolation. Update may move a keyed record when its key changed.
  RecordLocation Insert(const std::string& record);
  RecordLocation Update(RecordLocation at, const std::string& record);
  void Delete(RecordLocation at);
  void DeleteAll();
  // Writes the changed blocks, the header and the primary index to disk, and waits until
  // they are on the device unless syncing is off (a scratch copy synced as a whole later).
  void Flush();
  void SetSyncOnFlush(bool sync) { sync_on_flush_ = sync; }
  // Counts the changes; cursors compare it to know when their view is stale.
  uint64_t version() const { return version_; }
  // The changes from version `since` to the present one, when every one of them left the other
  // records in place and is still remembered; nothing otherwise.
  std::optional<std::span<const InPlaceChange>> ChangesSince(uint64_t since) const;
  uint32_t TakeAutoIncrement();
  // Secondary index files (.Xnn, .Ynn, .XGn, .YGn) beside the table. Flush rebuilds every
  // one of them after a change (written beside and renamed over the old files), so other
  // Paradox programs find them current. An index the engine cannot rebuild exactly (see
  // paradox_secondary_index.h) makes the table refuse every change with an error naming
  // the file and the reason, instead of leaving the index silently out of date.
  const std::vector<std::filesystem::path>& secondary_indexes() const { return secondary_indexes_; }
  const std::vector<SecondaryIndexFile>& secondary_index_files() const { return secondary_; }
  // Creates (or replaces) a secondary index on the fields named in `fields`, in that order,
  // and writes its files at once. A single case-sensitive field whose index is named like
  // the field (or unnamed) gives .Xnn/.Ynn files; anything else a composite index
  // (.XGn/.YGn) called `name`. Throws TableError when the index cannot be written exactly.
  void CreateSecondaryIndex(const std::vector<std::string>& fields, const std::string& name = {},
                            bool case_sensitive = true, bool maintained = true);
  // The session password that opened a protected table (empty when not protected).
  const std::string& password() const { return password_; }

 private:
  struct Block {
    uint16_t number = 0;
    uint16_t count = 0;
    // The links stored in the block's header.
    uint16_t next = 0;
    uint16_t prev = 0;
    // Block size bytes, decrypted; empty while the block is not in memory.
    std::vector<uint8_t> data;
    bool dirty = false;
    // Changed in memory only (OverwriteRecordByteForTesting): never dropped.
    bool pinned = false;
    // When it was last used (a count of block uses).
    uint64_t used = 0;
  };

  ParadoxTable() = default;
  void Load(std::unique_ptr<ByteSource> db, std::unique_ptr<ByteSource> blob,
            const std::vector<std::string>& passwords);
  void RequireWritable() const;
  // The block at chain position `block`, read from the file when it is not in memory.
  Block& Loaded(uint32_t block) const;
  // Drops clean blocks that were not used recently while more than the budget are in memory;
  // `keep` is a chain position not to drop.
  void Evict(uint32_t keep) const;
  uint32_t ResidentBudget() const;
  Block NewBlock();
  void StoreBlockHeader(Block& block, uint16_t next, uint16_t prev);
  void FreeBlobs(const uint8_t* record);
  void ReleaseChangedBlobs(const uint8_t* old_record, const std::string& new_record);
  RecordLocation InsertInto(uint32_t block, uint32_t slot, const std::string& record);
  std::pair<uint32_t, uint32_t> KeyedPosition(const uint8_t* record) const;
  void WritePrimaryIndex();
  SecondaryIndexBytes BuildSecondaryIndexBytes(const SecondaryIndexFile& index) const;
  void WriteSecondaryIndex(const SecondaryIndexFile& index, const SecondaryIndexBytes& bytes) const;
  void RebuildSecondaryIndexes();
  // Counts one change; `change` is null when it moved records.
  void Changed(InPlaceChange* change);
  uint32_t ChainIndexOf(uint16_t number) const;

  std::filesystem::path path_;
  ParadoxHeader header_;
  // Where each field starts in a record.
  std::vector<uint32_t> offsets_;
  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<BlobFile> blob_;
  // Blocks are read into memory and dropped again while the table is only read.
  mutable std::vector<Block> chain_;
  mutable uint32_t resident_ = 0;
  mutable uint64_t touches_ = 0;
  mutable size_t hand_ = 0;
  // WithAllRecords is running: no block may leave memory.
  mutable int holds_ = 0;
  uint32_t key_ = 0;
  std::vector<uint16_t> free_blocks_;
  bool header_dirty_ = false;
  bool index_dirty_ = false;
  bool writable_ = false;
  bool in_memory_ = false;
  uint32_t record_count_ = 0;
  std::string password_;
  std::vector<std::filesystem::path> secondary_indexes_;
  std::vector<SecondaryIndexFile> secondary_;
  bool secondary_dirty_ = false;
  // What was last written for each index, so unchanged indexes are not written again.
  std::vector<SecondaryIndexBytes> written_;
  uint64_t version_ = 0;
  // The in-place changes that lead from version `changes_start_` to `version_`; a change that
  // moves records clears it.
  std::vector<InPlaceChange> changes_;
  uint64_t changes_start_ = 0;
  bool sync_on_flush_ = true;
};

// Reads every record of a table in chain order, one block at a time (memory does not grow
// with the table); `visit` gets the table (for GetValue) and the record bytes and returns
// false to stop.
void ReadParadoxRecords(
    const std::filesystem::path& path, const std::vector<std::string>& passwords,
    const std::function<bool(const ParadoxHeader& header,
                             const std::function<Value(const uint8_t*, int)>& value,
                             const uint8_t* record)>& visit);

// The header of a table file, checked, without reading its data blocks.
ParadoxHeader ReadParadoxHeader(const std::filesystem::path& path);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace lhx::tables
