// The content of a GIS file read from the plan's map as it lies in the world after a reading
// of the map directory: the stand groups and land units from "DATA"/"HIERARCHY" and the free
// map objects from "DATA"/"LAYERS".
//
// The hierarchy groups the detail areas by their designation only, so a stand group "1" and
// the non-stocked land unit 1 of the same stand share one map unit. The areas are told apart
// by their kind, which also names their attribute table: 12 stand groups (P0012.DBF), 13
// non-stocked land, 14 other land, 15 the remaining land units. Areas of other kinds are
// reported and left to the map objects.
#pragma once

#include <functional>

#include "gis/gis_content.h"

namespace lhx {
class TEntity;
}

namespace lhx::gis {

// The area kind of each land layer.
inline constexpr int kStandGroupKind = 12;
inline constexpr int kNonStockedKind = 13;
inline constexpr int kOtherLandKind = 14;
inline constexpr int kRemainingLandKind = 15;

// What is done to each stand group and land unit before it is added to its layer (`layer` is
// kStandGroups, kNonStocked, kOtherLand or kRemainingLand).
using LandUnitJoin = std::function<void(const char* layer, Feature& feature)>;

// Adds the map's layers to `content`. Either may be null (no map read): its layers stay empty.
void ContentFromMap(TEntity* hierarchy, TEntity* layers, GisContent& content,
                    const LandUnitJoin& join = {});

}  // namespace lhx::gis
