/*
 * Tests text-number conversions against the platform's decimal separator. SeparatorScope sets that
 * separator for one scope and puts the old one back on destruction, so no case leaks its separator
 * into the next. FloatToText writes up to 15 significant digits and switches to E notation at
 * large and small exponents. TryTextToFloat, IsFloatText and TextToFloat read either separator,
 * while ParseFixedFloat accepts only a point. The remaining tests cover the fixed 23-character
 * scientific form, decimal and '$' hexadecimal integers, the rounding helpers, PowerOf and
 * right-aligned FormatFixed.
 */
#include "framework/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

#include "platform/number_settings.h"

namespace lhx {
namespace {

// Sets the decimal separator for one test and restores the previous one.
class SeparatorScope {
 public:
  // The previous separator is read before the new one is set, so the destructor restores exactly
  // the one in force before this scope.
  explicit SeparatorScope(char separator) : previous_(platform::DecimalSeparator()) {
    platform::SetDecimalSeparator(separator);
  }
  ~SeparatorScope() { platform::SetDecimalSeparator(previous_); }

 private:
  char previous_;
};

// Turns every '.' in an expected text into the given separator so one table serves both
// separators. For example, "-12.5" becomes "-12,5" under ','.
std::string WithSeparator(std::string text, char separator) {
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

// E notation starts at 1E15 upward and below 1E-5 downward. So 999999999999999.4 still prints in
// full, 0.00001 keeps its zeros, and 0.000001 becomes 1E-6. Exponents carry no '+' and no padding,
// and -0.0 prints as 0.
TEST(FloatToText, GeneralFormatUnderBothSeparators) {
  struct Case {
    double value;
    const char* text;  // with "." standing for the platform's separator
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {2.5, "2.5"},
      {-12.5, "-12.5"},
      {100, "100"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345, "123456789012345"},
      {999999999999999.4, "999999999999999"},
      {1e15, "1E15"},
      {1234567890123456789.0, "1.23456789012346E18"},
      {1e20, "1E20"},
      {0.00001, "0.00001"},
      {0.000012345, "0.000012345"},
      {0.000001, "1E-6"},
      {-1.5e-7, "-1.5E-7"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {5e-324, "4.94065645841247E-324"},
      {1000000000000005.0, "1.00000000000001E15"},  // exactly halfway: away from zero
      {123456789012345.5, "123456789012346"},
      {-123456789012344.5, "-123456789012345"},
  };
  for (char separator : {'.', ','}) {
    SeparatorScope scope(separator);
    for (const auto& c : cases) {
      EXPECT_EQ(FloatToText(c.value), WithSeparator(c.text, separator)) << c.text;
    }
  }
  // The special values do not depend on the separator, so they are checked once, outside the loop.
  EXPECT_EQ(FloatToText(std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FloatToText(HUGE_VAL), "INF");
  EXPECT_EQ(FloatToText(-HUGE_VAL), "-INF");
}

TEST(FloatToText, ReadsBackAsTheValueRoundedTo15Digits) {
  // The fixed seed 7 makes the 4000 values (2000 per separator) the same on every run, so a
  // failure can be repeated.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  // Below 1E12 a random value is practically never exactly halfway at the 16th digit, where
  // this program rounds away from zero and printf to even (the table above has such cases).
  std::uniform_int_distribution<int> exponent(-12, 11);
  for (char separator : {'.', ','}) {
    SeparatorScope scope(separator);
    for (int i = 0; i < 2000; ++i) {
      double value = mantissa(random) * std::pow(10.0, exponent(random));
      char rounded[40];
      // %.15g gives the reference rounding to 15 significant digits. strtod turns it into the
      // double that FloatToText's output must read back as.
      std::snprintf(rounded, sizeof rounded, "%.15g", value);
      double back = 0;
      ASSERT_TRUE(TryTextToFloat(FloatToText(value), back)) << FloatToText(value);
      EXPECT_EQ(back, std::strtod(rounded, nullptr)) << FloatToText(value);
    }
  }
}

// With either separator in force, both '.' and ',' parse as the decimal point, but text holding
// both, such as "1.234,5", fails. Blanks around the number are allowed and blanks inside are not.
// "1e-400" underflows to 0 and succeeds, while "1e400" fails.
TEST(TextToFloat, PlatformSeparatorFirstThenExchanged) {
  struct Case {
    const char* text;
    bool ok_with_comma;
    bool ok_with_point;
    double value;
  } cases[] = {
      {"3,75", true, true, 3.75}, {"3.75", true, true, 3.75},   {" -1,5E3 ", true, true, -1500},
      {"+2", true, true, 2},      {"5.", true, true, 5},        {",5", true, true, 0.5},
      {"1e-400", true, true, 0},  {"1.234,5", false, false, 0}, {"1,234.5", false, false, 0},
      {"abc", false, false, 0},   {"", false, false, 0},        {".", false, false, 0},
      {"1E", false, false, 0},    {"1 2", false, false, 0},     {"1e400", false, false, 0},
      {"0x10", false, false, 0},  {"NAN", false, false, 0},     {"--1", false, false, 0},
  };
  for (const auto& c : cases) {
    for (char separator : {',', '.'}) {
      SeparatorScope scope(separator);
      const bool ok = separator == ',' ? c.ok_with_comma : c.ok_with_point;
      double value = -99;
      // IsFloatText agrees with TryTextToFloat on every case, and TextToFloat gives 0 whenever the
      // parse fails.
      EXPECT_EQ(TryTextToFloat(c.text, value), ok) << c.text << " with " << separator;
      EXPECT_EQ(IsFloatText(c.text), ok) << c.text;
      EXPECT_EQ(TextToFloat(c.text), c.value) << c.text << " with " << separator;
    }
  }
}

// ParseFixedFloat allows leading blanks, a sign and an exponent. It rejects a comma, a trailing
// blank, a second point, a bare sign and an exponent without digits.
TEST(ParseFixedFloat, PointOnlyAndNothingAfter) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"2.5", true, 2.5},  {"  -1.5e+2", true, -150}, {"7", true, 7},     {"-.5", true, -0.5},
      {"1E3", true, 1000}, {"2,5", false, 0},         {"1.5 ", false, 0}, {"", false, 0},
      {"+", false, 0},     {"1.2.3", false, 0},       {"1e", false, 0},   {"e5", false, 0},
  };
  SeparatorScope scope(',');  // the fixed syntax ignores the platform's separator
  for (const auto& c : cases) {
    double value = 0;
    EXPECT_EQ(ParseFixedFloat(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// The form is a sign or blank, one digit, a point, 14 decimals, 'E', an exponent sign and four
// exponent digits, 23 characters in all. The point stays '.' even with ',' set below. The literal
// 9.9999999999999999 is already 10 as a double, hence exponent 0001.
TEST(FloatToScientificText, TwentyThreeCharacters) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1.5, " 1.50000000000000E+0000"},
      {-0.25, "-2.50000000000000E-0001"},
      {0, " 0.00000000000000E+0000"},
      {1e100, " 1.00000000000000E+0100"},
      {-1.7976931348623157e308, "-1.79769313486232E+0308"},
      {123456789.123456789, " 1.23456789123457E+0008"},
      {9.9999999999999999, " 1.00000000000000E+0001"},
      {5e-324, " 4.94065645841247E-0324"},
  };
  SeparatorScope scope(',');
  for (const auto& c : cases) EXPECT_EQ(FloatToScientificText(c.value), c.text);
  // Even NaN gives text of the fixed 23-character width.
  EXPECT_EQ(FloatToScientificText(std::nan("")).size(), 23u);
}

// TryTextToInt reads a 64-bit value with an optional sign and '$' for hexadecimal. Hex text is
// taken as the 64-bit pattern, so "$ffffffffffffffff" is -1 and 17 hex digits overflow. Leading
// blanks are skipped, but a blank after the sign or after the digits fails.
TEST(TextToInt, DecimalAndHexadecimal) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t value;
    int or_zero;
  } cases[] = {
      {"42", true, 42, 42},
      {"  -42", true, -42, -42},
      {"+7", true, 7, 7},
      {"$FF", true, 255, 255},
      {"-$10", true, -16, -16},
      {"$ffffffffffffffff", true, -1, -1},
      {"2147483647", true, 2147483647, 2147483647},
      {"2147483648", true, 2147483648, 0},
      {"-2147483648", true, -2147483648LL, -2147483647 - 1},
      {"9223372036854775807", true, INT64_MAX, 0},
      {"-9223372036854775808", true, INT64_MIN, 0},
      {"9223372036854775808", false, 0, 0},
      {"$10000000000000000", false, 0, 0},
      {"", false, 0, 0},
      {"-", false, 0, 0},
      {"$", false, 0, 0},
      {"12a", false, 0, 0},
      {"7 ", false, 0, 0},
      {"1.5", false, 0, 0},
      {"- 5", false, 0, 0},
  };
  for (const auto& c : cases) {
    std::int64_t value = 0;
    EXPECT_EQ(TryTextToInt(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    // TextToIntOrZero gives 0 on parse failure and for any value outside the 32-bit range, such as
    // 2147483648.
    EXPECT_EQ(TextToIntOrZero(c.text), c.or_zero) << c.text;
  }
}

TEST(Rounding, HalvesToEven) {
  struct Case {
    double value;
    double rounded;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.4999, 2}, {-3.5, -4}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  // RoundTo6 keeps six decimals, so 1.23456789 becomes 1.234568.
  EXPECT_DOUBLE_EQ(RoundTo6(1.23456789), 1.234568);
  EXPECT_DOUBLE_EQ(RoundTo6(-1.2345674), -1.234567);

  // SameAtDecimals rounds each value to the given number of decimals, capped at six, and compares
  // the results. So 1.004 and 1.0049 agree at 2 decimals, while 1.004 and 1.006 do not.
  EXPECT_TRUE(SameAtDecimals(2, 1.004, 1.0049));
  EXPECT_FALSE(SameAtDecimals(2, 1.004, 1.006));
  EXPECT_TRUE(SameAtDecimals(10, 1.0000001, 1.0000002));  // at most 6 decimals
  EXPECT_FALSE(SameAtDecimals(6, 1.000001, 1.000002));
  EXPECT_TRUE(SameAtDecimals(0, 2.5, 2.0));  // both round to 2
}

// The first argument is the exponent and the second the base. PowerOf(2, 3) is 3 squared, 9, and
// PowerOf(-1, 0.5) is 1 / 0.5, 2. A base of 0 gives 0 for a positive exponent, 1 for exponent 0
// and 1E30 for a negative one.
TEST(PowerOf, ReciprocalFormBelowOneWithItsLimits) {
  EXPECT_DOUBLE_EQ(PowerOf(2, 3), 9);
  EXPECT_DOUBLE_EQ(PowerOf(0.5, 0.25), 0.5);
  EXPECT_DOUBLE_EQ(PowerOf(3, 1), 1);
  EXPECT_DOUBLE_EQ(PowerOf(-1, 0.5), 2);
  EXPECT_EQ(PowerOf(100, 0.1), 0);      // power of 10 beyond e^80: 0
  EXPECT_EQ(PowerOf(-100, 0.1), 1e30);  // below e^-75: 1E30
  EXPECT_GT(PowerOf(34, 0.1), 0);       // 34 * ln 10 = 78.3, still computed
  EXPECT_EQ(PowerOf(3, 0), 0);
  EXPECT_EQ(PowerOf(0, 0), 1);
  EXPECT_EQ(PowerOf(-1, 0), 1e30);
}

// The width is a minimum, so 123.46 overflows width 2 unshortened, and a negative decimal count
// acts as 0. Halves go away from zero here, not to even: 2.5 gives 3, and the exact 1.125 gives
// 1.13. 2.675 is stored just below itself and gives 2.67.
TEST(FormatFixed, RightAlignedWithPlatformSeparator) {
  struct Case {
    int width;
    int decimals;
    double value;
    const char* text;
  } cases[] = {
      {6, 2, 3.14159, "  3.14"}, {2, 2, 123.456, "123.46"}, {5, 0, 2.5, "    3"},
      {0, 2, 1.125, "1.13"},     {0, 2, -1.125, "-1.13"},   {0, 2, 2.675, "2.67"},
      {8, 3, -0.5, "  -0.500"},  {0, 1, 0.14999, "0.1"},    {6, -1, 7.6, "     8"},
  };
  for (char separator : {'.', ','}) {
    SeparatorScope scope(separator);
    for (const auto& c : cases) {
      EXPECT_EQ(FormatFixed(c.width, c.decimals, c.value), WithSeparator(c.text, separator))
          << c.text;
    }
  }
}

}  // namespace
}  // namespace lhx
