/*
 * Builds the status text for a map point: the panel's selection is first set from the area under
 * the point, then the text is put together from the panel's five designation getters, with the age
 * class added for a stand group.
 */
#include "forest_map/map_pointing.h"

#include "forest_map/age_classes.h"
#include "forest_map/map_panel.h"
#include "geometry/poly_elements.h"
#include "platform/text_encoding.h"

namespace lhx::forest_map {

std::string PointedUnitText(TTarvinnPanel& panel, const AgeClasses& ages, double x, double y) {
  if (!panel.SetAllByCoords(x, y)) return {};
  TAreaElement* area = panel.GetFoundArea();
  // An area counts as a stand group only when one was found and its Druh equals kStandGroupKind;
  // anything else is labelled "Plocha".
  const bool group = area != nullptr && area->GetPropertyInt("Druh") == kStandGroupKind;
  std::string text = platform::W(group ? "Porostní skupina " : "Plocha ") + panel.GetLHC() +
                     ": odd. " + panel.GetODDELENI() + platform::W(", dílec ") + panel.GetDILEC() +
                     ", porost " + panel.GetPOROST() + ", skupina " + panel.GetSKUPINA();
  if (group) {
    text += platform::W("; věková třída ") + AgeClassLabel(ages.Of(*area));
  } else if (area != nullptr) {
    text += " (druh " + area->GetPropertyText("Druh") + ")";
  }
  return text;
}

}  // namespace lhx::forest_map
