// Registers the classes of the map's forest hierarchy with the class registry.
#pragma once

namespace lhx::forest_map {

void RegisterForestMapClasses();

}  // namespace lhx::forest_map
