// Registers the map geometry classes with the class registry.
#pragma once

namespace lhx {

void RegisterGeometryClasses();

}  // namespace lhx
