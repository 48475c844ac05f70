// Calendar numbers and the text forms of values.
#include "tables/value.h"

#include <gtest/gtest.h>

namespace lhx::tables {
namespace {

// Day 1 is 1 January of year 1. Each listed number turned into a date and back must give itself.
TEST(Value, DayNumbersFollowTheParadoxCalendar) {
  EXPECT_EQ(DayNumberFromCivil(1, 1, 1), 1);
  EXPECT_EQ(DayNumberFromCivil(100, 1, 1), 36160);  // the lowest date Paradox accepts
  EXPECT_EQ(DayNumberFromCivil(1996, 5, 4), 728783);
  for (int n : {1, 59, 60, 36160, 728783, 730120, 800000}) {
    CivilDate d = CivilFromDayNumber(n);
    EXPECT_EQ(DayNumberFromCivil(d.year, d.month, d.day), n);
  }
}

TEST(Value, TextForms) {
  EXPECT_EQ(Value::Date(2003, 2, 28).AsString(), "2003-02-28");
  // 3723000 ms is 3600 + 120 + 3 seconds, printed as 01:02:03.
  EXPECT_EQ(Value::Time(3723000).AsString(), "01:02:03");
  // The value is in milliseconds: the day number times 86400 seconds, plus 59 seconds, times 1000.
  EXPECT_EQ(Value::Timestamp((DayNumberFromCivil(2000, 1, 2) * 86400.0 + 59) * 1000).AsString(),
            "2000-01-02 00:00:59");
  EXPECT_EQ(Value::Float(2.5).AsString(), "2.5");
  EXPECT_EQ(Value::Float(-3).AsString(), "-3");
  EXPECT_EQ(Value::Boolean(true).AsString(), "True");
  // A comma as the decimal separator parses as a decimal point.
  EXPECT_EQ(Value::Text("1,5").AsFloat(), 1.5);
  EXPECT_EQ(Value::Null().AsString(), "");
}

}  // namespace
}  // namespace lhx::tables
