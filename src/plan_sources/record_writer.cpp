/*
 * Turns published properties of a model element into table values and writes them into the current
 * record of a table, counting each write. Texts bound for alpha columns that are too wide for them
 * are stored trimmed.
 */
#include "plan_sources/record_writer.h"

#include <cctype>

#include "framework/class_info.h"
#include "framework/element.h"
#include "framework/text_utils.h"

namespace lhx::plan_sources {

using tables::Value;

// Looks up the property in the element's class description and reads it through the getter for its
// kind. A missing property, a missing getter or any other kind gives null, so the column is
// written as null instead of failing.
Value PropertyValue(TElement& element, std::string_view property) {
  const PropertyDef* p = element.GetClass().Find(property);
  if (p == nullptr) return Value::Null();
  switch (p->kind) {
    case PropKind::tkInteger:
    case PropKind::tkEnumeration:
      return p->get_ord ? Value::Integer(p->get_ord(element)) : Value::Null();
    case PropKind::tkFloat:
      return p->get_float ? Value::Float(p->get_float(element)) : Value::Null();
    case PropKind::tkString:
    case PropKind::tkLString:
      return p->get_string ? Value::Text(p->get_string(element)) : Value::Null();
    default:
      return Value::Null();
  }
}

std::string DigitsOf(std::string_view text) {
  std::string digits;
  for (char c : text) {
    // The cast to unsigned char keeps std::isdigit defined for bytes above 127, such as those of
    // UTF-8 text.
    if (std::isdigit(static_cast<unsigned char>(c))) digits.push_back(c);
  }
  return digits;
}

void RecordWriter::Put(std::string_view column, std::string_view property) {
  PutValue(column, PropertyValue(element_, property));
}

void RecordWriter::PutValue(std::string_view column, const Value& value) {
  // Counted before the write, so when Set throws, writes() names the write that failed.
  ++writes_;
  // A code the model pads with blanks ("  1") is stored without them when the padded form
  // does not fit the column.
  const int field = table_.FieldIndex(column);
  // Applies only to an existing alpha column and a text value longer than the column. For example,
  // "  1" bound for a 2-character column is stored as "1". A column name the table lacks falls
  // through to the named Set below.
  if (field >= 0 && value.kind() == Value::Kind::kText &&
      table_.Fields()[field].type == tables::FieldType::kAlpha &&
      value.text().size() > table_.Fields()[field].size) {
    table_.Set(field, Value::Text(TrimBlanks(value.text())));
    return;
  }
  table_.Set(column, value);
}

void RecordWriter::PutIfPresent(std::string_view column, std::string_view property) {
  // An absent column is skipped without counting a write.
  if (Has(column)) Put(column, property);
}

}  // namespace lhx::plan_sources
