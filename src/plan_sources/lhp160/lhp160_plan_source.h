// LHP160 record files as a plan source: a directory holding files named like "1234.01V" (the
// unit number, a dot, digits and a final "V"). Files of a second unit are reported and ignored.
#pragma once

#include "plan_sources/plan_source.h"

namespace lhx::plan_sources {

PlanSourceDriver Lhp160Driver();

}  // namespace lhx::plan_sources
