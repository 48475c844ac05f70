// The plan tables of a Paradox plan directory: names, columns with their Paradox types and
// widths, primary keys, the parent table, the detail index the plan program keeps on the
// parent link, and the identifier counter of ID.DB. The 1998 layout is the current one; the
// 1997 layout lacks the columns added since (LHC_PN_PRO, LHC_KOD_ID, KU_DATUM, LHC_IND_TV,
// LHC_IND_TO, PROC_HS, Vyuziti, INV_CIS, Kategorie), has 40-character use texts, and keeps
// its counters in KLIC.DB as well as in ID.DB.
#pragma once

#include <string>
#include <vector>

#include "tables/paradox_table.h"

namespace lhx::plan_sources {

enum class ParadoxLayout { k1997, k1998 };

struct PlanTable {
  std::string file;          // "PS.DB"
  std::string parent;        // parent table file, empty for none
  std::string detail_index;  // "VAZBA", "Vazba;N_Druh_vykonu;ID" or empty
  std::string counter;       // counter name in ID.DB, empty for none
  tables::TableSchema schema;
};

// Every plan table of the layout, parents before children, the counter tables last.
std::vector<PlanTable> PlanTables(ParadoxLayout layout);
// The 1998 tables as a plan keeps them until the upgrades on opening have run: LHC_PN_PRO
// marks them 1998, but the columns the upgrades add (LHC_KOD_ID, KU_DATUM, LHC_IND_TV,
// LHC_IND_TO, PROC_HS, Vyuziti, Kategorie, INV_CIS, INV_CIS_br) and LHO, which the unit's
// writer adds, are missing, and the use texts have 40 characters.
std::vector<PlanTable> PlanTablesBeforeUpgrades();
const PlanTable& FindPlanTable(const std::vector<PlanTable>& tables, const std::string& file);

// Gives the table the secondary index `fields` ("VAZBA" or "Vazba;N_Druh_vykonu;ID"): one
// field gives a single-field index named like the field, several a composite index named
// after its fields joined by "_". Nothing is written when the first field is the first field
// of the primary key, whose order the primary index already gives (Paradox does not allow
// such a secondary index).
void CreateDetailIndex(tables::ParadoxTable& table, const std::string& fields);

}  // namespace lhx::plan_sources
