// The regional plan's rules in the code-list container: the management set of a forest
// type, category and species, and the expansion of the soil-improving species lists.
#pragma once

#include <string>

namespace lhx {
class TCiselKasor;
class TMZDHospSoubMN;
}  // namespace lhx

namespace lhx::plan_model {

struct HospSoubor {
  int cislo = 0;
  // Why no set was found, for the caller to collect; empty otherwise.
  std::string chyba;
};

// The management set the regional plan gives to a forest type, category key and species
// (a supporting species when `supporting`): the forest type picks the column, the category
// and species the row. A missing rule set is shown at once and gives 0; a forest type, row
// or table row that is not found gives 0 with the reason.
HospSoubor HospSoubDlePHS(TCiselKasor& container, const std::string& forest_type,
                          const std::string& category, bool supporting, const std::string& species);

// Replaces every member by one member per species and forest type of its "$"-separated
// lists, named after it with "_species_type" appended. The user interface may process
// pending events between the steps; the members are taken from a snapshot, so nothing
// added or freed meanwhile is visited.
void RozlozMZDHospSoub(TMZDHospSoubMN& set);

}  // namespace lhx::plan_model
