// Registers the classes of every core folder with the class registry, lowest layer first.
// Both front ends call it once at start-up. It also hands the map readers the expression
// language that evaluates their layer conditions.
#pragma once

namespace lhx::shell {

void RegisterAllClasses();

}  // namespace lhx::shell
