/*
 * Defines the text rules as constant-initialised pairs of a writing function and a reading
 * function. All number rules read back through NumberWithEitherSeparator. kArea2 and kArea4 round
 * to hundredths before formatting, so kArea4 writes 1.23456 as "1.2300".
 */
#include "plan_model/exchange_rules.h"

#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/rounding.h"

namespace lhx::plan_model {

namespace {

double ReadNumber(const std::string& text) {
  return NumberWithEitherSeparator(text);
}

}  // namespace

constinit const TextRule<double> kPoint2{[](double v) { return PointFixed(v, 2); }, &ReadNumber};
constinit const TextRule<double> kArea2{[](double v) { return PointFixed(Round2(v), 2); },
                                        &ReadNumber};
constinit const TextRule<double> kArea4{[](double v) { return PointFixed(Round2(v), 4); },
                                        &ReadNumber};
constinit const TextRule<double> kFixed6x2{[](double v) { return FormatFixed(6, 2, v); },
                                           &ReadNumber};
// Reading returns the text unchanged, so blanks removed when writing are not put back.
constinit const TextRule<std::string> kNoBlanks{[](std::string v) { return RemoveBlanks(v); },
                                                [](const std::string& v) { return v; }};

}  // namespace lhx::plan_model
