/*
 * Turns the map as read into the world into GIS content: the stand groups and land units of the
 * hierarchy become features of the four land layers, and the free map objects of the layer tree
 * become features of the point, line, area and text layers. HierarchyWalk descends the hierarchy
 * and records each unit's names in a UnitPath. At each stand group it gathers the group's areas by
 * kind into one feature per land layer and hands each feature to the optional join before adding
 * it. Afterwards, AddMapObjects picks each object's layer and attribute names from the first three
 * letters of its map layer's name. The hierarchy is always walked before the objects, so the land
 * layers come first in the content.
 */
#include "gis/map_content.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "forest_map/forest_units.h"
#include "geometry/poly_elements.h"
#include "geometry/space_entity.h"
#include "islhc/attribute_text.h"
#include "islhc/map_export_text.h"
#include "vector_import/block_files.h"
#include "vector_import/vorta_props.h"

namespace lhx::gis {

namespace {

// Maps an area kind (12 to 15) to its land layer's name. It answers null for any other kind,
// including the 0 that KindOf gives when an area has no properties, and the caller reports that
// area.
const char* LandLayerOfKind(int kind) {
  switch (kind) {
    case kStandGroupKind:
      return kStandGroups;
    case kNonStockedKind:
      return kNonStocked;
    case kOtherLandKind:
      return kOtherLand;
    case kRemainingLandKind:
      return kRemainingLand;
    default:
      return nullptr;
  }
}

// The name of the land unit's own number in each land layer.
const char* GroupKey(const std::string& layer) {
  // The remaining land layer keys its unit number as "OST"; every other land layer uses its own
  // layer name as the attribute name. Designation in plan_values.cpp builds its key the same way,
  // so both sides must change together.
  return layer == kRemainingLand ? "OST" : layer.c_str();
}

// The model's vertices as a closed ring; the map model closes rings implicitly.
Ring ClosedRing(TPolyElement& element) {
  // Example: vertices (0,0), (10,0), (10,10) become (0,0), (10,0), (10,10), (0,0). A ring that is
  // already closed is left as it is, and an empty ring stays empty.
  Ring ring;
  for (const geometry::Point& p : element.Ring()) ring.push_back({p.x, p.y});
  if (!ring.empty() && (ring.front().e != ring.back().e || ring.front().n != ring.back().n)) {
    ring.push_back(ring.front());
  }
  return ring;
}

// The area's outer ring becomes the shell, and each of its hole areas becomes a closed hole ring.
Polygon PolygonOfArea(TAreaElement& area) {
  Polygon polygon{ClosedRing(area), {}};
  for (TAreaElement* hole : area.HoleAreas()) polygon.holes.push_back(ClosedRing(*hole));
  return polygon;
}

// Only objects whose properties are TVortaProps carry a kind. All others give 0, which no land
// layer takes.
int KindOf(TSpaceEntity& object) {
  auto* props = dynamic_cast<TVortaProps*>(object.GetProperties());
  return props == nullptr ? 0 : props->GetDruh();
}

// The unit's names from the LHC down to the stand group.
struct UnitPath {
  // Indexed by level, 0 for the LHC to 4 for the stand group. A level keeps the last name written
  // to it until a sibling at that level overwrites it.
  std::string names[5];
};

// Walks the hierarchy depth first and adds one feature per stand group and land layer, using the
// content and join it was built with. It holds references to both, so they must outlive the walk.
class HierarchyWalk {
 public:
  // The four land layers are asked for up front, in this fixed order, so they exist even when the
  // map has no area of their kind.
  HierarchyWalk(GisContent& content, const LandUnitJoin& join) : content_(content), join_(join) {
    for (const char* name : {kStandGroups, kNonStocked, kOtherLand, kRemainingLand}) {
      content_.LayerNamed(name, GeometryKind::kArea);
    }
  }

