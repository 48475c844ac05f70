/*
 * Converts numbers to and from text. Parsing goes through ParseNumber, which checks a strict
 * syntax with a chosen decimal separator, rebuilds the number with "." and converts it with
 * strtod_l under the "C" locale. Display formatting takes the platform's decimal separator and
 * uses std::to_chars, first passing the value through HalfAwayFromZero so that exact halves round
 * away from zero. Integers are decimal or "$" hexadecimal, read into 64 bits.
 */
#include "framework/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/number_settings.h"

namespace lhx {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// strtod under the "C" locale, whatever locale the process has set (the window toolkit sets
// the environment's one, which may want a decimal comma).
locale_t CLocale() {
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c_locale;
}

// Checks the number syntax of `text` with `separator` as the decimal separator and converts
// it. Leading blanks are always skipped; trailing blanks only when allowed.
bool ParseNumber(std::string_view text, char separator, bool trailing_blanks, double& value) {
  // Example with separator ",": "  -1,5e3 " becomes "-1.5e3" and gives -1500. ".5" and "5." pass
  // because digits on either side count, while "+" alone and "1e" fail. A "+" sign is dropped.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string normal;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') normal += '-';
    ++i;
  }
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    normal += text[i++];
    ++digits;
  }
  if (i < text.size() && text[i] == separator) {
    normal += '.';
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      normal += text[i++];
      ++digits;
    }
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    normal += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    size_t exponent_digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
      normal += text[i++];
      ++exponent_digits;
    }
    if (exponent_digits == 0) return false;
  }
  if (trailing_blanks) {
    while (i < text.size() && text[i] == ' ') ++i;
  }
  if (i != text.size()) return false;

  errno = 0;
  double result = strtod_l(normal.c_str(), nullptr, CLocale());
  // Overflow such as "1e999" fails; underflow to a tiny or zero value is accepted.
  if (errno == ERANGE && std::isinf(result)) return false;
  value = result;
  return true;
}

std::string SpecialText(double value) {
  if (std::isnan(value)) return "NAN";
  return value > 0 ? "INF" : "-INF";
}

// The 15 significant digits of a finite non-zero value and its decimal exponent
// (value = d.dddddddddddddd x 10^exponent), correctly rounded.
struct Decimal {
  bool negative = false;
  std::string digits;  // 15 digits
  int exponent = 0;
};

// std::to_chars rounds an exact half to even (2.5 to no decimals gives "2"); number
// formatting of desktop programs rounds it away from zero ("3"), and so does this program. A
// value whose exact decimal expansion ends in a 5 just after the last digit kept is moved by
// one unit in the last place away from zero before it is formatted; every other value is
// formatted as it is (2.675 is stored a little below 2.675 and gives "2.67").
// `precision` counts the digits after the point, as std::to_chars does.
double HalfAwayFromZero(double value, std::chars_format format, int precision) {
  if (!std::isfinite(value) || value == 0) return value;
  // Enough digits to show every double exactly: 767 significant digits at most, 1074 after
  // the point at most.
  const int exact_precision = format == std::chars_format::scientific ? 800 : 1100;
  if (precision >= exact_precision) return value;
  std::vector<char> buffer(static_cast<size_t>(exact_precision) + 400);
  auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, exact_precision);
  std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
  // Index of the first digit dropped at the wanted precision. Example: 2.5 with precision 0 is
  // exactly "2.5000...", so the digit there is 5 and every later one is 0; the value moves just
  // above 2.5 and formats as "3". -2.5 moves below and gives "-3".
  const size_t half = text.find('.') + 1 + static_cast<size_t>(precision);
  if (half >= text.size() || text[half] != '5') return value;
  for (size_t i = half + 1; i < text.size() && IsDigit(text[i]); ++i) {
    if (text[i] != '0') return value;
  }
  return std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL);
}

// Scientific with 14 decimals gives 15 significant digits: 1234.5 becomes "1.23450000000000e+03",
// so the digits are "123450000000000" and the exponent is 3. from_chars takes no "+", hence its
// removal.
Decimal ToDecimal(double value) {
  char buffer[64];
  value = HalfAwayFromZero(value, std::chars_format::scientific, 14);
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  Decimal d;
  size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c == '-') d.negative = true;
    if (IsDigit(c)) d.digits += c;
  }
  std::string_view exponent = text.substr(e + 1);
  if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), d.exponent);
  return d;
}

}  // namespace

bool TryTextToFloat(std::string_view text, double& value) {
  const char separator = platform::DecimalSeparator();
  if (ParseNumber(text, separator, true, value)) return true;
  size_t first = text.find_first_of(".,");
  if (first == std::string_view::npos) return false;
  std::string exchanged(text);
  // Second try with the first "." or "," exchanged: under a "," separator "1.5" reads as 1.5. Only
  // the first is exchanged, so "1,234.5" still fails.
  exchanged[first] = exchanged[first] == '.' ? ',' : '.';
  return ParseNumber(exchanged, separator, true, value);
}

double TextToFloat(std::string_view text) {
  double value = 0;
  return TryTextToFloat(text, value) ? value : 0.0;
}

bool IsFloatText(std::string_view text) {
  double value = 0;
  return TryTextToFloat(text, value);
}

