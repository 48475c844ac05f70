// Before an export with the map: the spaces are removed from the names of the compartment,
// sub-compartment, stand and stand group units of DATA/HIERARCHY, so that they match the
// designations the export looks up (a stand group "1 a" is looked up as "1a"). LHC units and
// the hierarchy keep their names.
//
// Units that end with the same name under one parent ("1 a" and "1a") are merged into the
// first: it takes over the other's units and areas, so no area is lost to the look-up, which
// finds only the first unit of a name.
#pragma once

namespace lhx::forest_map {

// Shows "Není nalezen objekt DATA" or "Není nalezen objekt HIERARCHY" when one is missing.
void RemoveSpacesFromUnitNames();

}  // namespace lhx::forest_map
