/*
 * Turns a stand's age into a twenty-year age class, gives each class a fill colour and a legend
 * text, and keeps a table from a stand group's designation to its class. Of first tries the area's
 * own VEK attribute through ParseAge and AgeClassOfAge, and only then the table filled by Set. Set
 * and Of both build the key through GroupKey, so they must normalise a designation the same way.
 */
#include "forest_map/age_classes.h"

#include <charconv>

#include "framework/element.h"
#include "framework/text_utils.h"
#include "platform/text_encoding.h"

namespace lhx::forest_map {
namespace {

// Blanks are removed and letters upper-cased, so " 12a" and "12A" give the same key; the '|' keeps
// the four parts apart.
std::string GroupKey(const std::string& odd, const std::string& dil, const std::string& por,
                     const std::string& psk) {
  return UpperCase(RemoveBlanks(odd)) + '|' + UpperCase(RemoveBlanks(dil)) + '|' +
         UpperCase(RemoveBlanks(por)) + '|' + UpperCase(RemoveBlanks(psk));
}

// A whole number with nothing else but blanks around it.
bool ParseAge(const std::string& text, int& age) {
  const std::string digits = Trim(text);
  if (digits.empty()) return false;
  const char* end = digits.data() + digits.size();
  // from_chars fails on overflow and on a leading '+'. Stopping short of the end, as in "12a", is
  // rejected too, while a '-' sign is accepted and gives a negative age.
  auto [ptr, ec] = std::from_chars(digits.data(), end, age);
  return ec == std::errc() && ptr == end;
}

}  // namespace

int AgeClassOfAge(int age) {
  if (age < 0) return kNoAgeClass;
  if (age == 0) return 0;
  // Rounds up to twenty-year steps: 1 and 20 give 1, 21 gives 2, and 200 gives 10, which is capped
  // to kOldestAgeClass.
  const int age_class = (age + 19) / 20;
  return age_class > kOldestAgeClass ? kOldestAgeClass : age_class;
}

Rgb AgeClassColour(int age_class) {
  // Young stands light, old ones dark: a yellow-to-green scale that stays readable when
  // printed in grey; a clearing is sand-coloured.
  static const Rgb kScale[kOldestAgeClass + 1] = {
      {0xf6, 0xe3, 0xb4}, {0xff, 0xf7, 0xbc}, {0xe3, 0xf2, 0xa0},
      {0xbf, 0xe3, 0x8c}, {0x8f, 0xcf, 0x7a}, {0x5c, 0xb4, 0x63},
      {0x35, 0x96, 0x4f}, {0x1f, 0x78, 0x3f}, {0x11, 0x55, 0x2e}};
  if (age_class < 0 || age_class > kOldestAgeClass) return {0xd9, 0xd9, 0xd9};
  return kScale[age_class];
}

Rgb LandUnitColour() {
  return {0xe8, 0xdd, 0xd0};
}

std::string AgeClassLabel(int age_class) {
  if (age_class < 0 || age_class > kOldestAgeClass) return platform::W("bez údaje");
  if (age_class == 0) return "0 (holina)";
  const std::string number = std::to_string(age_class);
  if (age_class == kOldestAgeClass) {
    // For class 8 this gives "nad 140 let", the upper bound of class 7.
    return number + " (nad " + std::to_string((age_class - 1) * 20) + " let)";
  }
  return number + " (" + std::to_string((age_class - 1) * 20 + 1) + platform::W("–") +
         std::to_string(age_class * 20) + " let)";
}

void AgeClasses::Set(const std::string& odd, const std::string& dil, const std::string& por,
                     const std::string& psk, int age_class) {
  by_group_[GroupKey(odd, dil, por, psk)] = age_class;
}

int AgeClasses::Of(TElement& area) const {
  int age = 0;
  if (area.HasProperty("VEK") && ParseAge(area.GetPropertyText("VEK"), age)) {
    return AgeClassOfAge(age);
  }
  // An empty table answers at once, without building a key.
  if (by_group_.empty()) return kNoAgeClass;
  const auto found =
      by_group_.find(GroupKey(area.GetPropertyText("ODDELENI"), area.GetPropertyText("DILEC"),
                              area.GetPropertyText("POROST"), area.GetPropertyText("SKUPINA")));
  return found == by_group_.end() ? kNoAgeClass : found->second;
}

}  // namespace lhx::forest_map
