/*
 * Turns table values into element properties. Clamp32 and NumberOf keep damaged numbers harmless,
 * and StoreValue routes a value to the setter the property has. PropertyRef caches the look-up of
 * a property per element class. RecordBinding pairs each column, and its "_br" colour column, with
 * a property once, so Read on each current record only fetches by position. RecordIdentity reads
 * ID, VAZBA and the designation column of a row.
 */
#include "plan_sources/paradox/plan_reader_fields.h"

#include <cmath>
#include <limits>

#include "framework/element.h"
#include "framework/number_text.h"
#include "plan_model/plan_element.h"
#include "platform/number_settings.h"

namespace lhx::plan_sources {

namespace {

int32_t Clamp32(double value) {
  // NaN and infinities give 0.
  if (!std::isfinite(value)) return 0;
  // Out-of-range values saturate: 3e9 gives 2147483647, -3e9 gives -2147483648.
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  // The cast truncates toward zero: 2.9 gives 2, -2.9 gives -2.
  return static_cast<int32_t>(value);
}

// The text of a record's value for a text property. A date reads in the short form the
// operator types and the plan writer takes back ("30.6.2004").
std::string TextOf(const tables::Value& value) {
  if (value.kind() != tables::Value::Kind::kDate) return value.AsString();
  // A date is held as a day number and is turned into a civil date before formatting.
  const tables::CivilDate date = tables::CivilFromDayNumber(value.integer());
  return platform::ShortDateText({date.year, date.month, date.day});
}

}  // namespace

int32_t IntegerOf(const tables::Value& value) {
  switch (value.kind()) {
    // These kinds go through the float conversion, so fractions are truncated and huge values
    // clamped rather than wrapped.
    case tables::Value::Kind::kFloat:
    case tables::Value::Kind::kTimestamp:
    case tables::Value::Kind::kText:
    case tables::Value::Kind::kBytes:
      return Clamp32(value.AsFloat());
    default:
      return Clamp32(static_cast<double>(value.AsInteger()));
  }
}

double NumberOf(const tables::Value& value) {
  const double number = value.AsFloat();
  return std::isfinite(number) ? number : 0.0;
}

void StoreValue(TElement& element, const PropertyDef* property, const tables::Value& value) {
  if (property == nullptr) return;
  // The integer setter is tried first, so a property with several setters takes the integer.
  if (property->set_ord) {
    property->set_ord(element, IntegerOf(value));
  } else if (property->set_float) {
    property->set_float(element, RoundTo6(NumberOf(value)));
  } else if (property->set_string) {
    property->set_string(element, TextOf(value));
  }
}

void StoreText(TElement& element, const PropertyDef* property, const std::string& text) {
  StoreValue(element, property, tables::Value::Text(text));
}

void StoreInteger(TElement& element, const PropertyDef* property, int64_t value) {
  StoreValue(element, property, tables::Value::Integer(value));
}

const PropertyDef* PropertyRef::For(const TElement& element) {
  const ClassInfo& cls = element.GetClass();
  // The cache holds one class only: elements of alternating classes trigger a fresh Find each
  // time.
  if (class_ != &cls) {
    class_ = &cls;
    property_ = cls.Find(name_);
  }
  return property_;
}

RecordBinding::RecordBinding(
    tables::Table& table,
    std::initializer_list<std::pair<const char*, const char*>> column_to_property) {
  bound_.reserve(column_to_property.size());
  for (const auto& [column, property] : column_to_property) {
    // "?LHO" binds column "LHO" and colour column "LHO_br"; the "?" only marks the binding
    // optional.
    const bool optional = column[0] == '?';
    const std::string name = optional ? column + 1 : column;
    bound_.push_back(
        {Column(table, name), Column(table, name + "_br"), PropertyRef(property), optional});
  }
}

void RecordBinding::Read(TElement& element, bool colours) {
  for (Bound& b : bound_) {
    if (b.optional && !b.column.Present()) continue;
    StoreValue(element, b.property.For(element), b.column.Get());
    if (!colours || !b.colour.Present()) continue;
    if (auto* plan_element = dynamic_cast<TObecnyLesniPrvek*>(&element))
      plan_element->NastavBarvuVlastnosti(b.property.name(),
                                          static_cast<uint32_t>(IntegerOf(b.colour.Get())));
  }
}

void RecordBinding::ReadEmpty(TElement& element) {
  for (Bound& b : bound_) StoreValue(element, b.property.For(element), tables::Value::Null());
}

void RecordIdentity::Read(TObecnyLesniPrvek& element) {
  if (id_.Present()) element.SetRId(IntegerOf(id_.Get()));
  // Unlike ID, VAZBA and the designation are stored whether or not the table has those columns.
  element.SetVazba(IntegerOf(vazba_.Get()));
  element.SetPuvodniOznaceni(designation_.Text());
}

std::string RecordIdentity::LinkText() {
  return "vazba=" + std::to_string(IntegerOf(vazba_.Get())) +
         "  id=" + std::to_string(IntegerOf(id_.Get()));
}

}  // namespace lhx::plan_sources
