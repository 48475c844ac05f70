// Tree volumes: the mean tree volume HMOT by the diameter-and-height formula, and the volume
// model of a growth group (two tree volumes, the yield-table stock for the height, and the
// species' yield-table stock) with the basal area it implies. d is the mean diameter in cm,
// h the mean height in m.
#pragma once

#include <string>
#include <string_view>

namespace lhx::plan_model {

// The coefficient set (1 to 11) of a numeric species code (DR_KOD; -1 when unknown).
int TreeVolumeSet(int dr_kod);
// HMOT: round2(d^2 x 0.785 x (c1 s + c0 + d (c3 s + c2)) x 0.0001) with s = 100 h / d; 0 when
// d or h is below 7.
double Hmot(double d, double h, int dr_kod);
// HMOT_XML: the value with two decimals and a decimal point.
std::string HmotXml(double hmot);

struct VolumeModel {
  double v1 = 0;  // volume of the mean tree
  double v2 = 0;  // second volume of the mean tree (HMOT_vratTab), never negative
  double z = 0;   // stock per hectare that the yield table gives for the height
  double q = 0;   // yield-table stock of the species, never negative
};
// The volume model of the abbreviation's growth group; all 0 when d or h is below 6 and for
// growth groups 13 and 14. q is 0 when V1 is not above 0, and for SM when below 5.
VolumeModel ComputeVolumeModel(std::string_view abbreviation, double h, double d);
// The basal area per hectare of Z / V1 trees of diameter d; 0 when V2 <= 0.0001 or V1 <= 0.
double VycetniZakladnaTabul(const VolumeModel& model, double d);

}  // namespace lhx::plan_model
