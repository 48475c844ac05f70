/*
 * Converts between calendar dates and day numbers, and builds and converts Value objects. Each
 * factory fills only the slot its kind uses (integer_, number_ or text_) and leaves the others at
 * zero or empty. Every conversion switches on the kind and reads that slot: text goes through
 * ParseNumber, and dates and times are formatted through the calendar helpers. Equality compares
 * the kind and all three slots, so values of different kinds are never equal.
 */
#include "tables/value.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace lhx::tables {

int32_t DayNumberFromCivil(int year, int month, int day) {
  // Days from 0000-03-01 (the algorithm of H. Hinnant), shifted so that 0001-01-01 is day 1.
  int y = year - (month <= 2 ? 1 : 0);
  // C++ division truncates toward zero, so negative years subtract 399 first; this makes era the
  // floor of y / 400, the 400-year cycle that holds y.
  int era = (y >= 0 ? y : y - 399) / 400;
  int yoe = y - era * 400;
  // Months are counted from March (March 0, February 11) so a leap day falls at the end of the
  // shifted year; (153 * mp + 2) / 5 gives the days before month mp.
  int mp = month > 2 ? month - 3 : month + 9;
  int doy = (153 * mp + 2) / 5 + day - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  int64_t days_from_0000_03_01 = static_cast<int64_t>(era) * 146097 + doe;
  // Subtracting 305 makes 0001-01-01 day 1: it gives y = 0, mp = 10 and doy = (1532 / 5) + 1 - 1 =
  // 306, so doe = 306 and 306 - 305 = 1.
  return static_cast<int32_t>(days_from_0000_03_01 - 305);
}

CivilDate CivilFromDayNumber(int64_t day_number) {
  // This inverts DayNumberFromCivil. Day 1 gives z = 306, era 0, yoe 0, doy 306, mp = 1532 / 153 =
  // 10, d = 1 and m = 1. The year is then 0 + 1, which is 0001-01-01.
  int64_t z = day_number + 305;
  // The era is floored for negative z, as in DayNumberFromCivil.
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // yoe is the year within the era (0 to 399). The three divisions remove the leap days of the 4-,
  // 100- and 400-year cycles before dividing by 365.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

Value::Value(Kind kind, int64_t integer, double number, std::string text)
    : kind_(kind), integer_(integer), number_(number), text_(std::move(text)) {}

Value Value::Text(std::string text) {
  return Value(Kind::kText, 0, 0, std::move(text));
}
Value Value::Integer(int64_t value) {
  return Value(Kind::kInteger, value, 0, {});
}
Value Value::Float(double value) {
  return Value(Kind::kFloat, 0, value, {});
}
Value Value::Boolean(bool value) {
  return Value(Kind::kBoolean, value ? 1 : 0, 0, {});
}
Value Value::Date(int32_t day_number) {
  return Value(Kind::kDate, day_number, 0, {});
}
Value Value::Time(int32_t milliseconds) {
  return Value(Kind::kTime, milliseconds, 0, {});
}
Value Value::Timestamp(double milliseconds) {
  return Value(Kind::kTimestamp, 0, milliseconds, {});
}
Value Value::Bytes(std::string bytes) {
  return Value(Kind::kBytes, 0, 0, std::move(bytes));
}

namespace {

std::string FormatDate(int64_t day_number) {
  CivilDate d = CivilFromDayNumber(day_number);
  return fmt::format("{:04}-{:02}-{:02}", d.year, d.month, d.day);
}

// Hours do not wrap at 24. For example, 3723000 ms gives 3723 s, which prints as "01:02:03".
std::string FormatTime(int64_t milliseconds) {
  int64_t seconds = milliseconds / 1000;
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// Spaces are dropped and a comma becomes a point, so "1 234,5" parses as 1234.5. Empty text, or
// text with anything left after the number (such as "12a"), gives 0.
double ParseNumber(const std::string& text) {
  std::string t;
  for (char c : text) {
    if (c == ' ') continue;
    t.push_back(c == ',' ? '.' : c);
  }
  if (t.empty()) return 0;
  char* end = nullptr;
  double value = std::strtod(t.c_str(), &end);
  return (end != nullptr && *end == '\0') ? value : 0;
}

}  // namespace

std::string Value::AsString() const {
  switch (kind_) {
    case Kind::kNull:
      return {};
    case Kind::kText:
    case Kind::kBytes:
      return text_;
    case Kind::kInteger:
      return std::to_string(integer_);
    case Kind::kFloat: {
      // Whole numbers below 1e15 print with no exponent and no decimals, so 3.0 prints as "3".
      // Anything else uses up to 15 significant digits: 2.5 prints as "2.5" and 1e20 as "1e+20".
      if (std::isfinite(number_) && number_ == std::trunc(number_) && std::fabs(number_) < 1e15) {
        return fmt::format("{:.0f}", number_);
      }
      return fmt::format("{:.15g}", number_);
    }
    case Kind::kBoolean:
      return integer_ != 0 ? "True" : "False";
    case Kind::kDate:
      return FormatDate(integer_);
    case Kind::kTime:
      return FormatTime(integer_);
    case Kind::kTimestamp: {
      // The fraction of a millisecond is dropped. For example, 2 × 86400000 + 3600000 ms splits
      // into day 2 and 3600000 ms, which prints as "0001-01-02 01:00:00".
      auto ms = static_cast<int64_t>(number_);
      int64_t days = ms / 86400000;
      return FormatDate(days) + " " + FormatTime(ms % 86400000);
    }
  }
  // Reached only for a kind value outside the enumeration.
  return {};
}

int64_t Value::AsInteger() const {
  switch (kind_) {
    case Kind::kNull:
      return 0;
    case Kind::kText:
    case Kind::kBytes:
      // The parsed number is truncated, so "1,9" gives 1.
      return static_cast<int64_t>(ParseNumber(text_));
    case Kind::kFloat:
    case Kind::kTimestamp:
      return static_cast<int64_t>(number_);
    default:
      return integer_;
  }
}

double Value::AsFloat() const {
  switch (kind_) {
    case Kind::kNull:
      return 0;
    case Kind::kText:
    case Kind::kBytes:
      return ParseNumber(text_);
    case Kind::kFloat:
    case Kind::kTimestamp:
      return number_;
    default:
      return static_cast<double>(integer_);
  }
}

bool Value::AsBoolean() const {
  switch (kind_) {
    case Kind::kNull:
      return false;
    case Kind::kText:
      // Text is true only when it starts with T or t, so "1" is false. Bytes fall to the default
      // case and read integer_, which Bytes sets to 0.
      return !text_.empty() && (text_[0] == 'T' || text_[0] == 't');
    case Kind::kFloat:
      return number_ != 0;
    default:
      return integer_ != 0;
  }
}

bool Value::operator==(const Value& other) const {
  // Two NaN numbers count as equal, so a NaN float equals itself.
  return kind_ == other.kind_ && integer_ == other.integer_ && text_ == other.text_ &&
         (number_ == other.number_ || (std::isnan(number_) && std::isnan(other.number_)));
}

}  // namespace lhx::tables
