/*
 * Evaluates a fifth-degree polynomial whose coefficients run from the x^5 term in element 0 down
 * to the constant in element 5.
 */
#include "framework/number_text.h"
#include "plan_model/species_tables.h"

namespace lhx::plan_model {

double EvaluateQuintic(const Quintic& coefficients, double x) {
  double value = coefficients[5];
  for (int power = 1; power <= 5; ++power) {
    value += coefficients[static_cast<size_t>(5 - power)] * PowerOf(power, x);
  }
  return value;
}

}  // namespace lhx::plan_model
