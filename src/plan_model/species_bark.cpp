/*
 * Converts stored with-bark volumes to debarked ones and back, using a fixed wood share for
 * conifers and another for broadleaves, but only while the debarked switch is on.
 */
#include "plan_model/species_bark.h"

#include "plan_model/rounding.h"
#include "plan_model/species_catalogue.h"

namespace lhx::plan_model {
namespace {

// The share of a volume with bark that is wood.
double WoodShare(std::string_view abbreviation) {
  return IsConifer(abbreviation) ? 0.90909 : 0.86956;
}

}  // namespace

int ObjemBezKury(int volume, std::string_view abbreviation) {
  return RoundToInt(volume * WoodShare(abbreviation));
}

int ObjemSKurou(int volume, std::string_view abbreviation) {
  // Dividing by the same share undoes the multiplication: 100 of SM reads as round(90.909) = 91,
  // and 91 is stored back as round(100.1) = 100.
  return RoundToInt(volume / WoodShare(abbreviation));
}

int ReadVolume(int stored, std::string_view abbreviation, bool debarked) {
  return debarked ? ObjemBezKury(stored, abbreviation) : stored;
}

int VolumeToStore(int value, std::string_view abbreviation, bool debarked) {
  return debarked ? ObjemSKurou(value, abbreviation) : value;
}

}  // namespace lhx::plan_model
