// The two mean tree volumes of the volume model, one formula pair per growth group.
#pragma once

namespace lhx::plan_model {

struct TreeVolumes {
  double v1 = 0;
  double v2 = 0;
};
// V1 and V2 of a mean tree of diameter d (cm) and height h (m) for growth group 0 to 12.
TreeVolumes MeanTreeVolumes(int group, double d, double h);

}  // namespace lhx::plan_model
