/*
 * Finds a species' table increments by searching the growth tables with its increment-class key,
 * its site index, and its age and rotation snapped to the tables' steps. Those increments are then
 * scaled by the species' reduced area to give the actual ones.
 */
#include "plan_model/species_growth_tables.h"

#include <algorithm>

#include "plan_model/rounding.h"
#include "plan_model/species_catalogue.h"
#include "plan_model/species_codes.h"
#include "plan_model/species_stock.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_model {

GrowthTableIncrements GrowthTableIncrementsOf(GrowthTableSearch* tables,
                                              const SpeciesValues& values) {
  GrowthTableIncrements increments;
  if (!tables) return increments;
  const std::string key = IncrementClassKey(IncrementClassOf(DrZkr(values)));
  // The age is rounded down to whole decades, capped at 120, so age 57 is searched at 50 and 55.
  // The rotation is rounded down to steps of five, capped at 130.
  const int age = std::min(values.vek / 10 * 10, 120);
  const int rotation = std::min(values.obmyti / 5 * 5, 130);
  if (auto current = tables->FindNearest(key, values.bon_a, age, age + 5)) {
    increments.bezny_prir = current->beznprir;
  }
  // Without a positive rotation the mean increments stay 0, which also keeps the divisions below
  // from dividing by zero.
  if (rotation <= 0) return increments;
  // The final record is searched at an age of at least 40, and its totals are divided by the
  // rotation to give the means over the rotation.
  if (auto final_record = tables->FindNearest(key, values.bon_a, std::max(age, 40), rotation)) {
    increments.pmp = RoundToInt(final_record->z_hr_h / rotation);
    increments.cpp = RoundToInt(final_record->celkprod / rotation);
  }
  return increments;
}

int BeznyPrirSkut(const SpeciesValues& values, const GrowthTableIncrements& increments) {
  if (DrZasCel(values) <= 0) return 0;
  return RoundToInt(increments.bezny_prir * RedukovanaPlocha(values));
}

int CppSkut(const SpeciesValues& values, const GrowthTableIncrements& increments) {
  return RoundToInt(increments.cpp * RedukovanaPlocha(values));
}

int PmpSkut(const SpeciesValues& values, const GrowthTableIncrements& increments) {
  return RoundToInt(increments.pmp * RedukovanaPlocha(values));
}

int DrCbp(const SpeciesValues& values, int bezny_prir_skut,
          const std::function<std::string()>& cele_oznaceni) {
  // A stored increment of 1 or more wins; 0 or a negative value falls back to the computed
  // increment.
  const int increment = values.dr_cbp >= 1 ? values.dr_cbp : bezny_prir_skut;
  if (increment <= 999) return increment;
  platform::Ui().ShowMessage(platform::W("Ve dřevině ") + cele_oznaceni() +
                             platform::W(" příliš velký CBP."));
  return 999;
}

}  // namespace lhx::plan_model
