// Writing one model element into the record being edited in a plan table: columns filled
// from published properties (read in their own kind, so numbers never pass through the
// platform's decimal separator) or from values the writer computes. Each write is counted,
// so an error message can name the last write reached.
#pragma once

#include <string>
#include <string_view>

#include "tables/table.h"
#include "tables/value.h"

namespace lhx {
class TElement;
}

namespace lhx::plan_sources {

// The value of a published property as the table engine takes it: integers, floating
// numbers and texts in their own kind; null when the element has no such property.
tables::Value PropertyValue(TElement& element, std::string_view property);
// The digits of a text, in order ("1a2" gives "12").
std::string DigitsOf(std::string_view text);

class RecordWriter {
 public:
  RecordWriter(tables::Table& table, TElement& element) : table_(table), element_(element) {}

  // Column := the property of the same name.
  void Put(std::string_view column) { Put(column, column); }
  // Column := the property.
  void Put(std::string_view column, std::string_view property);
  // Column := a value.
  void PutValue(std::string_view column, const tables::Value& value);
  // The same, only when the table has the column.
  void PutIfPresent(std::string_view column, std::string_view property);
  bool Has(std::string_view column) const { return table_.HasField(column); }
  // The number of the last write reached, counted from 1.
  int writes() const { return writes_; }
  TElement& element() { return element_; }

 private:
  tables::Table& table_;
  TElement& element_;
  int writes_ = 0;
};

}  // namespace lhx::plan_sources
