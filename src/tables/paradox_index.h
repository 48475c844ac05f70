// The primary index (.PX) of a keyed table: a tree of blocks whose lowest level holds one
// entry per data block (the key of the block's first record, the block number and the
// number of records in it) and whose upper levels hold one entry per block below. The table
// keeps its records in key order, so the engine rebuilds the whole index from its list of
// data blocks after every change; other programs then find it up to date.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tables/byte_source.h"
#include "tables/paradox_header.h"

namespace lhx::tables {

struct IndexEntry {
  std::string key;  // encoded key fields, as in the record
  uint16_t block = 0;
  uint16_t count = 0;
};

struct PrimaryIndex {
  ParadoxHeader header;
  // Entries of the lowest level in key order (one per data block of the table).
  std::vector<IndexEntry> entries;
  uint32_t RecordCount() const;
};

// The .PX bytes for a table whose header is `table` and whose data blocks, in key order,
// are `entries`. A secondary index's tree (.Ynn, .YGn) has the same layout over the blocks
// of its .Xnn file and is built with `type` kSecondaryIndex or kSecondaryIndexComposite.
std::string BuildPrimaryIndex(const ParadoxHeader& table, const std::vector<IndexEntry>& entries,
                              ParadoxFileType type = ParadoxFileType::kPrimaryIndex);

// Reads a .PX file (or, with `type`, a .Ynn / .YGn tree): walks the tree from its root,
// checks every block number, level and count, and refuses loops. `key` is the password
// checksum of the table (0: none).
PrimaryIndex ReadPrimaryIndex(const ByteSource& source, uint32_t key,
                              ParadoxFileType type = ParadoxFileType::kPrimaryIndex);

std::filesystem::path PrimaryIndexPathFor(const std::filesystem::path& table_path);

}  // namespace lhx::tables
