// How exchange files spell the plan's values: the rules of the text views that the classes'
// *_exchange.cpp files declare (ClassBuilder::View). Numbers read back with either decimal
// separator and without blanks.
#pragma once

#include <string>

#include "framework/class_info.h"

namespace lhx::plan_model {

// Two decimals and a point: "12.50".
extern const TextRule<double> kPoint2;
// An area rounded to hundredths first, with two or four decimals and a point.
extern const TextRule<double> kArea2;
extern const TextRule<double> kArea4;
// Six characters with two decimals and the platform's decimal separator.
extern const TextRule<double> kFixed6x2;
// A text without its blanks; written back as it comes.
extern const TextRule<std::string> kNoBlanks;

}  // namespace lhx::plan_model
