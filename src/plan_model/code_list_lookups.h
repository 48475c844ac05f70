// Look-ups in the code-list tables that other parts of the model and the plan database
// reader share.
#pragma once

#include "tables/table.h"

namespace lhx::plan_model {

// The ORP number of a 6-digit cadastral code: the record of `cadastres` (tb_KU6b) whose key
// KODKU6 is exactly the code names its municipality KODOB; that municipality's record of
// `municipalities` (tbObce6) gives CISORP, and the answer is CISORP + 200000. 0 when a table
// is missing, the code or the municipality is not in its table, or reading fails.
int ORPzKU6(int ku6, tables::Table* cadastres, tables::Table* municipalities);

}  // namespace lhx::plan_model
