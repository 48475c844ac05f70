// Writing one model element into the record being edited in a plan table: columns filled
// from published properties (read in their own kind, so numbers never pass through the
// platform's decimal separator) or from values the writer computes. Each write is counted,
// so an error message can name the last write reached.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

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
// Whether two texts name the same key: as numbers when both are numbers ("05" and "5"),
// otherwise trimmed of blanks.
bool SameKeyText(const std::string& a, const std::string& b);

class RecordWriter {
 public:
  // Told of a text that its column cannot hold (the message names the element, the column
  // and the value); that column is then left as it was, never given a cut text.
  using Report = std::function<void(const std::string& message)>;

  RecordWriter(tables::Table& table, TElement& element, Report report)
      : table_(table), element_(element), report_(std::move(report)) {}

  // Column := the property of the same name.
  void Put(std::string_view column) { Put(column, column); }
  // Column := the property.
  void Put(std::string_view column, std::string_view property);
  // Column := a value.
  void PutValue(std::string_view column, const tables::Value& value);
  // Column := a designation the model pads with blanks (" 2 / 1 "), stored as it is, trimmed
  // or without any blanks ("2/1", as the exchange file has it), the first that fits.
  void PutCode(std::string_view column, std::string_view property);
  // The same, only when the table has the column.
  void PutIfPresent(std::string_view column, std::string_view property);
  bool Has(std::string_view column) const { return table_.HasField(column); }
  // The number of the last write reached, counted from 1.
  int writes() const { return writes_; }
  TElement& element() { return element_; }

 private:
  tables::Table& table_;
  TElement& element_;
  Report report_;
  int writes_ = 0;
};

}  // namespace lhx::plan_sources