  // Non-group units are descended into one level deeper. Elements that are not forest units, and
  // units below level 4, are skipped, so the path array is never indexed past its five names.
  void Walk(TEntity& unit, int level, UnitPath& path) {
    for (TElement* child : unit.Elements()) {
      auto* forest_unit = dynamic_cast<forest_map::TForestUnit*>(child);
      if (forest_unit == nullptr || level > 4) continue;
      path.names[level] = forest_unit->GetName();
      if (auto* group = dynamic_cast<forest_map::TPorostniSkupina*>(forest_unit)) {
        AddGroup(*group, path);
      } else {
        Walk(*forest_unit, level + 1, path);
      }
    }
  }

 private:
  // A group without geometry adds nothing. Otherwise, its areas of the same kind are merged into
  // one multi-area feature. Example: two areas of kind 12 and one of kind 13 give one stand-group
  // feature with two polygons and one non-stocked feature with one polygon.
  void AddGroup(forest_map::TPorostniSkupina& group, const UnitPath& path) {
    if (group.FindGeometry() == nullptr) return;
    // The group's features, one per land layer, in the order met.
    std::vector<std::pair<const char*, Feature>> features;
    for (TElement* item : group.Areas()->Elements()) {
      auto* area = dynamic_cast<TAreaElement*>(item);
      if (area == nullptr) continue;
      const int kind = KindOf(*area);
      const char* layer_name = LandLayerOfKind(kind);
      if (layer_name == nullptr) {
        content_.reports.push_back(fmt::format(
            "{}/{}/{}/{}/{}: an area of kind {} is no stand group or land unit", path.names[0],
            path.names[1], path.names[2], path.names[3], path.names[4], kind));
        continue;
      }
      // Layer names are compared by pointer. This works because LandLayerOfKind only ever returns
      // the four shared constants.
      auto feature = std::find_if(features.begin(), features.end(),
                                  [&](const auto& have) { return have.first == layer_name; });
      if (feature == features.end()) {
        feature = features.emplace(features.end(), layer_name, NewFeature(layer_name, path));
      }
      feature->second.polygons.push_back(PolygonOfArea(*area));
    }
    for (auto& [layer_name, feature] : features) {
      // The join runs before Add, so the attributes it appends end up in the stored feature.
      if (join_) join_(layer_name, feature);
      content_.LayerNamed(layer_name, GeometryKind::kArea).Add(feature);
    }
  }

  // Example label: the layer name, then "1/2/a/3/4" for the five path names. The attributes follow
  // the same order, and the last one is keyed by GroupKey.
  static Feature NewFeature(const std::string& layer, const UnitPath& path) {
    Feature feature;
    feature.label = fmt::format("{} {}/{}/{}/{}/{}", layer, path.names[0], path.names[1],
                                path.names[2], path.names[3], path.names[4]);
    feature.attributes = {{"LHC_KOD", path.names[0]},
                          {"ODD", path.names[1]},
                          {"DIL", path.names[2]},
                          {"POR", path.names[3]},
                          {GroupKey(layer), path.names[4]}};
    return feature;
  }

