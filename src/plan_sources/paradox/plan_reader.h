// Reading a Paradox plan database (1998 or 1997 layout) into the plan model, one compartment at
// a time. The workspace calls these; the master/detail links of the holder make each detail
// view show the children of the current parent record.
#pragma once

#include <string>

namespace lhx {

class TCiselKasor;
class TLHC;
class TOddeleni;

namespace plan_sources {

class PlanDatabase;

// Reads the forest management unit from LHC.DB into `unit`.
void NactiLHC(TLHC& unit, PlanDatabase& database);
// Reads the compartment at the current record of ODDELENI.DB with everything below it and
// advances that table by one record; the caller owns the new compartment. `skip_colours`
// leaves the colour columns unread.
TOddeleni* NactiOddeleni98(PlanDatabase& database, bool skip_colours);
// Reads the code lists of the plan database and the PHS tables into the container.
void NactiCiselnikyPHS(TCiselKasor& container, PlanDatabase& database);
// The forest types of a soil-improving species row (its LT column) as the code list keeps
// them: "12 34,56 X" gives "12$34$56" (runs of blanks one, blanks and commas "$", a final
// "$X" gone).
std::string ForestTypeList(const std::string& lt);

}  // namespace plan_sources
}  // namespace lhx