std::string FloatToText(double value) {
  if (!std::isfinite(value)) return SpecialText(value);
  if (value == 0) return "0";
  const char separator = platform::DecimalSeparator();
  Decimal d = ToDecimal(value);
  std::string digits = d.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = d.negative ? "-" : "";
  // Fixed notation is used for exponents -5 to 14, otherwise the "1E15" style. 1234.5 (digits
  // "12345", exponent 3) gives "1234", the separator, then "5". 0.00012 (exponent -4) gives "0",
  // the separator, three zeros, then "12". 1200 (digits "12") is padded to "1200".
  const bool fixed = d.exponent < 15 && d.exponent >= -5;
  if (!fixed) {
    out += digits[0];
    if (digits.size() > 1) {
      out += separator;
      out.append(digits, 1);
    }
    out += 'E';
    if (d.exponent < 0) out += '-';
    out += std::to_string(std::abs(d.exponent));
    return out;
  }
  if (d.exponent < 0) {
    out += '0';
    out += separator;
    out.append(static_cast<size_t>(-d.exponent - 1), '0');
    out += digits;
    return out;
  }
  const size_t integer_digits = static_cast<size_t>(d.exponent) + 1;
  if (digits.size() <= integer_digits) {
    out += digits;
    out.append(integer_digits - digits.size(), '0');
    return out;
  }
  out.append(digits, 0, integer_digits);
  out += separator;
  out.append(digits, integer_digits);
  return out;
}

bool ParseFixedFloat(std::string_view text, double& value) {
  return ParseNumber(text, '.', false, value);
}

// Always 23 characters: sign or blank, one digit, ".", 14 digits, "E", exponent sign and four
// exponent digits. For example, 1234.5 gives " 1.23450000000000E+0003". INF and NAN are
// right-aligned to the same width.
std::string FloatToScientificText(double value) {
  if (!std::isfinite(value)) {
    std::string special = SpecialText(value);
    return std::string(23 - special.size(), ' ') + special;
  }
  std::string out;
  Decimal d = value == 0 ? Decimal{false, std::string(15, '0'), 0} : ToDecimal(value);
  out += d.negative ? '-' : ' ';
  out += d.digits[0];
  out += '.';
  out.append(d.digits, 1);
  out += 'E';
  out += d.exponent < 0 ? '-' : '+';
  std::string exponent = std::to_string(std::abs(d.exponent));
  out.append(4 - exponent.size(), '0');
  out += exponent;
  return out;
}

// Leading blanks and one sign are accepted, trailing characters are not. "-9223372036854775808"
// fits because a negative magnitude may be one larger.
bool TryTextToInt(std::string_view text, std::int64_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint64_t magnitude = 0;
  if (i < text.size() && text[i] == '$') {
    ++i;
    std::string_view hex = text.substr(i);
    // Up to 16 hex digits fill 64 bits; "-$1" gives -1 through the unsigned negation.
    if (hex.empty() || hex.size() > 16) return false;
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), magnitude, 16);
    if (ec != std::errc() || end != hex.data() + hex.size()) return false;
    // A hexadecimal number is a bit pattern: $FFFFFFFFFFFFFFFF is -1.
    value = static_cast<std::int64_t>(negative ? (~magnitude + 1) : magnitude);
    return true;
  }
  std::string_view decimal = text.substr(i);
  if (decimal.empty() || !IsDigit(decimal.front())) return false;
  auto [end, ec] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), magnitude);
  if (ec != std::errc() || end != decimal.data() + decimal.size()) return false;
  constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int64_t>::max();
  if (magnitude > kMaxPositive + (negative ? 1 : 0)) return false;
  value =
      negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
  return true;
}

int TextToIntOrZero(std::string_view text) {
  std::int64_t value = 0;
  if (!TryTextToInt(text, value)) return 0;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(value);
}

// std::nearbyint under the default rounding mode rounds halves to even: 2.5 gives 2, 3.5 gives 4.
double RoundHalfEven(double value) {
  return std::nearbyint(value);
}

double RoundTo6(double value) {
  return RoundHalfEven(value * 1e6) / 1e6;
}

// decimals is capped at 6. With 2, the values 1.234 and 1.2349 scale to 123.4 and 123.49; both
// round to 123, so they count as equal.
bool SameAtDecimals(int decimals, double a, double b) {
  const double scale = std::pow(10.0, std::min(decimals, 6));
  return RoundHalfEven(a * scale) == RoundHalfEven(b * scale);
}

// The exponent comes first. For 0 < base <= 1 the power is computed as 1/exp(exponent*log(1/base))
// and clamped: base 0.5 with exponent 200 gives a power of about 138.6, which is above 80, so the
// answer is 0. A power below -75 answers 1e30. Base 0 gives 0, 1 or 1e30 by the exponent's sign.
double PowerOf(double exponent, double base) {
  if (base > 1) return std::exp(exponent * std::log(base));
  if (base == 0) return exponent > 0 ? 0.0 : exponent == 0 ? 1.0 : 1e30;
  if (base < 0) return std::pow(base, exponent);
  const double power = exponent * std::log(1 / base);
  if (power > 80) return 0;
  if (power < -75) return 1e30;
  return 1 / std::exp(power);
}

// decimals is clamped to 0..1000, and the buffer leaves 400 places for integer digits and sign.
// 0.125 with 2 decimals is an exact half and gives "0.13" with the platform separator. Width 6
// pads it to "  0.13", and a longer text is never cut.
std::string FormatFixed(int width, int decimals, double value) {
  std::string text;
  if (!std::isfinite(value)) {
    text = SpecialText(value);
  } else {
    decimals = std::clamp(decimals, 0, 1000);
    std::vector<char> buffer(static_cast<size_t>(decimals) + 400);
    value = HalfAwayFromZero(value, std::chars_format::fixed, decimals);
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::fixed, decimals);
    text.assign(buffer.data(), result.ptr);
    std::replace(text.begin(), text.end(), '.', platform::DecimalSeparator());
  }
  if (width > 0 && text.size() < static_cast<size_t>(width)) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace lhx
