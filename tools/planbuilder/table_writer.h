// Writes one Paradox table from scratch through the table engine: the table is created with
// its schema, records are appended one at a time (fields set by name; a field the table does
// not have is skipped, so one writer serves several layouts of a table) and Finish writes
// the blocks, the header and the primary index.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tables/paradox_table.h"

namespace lhx::planbuilder {

class TableWriter {
 public:
  TableWriter(const std::filesystem::path& path, const tables::TableSchema& schema);
  ~TableWriter();
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  bool HasField(std::string_view name) const;
  // Starts a new record with every field null.
  void Begin();
  void Set(std::string_view field, const tables::Value& value);
  // Null for an empty text, kNoInt or NaN.
  void Text(std::string_view field, const std::string& text);
  void Int(std::string_view field, long long value);
  void Number(std::string_view field, double value);
  // Appends the record begun last.
  void End();
  void Finish();
  // Gives the table the secondary index `fields` ("VAZBA" or "Vazba;N_Druh_vykonu;ID"):
  // one field gives a single-field index named like the field, several a composite index
  // named after its fields joined by "_". Nothing is written when the first field is the
  // first field of the primary key, whose order the primary index already gives (Paradox
  // does not allow such a secondary index).
  void CreateDetailIndex(const std::string& fields);
  size_t records() const { return records_; }

 private:
  std::shared_ptr<tables::ParadoxTable> table_;
  std::unordered_map<std::string, int> fields_;  // upper-cased name -> index
  std::string record_;
  size_t records_ = 0;
  bool finished_ = false;
};

}  // namespace lhx::planbuilder
