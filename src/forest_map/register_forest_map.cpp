/*
 * Registers each class of the map's forest hierarchy unless a class of that name is already
 * registered, so calling it twice adds nothing.
 */
#include "forest_map/register_forest_map.h"

#include "forest_map/forest_lookup.h"
#include "forest_map/forest_reading.h"
#include "forest_map/forest_units.h"
#include "forest_map/map_panel.h"
#include "framework/class_registry.h"

namespace lhx::forest_map {

void RegisterForestMapClasses() {
  for (const ClassInfo* cls : {
           &TGeometryElement::StaticClass(),
           &TForestUnit::StaticClass(),
           &TLHC::StaticClass(),
           &TOddeleni::StaticClass(),
           &TDilec::StaticClass(),
           &TPorost::StaticClass(),
           &TPorostniSkupina::StaticClass(),
           &TTarvNacti::StaticClass(),
           &TTarvHier::StaticClass(),
           &TTarvSkupina::StaticClass(),
           &TTarvinnPanel::StaticClass(),
       }) {
    // The look-up is by name, so an earlier registration of the same name is kept and this class
    // is skipped.
    if (FindClass(cls->Name()) == nullptr) RegisterClass(*cls);
  }
}

}  // namespace lhx::forest_map
