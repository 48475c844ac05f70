// The Paradox plan database as a plan source: a directory holding OST_POZ.DB, of the 1998
// layout when LHC.DB has the column LHC_PN_PRO, of the 1997 layout otherwise. Only a 1998
// plan can be written.
#pragma once

#include "plan_sources/plan_source.h"

namespace lhx::plan_sources {

PlanSourceDriver ParadoxDriver();

}  // namespace lhx::plan_sources
