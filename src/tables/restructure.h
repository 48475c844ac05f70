// Changing a table's structure or rewriting its records without risking it: the new table
// is written beside the old one under a temporary name, with its memo file and primary
// index, and only when it is complete does it take the old table's place (the old files are
// first moved aside and put back if the exchange fails). A failure at any point leaves the
// table as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tables/paradox_table.h"
#include "tables/value.h"

namespace lhx::tables {

struct Restructure {
  TableSchema schema;
  // For each field of the new schema the field of the old table it takes its values
  // from, or -1 for a new, empty field.
  std::vector<int> source_field;
  // Optional change of each record's new values before they are written (UPDATE).
  std::function<void(const std::vector<Value>& old_values, std::vector<Value>& new_values)>
      transform;
};

void RestructureTable(const std::filesystem::path& table, const std::vector<std::string>& passwords,
                      const Restructure& change);

// Writes a copy of a table to `target` (same fields, records, code page, password, key and
// block size, and the memo file and primary index that go with them).
void CopyTable(const std::filesystem::path& source, const std::filesystem::path& target,
               const std::vector<std::string>& passwords);

}  // namespace lhx::tables
