// The small number rules that the whole plan model shares (rounding is in rounding.h): export texts
// with a decimal point whatever the platform's settings, the digit value of a text and the reading
// of a number typed with either decimal separator.
#pragma once

#include <string>
#include <string_view>

namespace lhx::plan_model {

// The value with `decimals` decimals and a decimal point ("%.2f" with "." always).
std::string PointFixed(double value, int decimals);
// The decimal digits of the text in order form the number; everything else is dropped, and a
// text without digits gives 0 ("-5" gives 5, "1a2" gives 12). Saturates at the largest int.
int DigitValue(std::string_view text);
// A number typed with "." or "," as its decimal separator, blanks removed; 0 when unreadable.
double NumberWithEitherSeparator(std::string_view text);
// What a code list answers for a code it does not hold.
inline std::string MissingCode(std::string_view code) {
  return "*" + std::string(code);
}

}  // namespace lhx::plan_model
