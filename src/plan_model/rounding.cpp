/*
 * Turns doubles into the model's stored integers and two-decimal values, using the framework's
 * half-to-even rounding.
 */
#include "plan_model/rounding.h"

#include <cmath>
#include <limits>

#include "framework/number_text.h"

namespace lhx::plan_model {

int RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = RoundHalfEven(value);
  // Clamping before the cast keeps out-of-range values defined; for example, 3e9 gives INT_MAX.
  if (rounded <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

double Round2(double value) {
  return RoundHalfEven(value * 100) / 100;
}

}  // namespace lhx::plan_model
