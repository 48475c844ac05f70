// The ".IND" index of a Vorta attribute table: a flat file of 32-bit little-endian integers
// in which the integer at byte 4 × n is the physical record number (counted from 1) of the
// record whose CISLO is n, FF FF FF FF where no record has that number.
//
// Positioning on number n opens the index (or builds it when missing), reads entry n, and
// checks the record's CISLO; an entry that is absent, out of range or names another record
// rebuilds the index, at most once per index object. Mended faults of the original: numbers
// that are negative or so large that the file would be padded to a giant size are kept in
// memory instead of in the file; a map directory where the file cannot be written keeps the
// whole index in memory; deleted records are not indexed; CISLO values are compared as
// numbers, blanks around them not counting; a record that cannot be read stops the building
// with one message, and the records read before it stay found (in memory).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace lhx::tables {
class DbaseTable;
}

namespace lhx::vector_import {

class AttributeIndex {
 public:
  // `index_path`: the ".IND" file (a program path).
  explicit AttributeIndex(std::string index_path);
  ~AttributeIndex();
  AttributeIndex(const AttributeIndex&) = delete;
  AttributeIndex& operator=(const AttributeIndex&) = delete;

  // The 0-based physical record of the record whose CISLO is `number`, or -1.
  int Locate(tables::DbaseTable& table, int64_t number);

  bool Rebuilt() const { return rebuilt_; }
  bool InMemory() const { return state_ == State::kMemory; }
  const std::string& path() const { return path_; }

  // The largest number written to the file for a table of `records` records; larger ones
  // are kept in memory.
  static int64_t FileLimit(int records);

 private:
  enum class State { kClosed, kFile, kMemory, kUnavailable };
  bool EnsureOpen(tables::DbaseTable& table);
  void Build(tables::DbaseTable& table);
  // The stored physical number (1-based), or -1.
  int64_t Entry(int64_t number);

  std::string path_;
  State state_ = State::kClosed;
  std::FILE* file_ = nullptr;
  int64_t file_size_ = 0;
  std::unordered_map<int64_t, int32_t> memory_;
  bool rebuilt_ = false;
};

// The CISLO of the table's current record as a number; a non-number counts as 0.
int64_t RecordNumberOf(tables::DbaseTable& table);

}  // namespace lhx::vector_import
