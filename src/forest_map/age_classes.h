// The age classes of the map's stand groups: twenty-year classes of the main storey's age,
// their colours and legend texts, and the table that answers the class of a detail area. A
// class comes from the area's own attribute VEK when its table has one, else from what the
// plan gave for the area's designation.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace lhx {
class TElement;
}

namespace lhx::forest_map {

// Areas of this kind in the detail block are stand groups; others are land units
// (non-stocked land, other land).
inline constexpr int kStandGroupKind = 12;

// 0 for age 0 (a clearing), 1 for 1 to 20 years, 2 for 21 to 40, ... up to kOldestAgeClass
// for everything older; kNoAgeClass for a negative age.
inline constexpr int kNoAgeClass = -1;
inline constexpr int kOldestAgeClass = 8;
int AgeClassOfAge(int age);

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
// The fill of a stand group of the class (grey for kNoAgeClass) and of a land unit.
Rgb AgeClassColour(int age_class);
Rgb LandUnitColour();
// The legend texts (Windows-1250): "1 (1–20 let)", "0 (holina)", "bez údaje", "8 (nad 140 let)".
std::string AgeClassLabel(int age_class);

class AgeClasses {
 public:
  // The class of the stand group designated by compartment, sub-compartment, stand and
  // group (blanks and the case of letters do not matter).
  void Set(const std::string& odd, const std::string& dil, const std::string& por,
           const std::string& psk, int age_class);
  bool Empty() const { return by_group_.empty(); }
  // The class of a detail area: its attribute VEK when given, else the table's class of its
  // designation (ODDELENI, DILEC, POROST, SKUPINA); kNoAgeClass when neither knows it.
  int Of(TElement& area) const;

 private:
  std::unordered_map<std::string, int> by_group_;
};

}  // namespace lhx::forest_map
