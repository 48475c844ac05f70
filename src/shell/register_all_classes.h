// Registers the classes of every core folder with the class registry, lowest layer first.
// Both front ends call it once at start-up.
#pragma once

namespace lhx::shell {

void RegisterAllClasses();

}  // namespace lhx::shell
