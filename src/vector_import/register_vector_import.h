// Registers the classes of the map import (the block readers, the object properties, registers
// and attribute tables) with the class registry; also registers the geometry classes.
#pragma once

namespace lhx {

void RegisterVectorImportClasses();

}  // namespace lhx
