// What the map window says about the point under the cursor: the stand group (or land unit)
// there, by its designation, with the stand group's age class.
#pragma once

#include <string>

namespace lhx::forest_map {

class AgeClasses;
class TTarvinnPanel;

// Sets the panel's selection from the detail area at the map point (SetAllByCoords) and
// answers its text in Windows-1250, e.g. "Porostní skupina 602: odd. 1, dílec a, porost 1,
// skupina 2a; věková třída 3 (41–60 let)"; empty when the point is in no area.
std::string PointedUnitText(TTarvinnPanel& panel, const AgeClasses& ages, double x, double y);

}  // namespace lhx::forest_map
