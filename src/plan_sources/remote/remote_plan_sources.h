// The sources that lie in another database program, told by the name the operator gives
// instead of a directory: "ALIAS" (a database alias) and any name holding "DEZ-Oracle". This
// program cannot read them: preparing to read says so, and the compartment stream is empty.
#pragma once

#include "plan_sources/plan_source.h"

namespace lhx::plan_sources {

PlanSourceDriver AliasDriver();
PlanSourceDriver DezOracleDriver();

}  // namespace lhx::plan_sources
