/*
 * Maps the stored method codes of a species record to their enums and back. The stock method
 * prefers the planner's colour marks, checked from basal area down to share, over the stored
 * digit.
 */
#include "plan_model/species_methods.h"

#include "framework/number_text.h"
#include "framework/text_utils.h"

namespace lhx::plan_model {

TZpZadZas ZpZadZasT(const std::optional<StockColours>& colours, std::string_view zpzadzas) {
  if (colours) {
    if (colours->vycetni_zakladna) return TZpZadZas::DleKrZak;
    if (colours->pocet_kmenu) return TZpZadZas::DleKmenu;
    if (colours->dr_zas_cel) return TZpZadZas::dleVsCel;
    if (colours->dr_zas_ha) return TZpZadZas::dleVsHA;
    if (colours->zast) return TZpZadZas::dleZast;
    return TZpZadZas::dleNevim;
  }
  const int digits = DigitsToInt(zpzadzas);
  // The digits 0 to 5 give the first six enumerators in order; anything else gives dleNevim.
  if (digits >= 0 && digits <= 5) return static_cast<TZpZadZas>(digits);
  return TZpZadZas::dleNevim;
}

std::string ZpZadZasText(TZpZadZas method) {
  return std::to_string(static_cast<int>(method));
}

TZpZadTV ZpZadTVT(std::string_view zpzadtv) {
  const int number = TextToIntOrZero(zpzadtv);
  if (number == 2) return TZpZadTV::TVDleHA;
  if (number == 3) return TZpZadTV::TVDleCEL;
  return TZpZadTV::TVDleProc;
}

std::string ZpZadTVText(TZpZadTV method) {
  // The stored text counts from 1, so TVDleHA is stored as "2", which ZpZadTVT reads back as
  // TVDleHA.
  return std::to_string(static_cast<int>(method) + 1);
}

}  // namespace lhx::plan_model
