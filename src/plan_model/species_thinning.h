// The thinning model: the thinning percentage of a species from its thinning group, the
// storey's density and age, the site index or forest type, and the species' share; and the
// thinning volumes and mean diameters derived from it.
#pragma once

#include <string>
#include <string_view>

#include "plan_model/species_values.h"

namespace lhx::plan_model {

// The inputs of the thinning percentage.
struct ThinningInputs {
  std::string_view abbreviation;  // DR_ZKR
  int zakm = 0;                   // the storey's density
  int vek = 0;                    // the storey's age
  std::string_view lt;            // the stand group's forest type
  int bon_a = 0;
  int zast = 0;
};
// SpocteneN_ProcentoTV. Groups 13 and 14 (also species missing from the thinning list) give 99
// before the share adjustment. An abbreviation that gives a key of fewer than three characters
// shows "Chybné zadání dřeviny" each time its key is built.
int SpocteneNProcentoTV(const ThinningInputs& inputs);
int SpocteneNProcentoTV(const SpeciesValues& values);

// SpocteneN_ObjemHaTV and SpocteneDR_TV: the percentage of DR_ZAS_HA and DR_ZAS_CEL.
int SpocteneNObjemHaTV(const SpeciesValues& values);
int SpocteneDrTV(const SpeciesValues& values);
// KontrolniN_ObjemHaTV by ZpZadTV: "1" from the percentage, "3" from DR_TV and the storey's
// TV_P (0 when TV_P < 0.001), otherwise N_ObjemHaTV.
int KontrolniNObjemHaTV(const SpeciesValues& values);
// PrumerTloustTV: round((DR_TV / DR_ZAS_CEL x 0.3 + 0.7) x TLOUSTKA); 0 without stock or
// thinning.
int PrumerTloustTV(const SpeciesValues& values);
// The same with the thinning model's percentage in place of DR_TV / DR_ZAS_CEL.
int PrumerTloustTVzeSpoctenehoProcentaTV(const SpeciesValues& values);

}  // namespace lhx::plan_model
