// Writes a plan description as the plan tables of a Paradox plan directory (1997 or 1998
// layout, plan_sources/plan_table_schema.h), protected by the password "qv": one record per
// element, identifiers issued per counter from 1 (TABULKA is 10 wide so that the counter name
// ZVL_STATUT fits) in the order the elements are written (parents before their children),
// VAZBA the parent's identifier, and ID.DB holding the last identifier of every counter. The
// PHS directory and the code lists are written by their own writers.
#pragma once

#include "plan_sources/paradox/plan_table_schema.h"
#include "planbuilder/plan_writer.h"

namespace lhx::planbuilder {

using plan_sources::ParadoxLayout;

void WriteParadoxPlan(const PlanDescription& plan, const std::filesystem::path& directory,
                      ParadoxLayout layout);

}  // namespace lhx::planbuilder
