// The standard's FST files as a plan source: a directory holding PP.FST. The layout is that of
// 1997 unless JP.FST names the column POR; then it is the 2000 edition when the first line of
// KATALOG.FST says "2000", the 1998 layout otherwise.
#pragma once

#include "plan_sources/plan_source.h"

namespace lhx::plan_sources {

PlanSourceDriver FstDriver();

}  // namespace lhx::plan_sources
