// One field value as the engine hands it out and takes it in: null, text (Windows-1250
// bytes), integer, floating number, Boolean, date, time of day, timestamp or raw bytes.
// Dates count days with 1 January of the year 1 as day 1; times count milliseconds since
// midnight; timestamps count milliseconds since the start of day 0 of that calendar.
#pragma once

#include <cstdint>
#include <string>

namespace lhx::tables {

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Day number of a proleptic Gregorian date, 1 January 1 being day 1.
int32_t DayNumberFromCivil(int year, int month, int day);
CivilDate CivilFromDayNumber(int64_t day_number);

class Value {
 public:
  enum class Kind { kNull, kText, kInteger, kFloat, kBoolean, kDate, kTime, kTimestamp, kBytes };

  Value() = default;
  static Value Null() { return Value(); }
  static Value Text(std::string text);
  static Value Integer(int64_t value);
  static Value Float(double value);
  static Value Boolean(bool value);
  static Value Date(int32_t day_number);
  static Value Date(int year, int month, int day) {
    return Date(DayNumberFromCivil(year, month, day));
  }
  static Value Time(int32_t milliseconds);
  static Value Timestamp(double milliseconds);
  static Value Bytes(std::string bytes);

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::kNull; }

  // Text form: numbers with a decimal point and up to 15 significant digits, dates
  // YYYY-MM-DD, times HH:MM:SS, timestamps "YYYY-MM-DD HH:MM:SS", Booleans "True"/"False",
  // null as an empty text.
  std::string AsString() const;
  // Numbers from any kind: text is parsed ("12", "1.5", "1,5"; anything else is 0), a Boolean
  // is 0 or 1, a date its day number. Floating values are truncated by AsInteger.
  int64_t AsInteger() const;
  double AsFloat() const;
  bool AsBoolean() const;
  // Raw content of text and byte values.
  const std::string& text() const { return text_; }
  int64_t integer() const { return integer_; }
  double number() const { return number_; }

  bool operator==(const Value& other) const;

 private:
  Value(Kind kind, int64_t integer, double number, std::string text);

  Kind kind_ = Kind::kNull;
  int64_t integer_ = 0;
  double number_ = 0;
  std::string text_;
};

}  // namespace lhx::tables
