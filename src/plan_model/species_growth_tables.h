// The increments of a species from the growth tables (Tb_RustTab of the code lists): current
// increment, mean final increment and mean total increment per hectare, and the actual
// increments they give on the species' reduced area.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "plan_model/species_values.h"

namespace lhx::plan_model {

// The columns of a growth-table record that the increments read.
struct GrowthTableRecord {
  int beznprir = 0;     // BEZNPRIR
  double z_hr_h = 0;    // Z_HR_H
  double celkprod = 0;  // CELKPROD
};

// A nearest-key search on the growth table's index, whose key fields are the species key, the
// absolute site index, the age and the rotation. The code lists implement it over their table
// (opening it when it is not open); nothing when the table has no record to offer.
class GrowthTableSearch {
 public:
  virtual ~GrowthTableSearch() = default;
  virtual std::optional<GrowthTableRecord> FindNearest(const std::string& species_key, int bon_a,
                                                       int age, int rotation) = 0;
};

// BeznyPrirTab, PMPTab and CPPTab.
struct GrowthTableIncrements {
  int bezny_prir = 0;
  int pmp = 0;
  int cpp = 0;
};
// The increments from the growth tables; all 0 without code lists (`tables` null).
GrowthTableIncrements GrowthTableIncrementsOf(GrowthTableSearch* tables,
                                              const SpeciesValues& values);

// BeznyPrirSkut: 0 when DR_ZAS_CEL <= 0, otherwise round(BeznyPrirTab x RedukovanaPlocha).
int BeznyPrirSkut(const SpeciesValues& values, const GrowthTableIncrements& increments);
// CPPSkut (DR_CPP) and PMPSkut (DR_PMP): round(the table increment x RedukovanaPlocha).
int CppSkut(const SpeciesValues& values, const GrowthTableIncrements& increments);
int PmpSkut(const SpeciesValues& values, const GrowthTableIncrements& increments);
// DR_CBP read: the stored value when it is 1 or more, otherwise BeznyPrirSkut; above 999 the
// message "Ve dřevině {cele_oznaceni} příliš velký CBP." and 999.
// `cele_oznaceni` names the species in the message about a too large increment; it is asked
// for only then.
int DrCbp(const SpeciesValues& values, int bezny_prir_skut,
          const std::function<std::string()>& cele_oznaceni);

}  // namespace lhx::plan_model
