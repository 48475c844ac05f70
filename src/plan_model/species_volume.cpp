/*
 * Computes mean tree volumes and yield-table stocks. Hmot picks a coefficient set by the species
 * code through TreeVolumeSet and applies the diameter-and-height formula. ComputeVolumeModel takes
 * the abbreviation's growth group, gets that group's two mean tree volumes, evaluates the group's
 * stock curve at the height and scales it by V2 / V1 into q. VycetniZakladnaTabul then turns such
 * a model into a basal area.
 */
#include "plan_model/species_volume.h"

#include <fmt/format.h>

#include "plan_model/rounding.h"
#include "plan_model/species_catalogue.h"
#include "plan_model/species_tables.h"
#include "plan_model/tree_volume_formulas.h"

namespace lhx::plan_model {

int TreeVolumeSet(int dr_kod) {
  for (const SpeciesCodeRange& range : kTreeVolumeCodeRanges) {
    // The first range that holds the code wins; -1 and codes in no range fall through to set 11.
    if (dr_kod >= range.first && dr_kod <= range.last) return range.set;
  }
  return 11;
}

double Hmot(double d, double h, int dr_kod) {
  if (d < 7 || h < 7) return 0;
  const TreeVolumeCoefficients& c = kTreeVolumeCoefficients[TreeVolumeSet(dr_kod) - 1];
  const double s = 100 * h / d;
  return Round2(d * d * 0.785 * (c.c1 * s + c.c0 + d * (c.c3 * s + c.c2)) * 0.0001);
}

std::string HmotXml(double hmot) {
  return fmt::format("{:.2f}", hmot);
}

VolumeModel ComputeVolumeModel(std::string_view abbreviation, double h, double d) {
  VolumeModel model;
  const int group = GrowthGroupOf(abbreviation);
  if (d < 6 || h < 6 || group < 0 || group >= 13) return model;
  const TreeVolumes volumes = MeanTreeVolumes(group, d, h);
  model.v1 = volumes.v1;
  model.v2 = volumes.v2;
  const StockCurve& curve = kStockCurves[static_cast<size_t>(group)];
  // Above the cap the curve continues as a straight line: a cap of 30, a slope of 2 and h = 33
  // give the polynomial's value at 30 plus 6.
  if (curve.cap > 0 && h > curve.cap) {
    model.z = EvaluateQuintic(curve.c, curve.cap) + curve.slope * (h - curve.cap);
  } else {
    model.z = EvaluateQuintic(curve.c, h);
  }
  // A mean tree without volume has no yield-table stock (the ratio would divide by 0).
  model.q = model.v1 > 0 ? model.z * model.v2 / model.v1 : 0;
  if (group == 0 && model.q < 5) model.q = 0;
  if (model.v2 < 0) model.v2 = 0;
  if (model.q < 0) model.q = 0;
  return model;
}

double VycetniZakladnaTabul(const VolumeModel& model, double d) {
  if (model.v2 <= 0.0001 || model.v1 <= 0) return 0;
  return model.z / model.v1 * d * d / 40000 * 3.14159;
}

}  // namespace lhx::plan_model
