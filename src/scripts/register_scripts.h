// Registers the classes of the command and model scripts with the class registry.
#pragma once

namespace lhx {

void RegisterScriptClasses();

}  // namespace lhx
