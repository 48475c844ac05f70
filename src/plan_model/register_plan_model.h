// Registers the classes of the plan model with the class registry.
#pragma once

namespace lhx {

void RegisterPlanModelClasses();

}  // namespace lhx
