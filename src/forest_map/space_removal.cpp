/*
 * Removes the blanks from the names of compartment, sub-compartment, stand and stand group units
 * throughout DATA/HIERARCHY and merges units whose names then coincide. RemoveSpaces handles one
 * level: it renames each unit, keys it by class and upper-cased name, merges later duplicates into
 * the first, then recurses into the remaining entities except stand groups.
 */
#include "forest_map/space_removal.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "forest_map/forest_reading.h"
#include "forest_map/forest_units.h"
#include "framework/text_utils.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::forest_map {

namespace {

// TLHC units are not listed, so they are never renamed or merged.
bool IsRenamedUnit(TElement* element) {
  return dynamic_cast<TOddeleni*>(element) != nullptr ||
         dynamic_cast<TDilec*>(element) != nullptr || dynamic_cast<TPorost*>(element) != nullptr ||
         dynamic_cast<TPorostniSkupina*>(element) != nullptr;
}

// Moves what `from` holds into `into` (a stand group's areas into its GEOMETRY, any other
// unit's units among its units) and frees `from`.
void Merge(TEntity& parent, TForestUnit& into, TForestUnit& from) {
  auto* group = dynamic_cast<TPorostniSkupina*>(&into);
  // A stand group's areas move from the other's GEOMETRY into the kept group's Areas; other units
  // move their children directly.
  TEntity* source = group != nullptr ? from.FindGeometry() : &from;
  TRectEntity* target = group != nullptr ? static_cast<TRectEntity*>(group->Areas()) : &into;
  if (source != nullptr) {
    // A copy is iterated because elements are marked for removal from the source while looping.
    for (TElement* element : std::vector<TElement*>(source->Elements())) {
      AddWithExtent(*target, element);
      source->SetElementToRemove(element);
    }
  }
  // The kept unit's extent grows to cover the merged one.
  ExtentBy(into, &from);
  parent.FreeElement(&from);
}

void RemoveSpaces(TEntity& entity) {
  // The units of this level by class and new name (upper-cased, as the look-up compares them).
  std::unordered_map<std::string, TForestUnit*> kept;
  // A copy is iterated because Merge frees elements of this entity.
  for (TElement* child : std::vector<TElement*>(entity.Elements())) {
    if (!IsRenamedUnit(child)) continue;
    auto* unit = static_cast<TForestUnit*>(child);
    const std::string name = RemoveBlanks(unit->GetName());
    if (name != unit->GetName()) unit->SetName(name);
    // The class name is part of the key, so only units of the same class merge; "1 a" and "1A"
    // share a key.
    TForestUnit*& first = kept[unit->GetClass().Name() + '\n' + UpperCase(name)];
    if (first != nullptr) {
      Merge(entity, *first, *unit);
    } else {
      first = unit;
    }
  }
  // This pass runs after merging, so units taken over from a duplicate are renamed and merged
  // together with the kept unit's own.
  for (TElement* child : std::vector<TElement*>(entity.Elements())) {
    if (dynamic_cast<TPorostniSkupina*>(child) != nullptr) continue;  // GEOMETRY holds areas
    if (auto* inner = dynamic_cast<TEntity*>(child)) RemoveSpaces(*inner);
  }
}

}  // namespace

void RemoveSpacesFromUnitNames() {
  if (MapData(false) == nullptr) {
    platform::Ui().ShowMessage(platform::W("Není nalezen objekt DATA"));
    return;
  }
  TRectEntity* hierarchy = MapHierarchy(false);
  if (hierarchy == nullptr) {
    platform::Ui().ShowMessage(platform::W("Není nalezen objekt HIERARCHY"));
    return;
  }
  RemoveSpaces(*hierarchy);
}

}  // namespace lhx::forest_map
