// Secondary indexes of a Paradox table: reading, building and naming the .Xnn/.Ynn and
// .XGn/.YGn files, so that a change to a table leaves its secondary indexes current for the
// other Paradox programs that use them.
//
// Layout, as this engine reads and writes it:
//
// * An index is a pair of files beside the table. A single-field index is named after the
//   field's number in two hexadecimal digits (field 2 of PLAN.DB: PLAN.X02 and PLAN.Y02,
//   field 10: PLAN.X0A); an index over several fields, or one that carries a name of its
//   own, is a composite index numbered PLAN.XG0/PLAN.YG0, PLAN.XG1/PLAN.YG1, ...
// * The .X file is laid out like a keyed table (.DB): the same header block (record size,
//   file type, block size, counts, chain anchors, data header of version 4 and later, field
//   types, names and numbers, sort order name) and the same chained data blocks. Its file
//   type is 3 (single field, not maintained), 5 (single field, maintained), 6 (composite,
//   not maintained) or 8 (composite, maintained).
// * Each record of the .X file stands for one record of the table: the index fields, then
//   the table's primary key fields, then a short field "Hint" holding the number of the
//   table's data block that holds the record (a shortcut; the key finds the record
//   anyway). Every field but Hint is part of the .X file's key, so the header's key field
//   count is the number of fields less one, and the records are kept in key order: by the
//   index fields the way Paradox orders keys, ties broken by the primary key.
// * In a single-field index the index field is named "Sec Key"; a composite index keeps
//   the table's field names. After the field names come one 16-bit number per field (the
//   table field numbers of the index fields first; this engine writes the primary key
//   fields' numbers after them and 0 for Hint), then the sort order name and then the
//   index name, each ended by a zero byte. The byte at offset 0x15 holds the table field
//   number of a single-field index.
// * The .Y file is to the .X file what the .PX file is to the table: the same tree of
//   blocks (lowest level: first key of each .X data block, its block number, its record
//   count; upper levels: one entry per block below), with file type 4 (single) or 7
//   (composite) and the .X file's key fields as its fields.
// * A password-protected table's index blocks are encrypted with the table's key when the
//   files were written so (the header tells); the engine keeps whatever an existing index
//   had and encrypts the indexes it creates, as it does its .PX files.
//
// What is not known well enough to be written exactly is refused, never guessed: indexes
// of unkeyed tables, indexes over memo, binary or bytes fields, and indexes over text
// fields whose sensitivity to case the files do not tell (a composite index over text, or
// a single-field one not named like its field), which Paradox sorts in a way this engine
// does not reproduce.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tables/byte_source.h"
#include "tables/paradox_header.h"
#include "tables/paradox_index.h"

namespace lhx::tables {

struct SecondaryIndexDef {
  // The index name (label); a single-field case-sensitive index is named like its field.
  std::string name;
  // Table field positions (0-based) of the index fields, in index order.
  std::vector<int> fields;
  // .XGn/.YGn files instead of .Xnn/.Ynn.
  bool composite = false;
  // Paradox keeps a maintained index current on every change; a non-maintained one is
  // brought up to date when it is used. The engine rebuilds both after every change.
  bool maintained = true;
  bool case_sensitive = true;
};

// One index found beside a table.
struct SecondaryIndexFile {
  std::filesystem::path x_path;
  std::filesystem::path y_path;
  SecondaryIndexDef def;
  // The password checksum the index blocks are encrypted with (0: not encrypted).
  uint32_t encryption = 0;
  // Why the engine cannot rebuild this index exactly (empty when it can).
  std::string problem;
  // The .X header as found (empty `raw` for an index the engine has just created); its
  // bytes the engine does not interpret are kept when the index is rebuilt.
  ParadoxHeader x_header;
};

// The content of an index's files, checked; for tests and the fuzz target.
struct SecondaryIndexContent {
  ParadoxHeader x_header;
  PrimaryIndex y_index;
  // Table field numbers (1-based) stored for the .X fields.
  std::vector<uint16_t> field_numbers;
  std::string index_name;
  // The .X records in chain order (when kept).
  std::vector<std::string> records;
  bool composite = false;
  bool maintained = false;
};

// Reads and checks a .X file and its .Y tree: header, every data block (block numbers
// inside the file, no loops, counts that fit), the field list ending in Hint, and the tree
// against the data blocks. `passwords` are tried when the files are encrypted. Throws
// TableError naming the file and what is wrong. The .X records are kept only when asked for.
SecondaryIndexContent ReadSecondaryIndex(const ByteSource& x, const ByteSource& y,
                                         const std::vector<std::string>& passwords,
                                         bool keep_records = true);

// Looks at the index files `x_path`/`y_path` of the table whose header is `table` and
// tells what the index is and whether the engine can rebuild it exactly. A damaged or
// unreadable index is reported in `problem`, not thrown, so the table stays readable.
SecondaryIndexFile InspectSecondaryIndex(const std::filesystem::path& x_path,
                                         const std::filesystem::path& y_path,
                                         const ParadoxHeader& table,
                                         const std::vector<std::string>& passwords);

// Why an index `def` on a table with header `table` cannot be written exactly, or empty.
std::string SecondaryIndexProblem(const ParadoxHeader& table, const SecondaryIndexDef& def);

// A table record and the number of the data block that holds it.
struct BlockRecord {
  const uint8_t* data = nullptr;
  uint16_t block = 0;
};

struct SecondaryIndexBytes {
  std::string x;
  std::string y;
};

// The files of index `def` over `records` of the table with header `table`; `encryption`
// is the password checksum to encrypt the blocks with (0: none) and `x_name` the .X file's
// name, stored in its header. With `previous` (the header of the .X file being replaced,
// when its fields are the ones the index needs) the new header keeps its bytes: field
// names, numbers, index name and whatever else the other program stored there.
SecondaryIndexBytes BuildSecondaryIndex(const ParadoxHeader& table, const SecondaryIndexDef& def,
                                        const std::vector<BlockRecord>& records,
                                        uint32_t encryption, const std::string& x_name,
                                        const ParadoxHeader* previous = nullptr);

// Orders two .X records of an index with `key_fields` key fields (all but Hint).
int CompareSecondaryRecords(const std::vector<FieldDef>& key_fields, const uint8_t* a,
                            const uint8_t* b);

// The .X and .Y paths of a single-field index on field `field` (0-based) or of the
// composite index number `slot`, with extensions in the case of the table's extension.
std::pair<std::filesystem::path, std::filesystem::path> SingleIndexPaths(
    const std::filesystem::path& table, int field);
std::pair<std::filesystem::path, std::filesystem::path> CompositeIndexPaths(
    const std::filesystem::path& table, int slot);

// The secondary index files beside a table: every .Xnn/.XGn with its .Ynn/.YGn (an .X
// without its .Y, or the reverse, is returned with the missing path empty).
std::vector<std::pair<std::filesystem::path, std::filesystem::path>> FindSecondaryIndexFiles(
    const std::filesystem::path& table);

}  // namespace lhx::tables
