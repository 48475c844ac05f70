// Reading record values into plan elements: a column bound to the property of the same
// meaning, read by position and stored through the property's own accessor, so a record is
// read without any look-up by name. The property's kind decides the conversion: an integer
// property takes the column's integer, a float property its number rounded to 6 decimals, a
// text property its text. Damaged values never make the reading misbehave: numbers that are
// not finite read as 0 and integers are kept within 32 bits.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/class_info.h"
#include "plan_sources/paradox/column.h"
#include "tables/value.h"

namespace lhx {
class TElement;
class TObecnyLesniPrvek;
}  // namespace lhx

namespace lhx::plan_sources {

// The column's value as a 32-bit integer: truncated, limited to the 32-bit range; 0 for a
// value that is not a finite number.
int32_t IntegerOf(const tables::Value& value);
// The column's value as a finite number (0 otherwise).
double NumberOf(const tables::Value& value);

// Stores a value into a property by the property's kind (see the file comment). A missing
// property or one without a writer is left alone.
void StoreValue(TElement& element, const PropertyDef* property, const tables::Value& value);
void StoreText(TElement& element, const PropertyDef* property, const std::string& text);
void StoreInteger(TElement& element, const PropertyDef* property, int64_t value);

// A property of an element class found once by name; null when the class has none.
class PropertyRef {
 public:
  explicit PropertyRef(const char* name) : name_(name) {}
  const PropertyDef* For(const TElement& element);
  const char* name() const { return name_; }

 private:
  const char* name_;
  const ClassInfo* class_ = nullptr;
  const PropertyDef* property_ = nullptr;
};

// Columns of one table bound to properties; `Read` stores every bound column of the
// table's current record. A column the table lacks reads as empty, except that a column
// named with a leading "?" is read only when the table has it. With `colours`, the colour
// column of a bound column (its name followed by "_br") becomes the property's colour mark.
class RecordBinding {
 public:
  RecordBinding(tables::Table& table,
                std::initializer_list<std::pair<const char*, const char*>> column_to_property);
  void Read(TElement& element, bool colours = false);
  // Stores empty values (0, empty text) into every bound property.
  void ReadEmpty(TElement& element);

 private:
  struct Bound {
    Column column;
    Column colour;
    PropertyRef property;
    bool optional;
  };
  std::vector<Bound> bound_;
};

// The record identity of an element: RId := ID (when the table has it), Vazba := VAZBA and
// Puvodni_oznaceni := the text of the designation column.
class RecordIdentity {
 public:
  RecordIdentity(tables::Table& table, const char* designation)
      : id_(table, "ID"), vazba_(table, "VAZBA"), designation_(table, designation) {}
  void Read(TObecnyLesniPrvek& element);
  Column& id() { return id_; }
  Column& vazba() { return vazba_; }
  Column& designation() { return designation_; }
  // "vazba=" + VAZBA + "  id=" + ID, the tail of the duplicate messages.
  std::string LinkText();

 private:
  Column id_;
  Column vazba_;
  Column designation_;
};

}  // namespace lhx::plan_sources
