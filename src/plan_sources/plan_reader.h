// Reading a Paradox plan database (1998 or 1997 layout) into the plan model, one compartment at
// a time. The workspace calls these; the master/detail links of the holder make each detail
// view show the children of the current parent record.
#pragma once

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

}  // namespace plan_sources
}  // namespace lhx
