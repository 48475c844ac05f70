/*
 * Formats with a fixed number of decimals through fmt, which ignores the locale; reads digits
 * only, saturating at INT_MAX; strips blanks before handing the text to TextToFloat.
 */
#include "plan_model/plan_numbers.h"

#include <fmt/format.h>

#include <climits>

#include "framework/number_text.h"

namespace lhx::plan_model {

std::string PointFixed(double value, int decimals) {
  return fmt::format("{:.{}f}", value, decimals);
}

int DigitValue(std::string_view text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    value = value * 10 + (c - '0');
    // Checked after every digit, so the long long cannot overflow: "99999999999" stops at INT_MAX.
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

double NumberWithEitherSeparator(std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (c != ' ') compact += c;
  }
  return TextToFloat(compact);
}

}  // namespace lhx::plan_model
