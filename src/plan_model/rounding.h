// The plan model's rounding: to the nearest, halves to even (RoundHalfEven of the framework).
#pragma once

namespace lhx::plan_model {

// The nearest integer, halves to even, held to the range of a 32-bit integer (NaN gives 0),
// as the model stores its integer values.
int RoundToInt(double value);
// round(value x 100) / 100.
double Round2(double value);

}  // namespace lhx::plan_model
