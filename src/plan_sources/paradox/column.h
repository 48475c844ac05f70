// A column of a plan table read and written by position: the position is found by name the
// first time and again only after the table has been reopened (an upgrade may have moved
// it), so a reader that visits every record never searches the field list. A column the
// table does not have reads as null (empty text, 0); writing it is an error.
#pragma once

#include <cstdint>
#include <string>

#include "tables/table.h"
#include "tables/value.h"

namespace lhx::plan_sources {

class Column {
 public:
  Column(tables::Table& table, std::string name) : table_(&table), name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Whether the open table has the column.
  bool Present() { return Position() >= 0; }

  tables::Value Get();
  std::string Text() { return Get().AsString(); }
  int64_t Integer() { return Get().AsInteger(); }
  double Number() { return Get().AsFloat(); }
  bool IsNull() { return Get().IsNull(); }

  // Only while the table is being edited or inserted; throws TableError when the table has
  // no such column.
  void Set(const tables::Value& value);

 private:
  int Position();

  tables::Table* table_;
  std::string name_;
  int position_ = -1;
  uint64_t serial_ = 0;
};

}  // namespace lhx::plan_sources