  GisContent& content_;
  const LandUnitJoin& join_;
};

// The exchange file's element and attribute names of each kind of map object.
struct ObjectNames {
  const char* layer;
  GeometryKind geometry;
  const char* kind;
  const char* symbol;
  const char* colour;
};

// Chooses by the first three letters of the map layer's name: "PNT", "LIN", "ARE" or "TXT". A
// layer with any other name, including a name shorter than three letters, gives null and is
// skipped. Texts have no symbol or colour attribute names.
const ObjectNames* NamesOfLayer(const std::string& layer_name) {
  static const ObjectNames kPoints{kMapPoints, GeometryKind::kPoint, "BOD_DRUH", "BOD_ZNACKA",
                                   "BOD_BARVA"};
  static const ObjectNames kLines{kMapLines, GeometryKind::kLine, "LIN_DRUH", "LIN_ZNACKA",
                                  "LIN_BARVA"};
  static const ObjectNames kAreas{kMapAreas, GeometryKind::kArea, "PLO_DRUH", "PLO_ZNACKA",
                                  "PLO_BARVA"};
  static const ObjectNames kTexts{kMapTexts, GeometryKind::kPoint, "TXT_STYL", nullptr, nullptr};
  const std::string type = layer_name.substr(0, 3);
  if (type == "PNT") return &kPoints;
  if (type == "LIN") return &kLines;
  if (type == "ARE") return &kAreas;
  if (type == "TXT") return &kTexts;
  return nullptr;
}

// An angle property of a map object as the exchange file writes it (radians reduced to one
// turn, 2 decimals), so that a GeoPackage holds the same angles from either source.
std::string AngleOf(TSpaceEntity& object, const char* property) {
  double radians = 0;
  islhc::ReadNumberProperty(object, property, radians);
  return islhc::MapAngleText(radians);
}

// The label numbers features per layer from 1, because it is built from the count before this
// feature is added. The type tests run in this order because an area is also a poly element:
// testing TPolyElement first would export areas as lines. An object of none of these types is
// dropped, and its layer stays as it was.
void AddMapObject(GisContent& content, const ObjectNames& names, TSpaceEntity& object) {
  Layer& layer = content.LayerNamed(names.layer, names.geometry);
  Feature feature;
  feature.label = fmt::format("{} {}", names.layer, layer.FeatureCount() + 1);
  feature.attributes.push_back({names.kind, object.GetPropertyText("DRUH")});
  if (names.symbol != nullptr) {
    feature.attributes.push_back({names.symbol, object.GetPropertyText("ZNACKA")});
    feature.attributes.push_back({names.colour, object.GetPropertyText("BARVA")});
  }
  if (auto* text = dynamic_cast<TTextElement*>(&object)) {
    feature.attributes.push_back({"TXT_UHEL", AngleOf(object, "Direction")});
    feature.attributes.push_back({"TEXT", islhc::ExportedMapText(*text)});
    feature.points.push_back({text->GetX(), text->GetY()});
  } else if (auto* area = dynamic_cast<TAreaElement*>(&object)) {
    feature.polygons.push_back(PolygonOfArea(*area));
  } else if (auto* line = dynamic_cast<TPolyElement*>(&object)) {
    // A line's vertices are kept exactly as given, without the closing vertex that ClosedRing adds
    // to areas.
    Ring vertices;
    for (const geometry::Point& p : line->Ring()) vertices.push_back({p.x, p.y});
    feature.lines.push_back(std::move(vertices));
  } else if (auto* point = dynamic_cast<TPointElement*>(&object)) {
    feature.attributes.push_back({"BOD_UHELZN", AngleOf(object, "ANGLE")});
    feature.points.push_back({point->GetX(), point->GetY()});
  } else {
    return;
  }
  layer.Add(feature);
}

// The four object layers are asked for with their geometry kinds before any object is read, so
// they exist even when empty. The names are compared as strings, not as pointers.
void AddMapObjects(GisContent& content, TEntity& layers) {
  for (const char* name : {kMapPoints, kMapLines, kMapAreas, kMapTexts}) {
    content.LayerNamed(name, name == std::string(kMapLines)   ? GeometryKind::kLine
                             : name == std::string(kMapAreas) ? GeometryKind::kArea
                                                              : GeometryKind::kPoint);
  }
  // Objects sit three levels down: a map layer, then its strings, then the space entities in each
  // string. Any child of another type is skipped at each level.
  for (TElement* layer_element : layers.Elements()) {
    auto* layer = dynamic_cast<TEntity*>(layer_element);
    const ObjectNames* names = layer == nullptr ? nullptr : NamesOfLayer(layer->GetName());
    if (names == nullptr) continue;
    for (TElement* string : layer->Elements()) {
      auto* objects = dynamic_cast<TEntity*>(string);
      if (objects == nullptr) continue;
      for (TElement* item : objects->Elements()) {
        if (auto* object = dynamic_cast<TSpaceEntity*>(item))
          AddMapObject(content, *names, *object);
      }
    }
  }
}

}  // namespace

// The hierarchy is walked first, so the land layers precede the object layers. A null argument
// only skips its part.
void ContentFromMap(TEntity* hierarchy, TEntity* layers, GisContent& content,
                    const LandUnitJoin& join) {
  HierarchyWalk walk(content, join);
  UnitPath path;
  if (hierarchy != nullptr) walk.Walk(*hierarchy, 0, path);
  if (layers != nullptr) AddMapObjects(content, *layers);
}

}  // namespace lhx::gis
