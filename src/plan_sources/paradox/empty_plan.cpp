/*
 * Builds an empty 1998 plan. It first completes any interrupted replacement, then refuses a
 * directory that already has LHC.DB. It creates each plan table from its schema and, only when
 * none exists yet, a PHS directory with its shared tables and phs.ini.
 */
#include "plan_sources/paradox/empty_plan.h"

#include <stdexcept>

#include "plan_sources/paradox/phs_table_schema.h"
#include "plan_sources/paradox/plan_replacement.h"
#include "plan_sources/paradox/plan_table_schema.h"
#include "tables/paradox_table.h"

namespace lhx::plan_sources {

namespace fs = std::filesystem;

void CreateEmptyPlan(const fs::path& plan) {
  // A plan whose import was cut off is completed first, so that it is judged whole.
  RecoverPlanReplacement(plan);
  // Both spellings are checked because the file name's case may differ on a case-sensitive file
  // system.
  if (fs::exists(plan / "LHC.DB") || fs::exists(plan / "lhc.db")) {
    throw std::runtime_error(plan.string() + " already holds a plan database");
  }
  fs::create_directories(plan);
  for (const PlanTable& table : PlanTables(ParadoxLayout::k1998)) {
    const fs::path path = plan / table.file;
    tables::ParadoxTable::Create(path, table.schema);
    if (table.detail_index.empty()) continue;
    // The table is reopened with the schema's password so the detail index can be added.
    auto opened = tables::ParadoxTable::Open(path, {table.schema.password}, true);
    CreateDetailIndex(*opened, table.detail_index);
  }
  // The absolute, normalised path makes a relative or dotted plan path resolve to its real parent.
  const fs::path phs = fs::absolute(plan).lexically_normal().parent_path() / "PHS";
  if (fs::exists(phs)) return;
  fs::create_directories(phs);
  for (const PhsTable& table : PhsTables())
    tables::ParadoxTable::Create(phs / table.file, table.schema);
  WritePhsIni(phs);
}

}  // namespace lhx::plan_sources
