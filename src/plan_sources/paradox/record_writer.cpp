/*
 * Turns published properties of one element into table values and writes them into the current
 * record. Put and PutCode read a property with PropertyValue and pass it to PutValue. PutValue is
 * the one place that counts writes and checks text width, so a text column gets either a text that
 * fits or nothing and a report.
 */
#include "plan_sources/paradox/record_writer.h"

#include <fmt/format.h>

#include <cctype>

#include "framework/class_info.h"
#include "framework/element.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "platform/text_encoding.h"

namespace lhx::plan_sources {

using tables::Value;

// The property is looked up on the element's class. An unknown name, a kind other than integer,
// enumeration, float or string, or a missing getter each give null.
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
    // The cast to unsigned char keeps non-ASCII bytes out of the range where std::isdigit is
    // undefined.
    if (std::isdigit(static_cast<unsigned char>(c))) digits.push_back(c);
  }
  return digits;
}

void RecordWriter::Put(std::string_view column, std::string_view property) {
  PutValue(column, PropertyValue(element_, property));
}

bool SameKeyText(const std::string& a, const std::string& b) {
  const std::string ta = TrimBlanks(a);
  const std::string tb = TrimBlanks(b);
  double na = 0;
  double nb = 0;
  // The numeric comparison is used only when both trimmed texts convert. "05" and " 5" both give 5
  // and match, while "5a" and "5" fall back to comparing text and differ.
  if (TryTextToFloat(ta, na) && TryTextToFloat(tb, nb)) return na == nb;
  return ta == tb;
}

void RecordWriter::PutValue(std::string_view column, const Value& value) {
  // The count is raised before any check, so a write that is reported or refused still counts.
  ++writes_;
  const int field = table_.FieldIndex(column);
  // Unknown columns, non-alpha columns and null values go to the table unchanged; only texts bound
  // for an alpha column are measured.
  if (field < 0 || table_.Fields()[field].type != tables::FieldType::kAlpha ||
      value.kind() == Value::Kind::kNull) {
    table_.Set(column, value);
    return;
  }
  const size_t width = table_.Fields()[field].size;
  std::string text = value.AsString();
  // A code the model pads with blanks ("  1") is stored without them when the padded form
  // does not fit the column.
  if (text.size() > width) text = TrimBlanks(text);
  if (text.size() > width) {
    const std::string who = element_.HasProperty("CeleOznaceni")
                                ? element_.GetPropertyText("CeleOznaceni")
                                : element_.GetName();
    report_(fmt::format(fmt::runtime(platform::W("{}: hodnota \"{}\" se nevejde do sloupce {} "
                                                 "tabulky {} (nejvýše {} znaků).")),
                        who, value.AsString(), column, table_.name(), width));
    return;
  }
  table_.Set(field, Value::Text(text));
}

void RecordWriter::PutCode(std::string_view column, std::string_view property) {
  const Value value = PropertyValue(element_, property);
  const int field = table_.FieldIndex(column);
  // Example for " 2 / 1 ": in a column of width 3 the trimmed "2 / 1" is still 5 long, so "2/1" is
  // written. In a column of width 5 the value goes on unchanged and PutValue trims it.
  if (field >= 0 && value.kind() == Value::Kind::kText &&
      TrimBlanks(value.text()).size() > table_.Fields()[field].size) {
    PutValue(column, Value::Text(RemoveBlanks(value.text())));
    return;
  }
  PutValue(column, value);
}

void RecordWriter::PutIfPresent(std::string_view column, std::string_view property) {
  if (Has(column)) Put(column, property);
}

}  // namespace lhx::plan_sources
