/*
 * Supplies objects for the DTD-driven export, answering map-specific element names itself and
 * passing every other name to the plan's supplier. Plan units handed out by the plan supplier are
 * remembered in `units_` and used by `UnitImage` to select the matching unit on the map panel. The
 * selected unit is kept in `unit_found_` for the following MP and P requests. K elements walk the
 * map's layers with cursors kept between calls, and `current_object_` holds the object just handed
 * out, for the geometry element that follows it. Geometry and polygons are written straight into
 * the writer's buffer, and the attributes of map objects are renamed or computed through
 * `MapObjectValue`.
 */
#include "islhc/map_export.h"

#include <array>

#include "forest_map/forest_reading.h"
#include "forest_map/forest_units.h"
#include "forest_map/map_panel.h"
#include "framework/entity.h"
#include "framework/object_model.h"
#include "framework/text_utils.h"
#include "framework/world.h"
#include "geometry/poly_elements.h"
#include "islhc/attribute_text.h"
#include "islhc/export_lhc_xml.h"
#include "platform/user_interface.h"
#include "vector_import/block_files.h"
#include "vector_import/vorta_props.h"

namespace lhx::islhc {

namespace {

// The plan's units that the map look-up needs, as the plan supplier answers them.
constexpr std::array<const char*, 8> kPlanUnits = {"LHC", "ODD", "DIL", "POR",
                                                   "PSK", "BZL", "JP",  "OP"};
// A symbol number from which a line of LIN_SLU is written as a point symbol.
constexpr int kPointSymbolFrom = 1000;
// Progress is shown for every so many map objects: one text per object would cost more
// than writing the object.
constexpr int kProgressEvery = 64;

// A case-sensitive comparison; `NextObject` upper-cases the name before calling it.
bool IsPlanUnit(const std::string& name) {
  for (const char* unit : kPlanUnits) {
    if (name == unit) return true;
  }
  return false;
}

// The type prefix of a K element's layers, from its second letter; empty for other names.
std::string LayerPrefix(const std::string& name) {
  // Only three-letter names of the form K?O qualify. For example, "KLO" gives "LIN", so
  // `NextObjectOfLayer` takes layers whose names begin with "LIN", while "KXO" gives an empty
  // prefix.
  if (name.size() != 3 || name[0] != 'K' || name[2] != 'O') return {};
  switch (name[1]) {
    case 'B':
      return "PNT";
    case 'L':
      return "LIN";
    case 'P':
      return "ARE";
    case 'T':
      return "TXT";
    default:
      return {};
  }
}

// The areas of a map unit that are written as its polygons: the items of its area string up
// to the first that is no area.
std::vector<TAreaElement*> UnitPolygons(TElement* unit) {
  std::vector<TAreaElement*> polygons;
  // Returns no polygons when the unit is null, is not a TPorostniSkupina, or its geometry is not
  // an area string.
  auto* group = dynamic_cast<forest_map::TPorostniSkupina*>(unit);
  TRectEntity* geometry = group != nullptr ? group->FindGeometry() : nullptr;
  if (geometry == nullptr || !geometry->IsA(TAreaString::StaticClass())) return polygons;
  for (TElement* item : geometry->Elements()) {
    auto* area = dynamic_cast<TAreaElement*>(item);
    // The scan stops at the first item that is not an area, so any areas after it are not written.
    if (area == nullptr) break;
    // An area without vertices has no ring to write.
    if (area->GetCount() > 0) polygons.push_back(area);
  }
  return polygons;
}

// The property name a map object answers for an attribute of the exchange file.
const char* MappedProperty(const std::string& attribute) {
  // Attribute names are compared ignoring ASCII case. For example, "lin_znacka" maps to "ZNACKA".
  // A name not in the table returns null.
  static const std::array<std::pair<const char*, const char*>, 10> kNames = {{
      {"BOD_DRUH", "DRUH"},
      {"LIN_DRUH", "DRUH"},
      {"PLO_DRUH", "DRUH"},
      {"TXT_STYL", "DRUH"},
      {"BOD_ZNACKA", "ZNACKA"},
      {"LIN_ZNACKA", "ZNACKA"},
      {"PLO_ZNACKA", "ZNACKA"},
      {"BOD_BARVA", "BARVA"},
      {"LIN_BARVA", "BARVA"},
      {"PLO_BARVA", "BARVA"},
  }};
  for (const auto& [from, to] : kNames) {
    if (SameTextAscii(attribute, from)) return to;
  }
  return nullptr;
}

}  // namespace

// The kind substitution is moved in. The writer and the plan supplier are used for the whole
// lifetime of this supplier.
MapExportSupplier::MapExportSupplier(TExportLHC_XML& writer, ExportSupplier& plan,
                                     KindSubstitution kinds)
    : writer_(writer), plan_(plan), kinds_(std::move(kinds)) {}

MapExportSupplier::~MapExportSupplier() = default;

// Also ends any unfinished layer walk, so that the next K element starts again from the first
// layer.
void MapExportSupplier::ResetCursors() {
  plan_.ResetCursors();
  units_.clear();
  unit_found_ = nullptr;
  EndWalk();
}

TElement* MapExportSupplier::NextObject(const std::string& element_name) {
  // Matching uses the upper-cased name, but the plan supplier below receives the name as it was
  // spelt.
  const std::string name = UpperAscii(element_name);
  if (name == "PSK_OBRAZ") return UnitImage("PSK");
  if (name == "BZL_OBRAZ") return UnitImage("BZL");
  if (name == "JP_OBRAZ") return UnitImage("JP");
  if (name == "OP_OBRAZ") return UnitImage("OP");
  if (name == "MP") return UnitArea();
  if (name == "P") {
    // "P" is written here in full, and null keeps the writer's loop from writing a P element of
    // its own.
    WriteUnitPolygons();
    return nullptr;
  }
  if (name == "BOD_OBRAZ" || name == "TXT_OBRAZ" || name == "LIN_OBRAZ" || name == "PLO_OBRAZ") {
    return Geometry(name);
  }
  if (const std::string prefix = LayerPrefix(name); !prefix.empty()) {
    return NextMapObject(name, prefix);
  }
  TElement* answer = plan_.NextObject(element_name);
  // Only the latest object of each plan unit is kept, so `UnitImage` always selects by the units
  // currently being written.
  if (answer != nullptr && IsPlanUnit(name)) units_[name] = answer;
  return answer;
}

// ---- map units of plan elements ----

forest_map::TTarvinnPanel* MapExportSupplier::Panel() {
  // Null when no Tarvinn is set or the object set is not a map panel; `UnitImage` and
  // `NextMapObject` then skip the panel.
  return dynamic_cast<forest_map::TTarvinnPanel*>(writer_.GetTarvinn());
}

TElement* MapExportSupplier::UnitImage(const std::string& level) {
  auto unit_text = [this](const char* unit, const char* property) -> std::string {
    auto it = units_.find(unit);
    TElement* element = it != units_.end() ? it->second.Get() : nullptr;
    // The LHC falls back to the writer's published LHC property when the plan supplier has not
    // handed out one yet.
    if (element == nullptr && std::string(unit) == "LHC") element = writer_.GetLHC();
    return element != nullptr ? element->GetPropertyText(property) : std::string();
  };
  // Cleared first, so that a failed selection cannot leave the previous unit in place for MP and
  // P.
  unit_found_ = nullptr;
  if (forest_map::TTarvinnPanel* panel = Panel()) {
    panel->SetLHC(unit_text("LHC", "LHC_KOD"));
    panel->SetODDELENI(unit_text("ODD", "ODD"));
    panel->SetDILEC(unit_text("DIL", "DIL"));
    panel->SetPOROST(unit_text("POR", "POR"));
    // The property holding the unit's number is "PSK" for PSK, "OST" for OP, and the level name
    // itself otherwise, for example "BZL" for BZL.
    const char* number = level == "PSK" ? "PSK" : level == "OP" ? "OST" : level.c_str();
    panel->SetSKUPINA(RemoveBlanks(unit_text(level.c_str(), number)));
    unit_found_ = panel->FindSelected();
  }
  if (dynamic_cast<forest_map::TPorostniSkupina*>(unit_found_.Get()) != nullptr) {
    return unit_found_.Get();
  }
  // A unit missing from the map is answered by a named placeholder, for example
  // "plocha_neexistuje_OST" for OP. Each placeholder is created once, and it stays in
  // `placeholders_` so the returned pointer remains valid.
  const std::string placeholder = "plocha_neexistuje_" + (level == "OP" ? "OST" : level);
  std::unique_ptr<TElement>& element = placeholders_[placeholder];
  if (!element) {
    element = std::make_unique<TNameElement>();
    element->SetName(placeholder);
  }
  return element.get();
}

// This also returns null when `UnitImage` gave a placeholder, because `unit_found_` then holds no
// unit group.
TElement* MapExportSupplier::UnitArea() {
  // A unit without polygons gets no MP at all: an empty MP is no valid polygon list.
  return UnitPolygons(unit_found_.Get()).empty() ? nullptr : unit_found_.Get();
}

// Recomputes the same polygon list that `UnitArea` checked, since the writer asks for MP first and
// P inside it.
void MapExportSupplier::WriteUnitPolygons() {
  const std::vector<TAreaElement*> polygons = UnitPolygons(unit_found_.Get());
  if (polygons.empty()) return;
  // Ends the line of "<MP>".
  writer_.WriteLine("");
  for (TAreaElement* area : polygons) WritePolygon(*area);
}

void MapExportSupplier::WritePolygon(TAreaElement& area) {
  // The outer ring comes first and each hole follows as a further ring inside the same P.
  writer_.WriteLine(writer_.Indent() + "<P>");
  WriteRing(area);
  for (TAreaElement* hole : area.HoleAreas()) WriteRing(*hole);
  writer_.WriteLine(writer_.Indent() + "</P>");
}

// A ring without vertices writes nothing. The whole ring is built as one string and handed to
// `Write` in a single call.
void MapExportSupplier::WriteRing(TAreaElement& area) {
  const std::vector<geometry::Point> ring = area.Ring();
  if (ring.empty()) return;
  const std::string indent = writer_.Indent() + "  ";
  std::string text = indent + "<L>\r\n";
  // The ring is closed by its first vertex once more.
  for (std::size_t i = 0; i <= ring.size(); ++i) {
    // The index wraps at the end, so three vertices give four B elements, the fourth a repeat of
    // the first.
    const geometry::Point& p = ring[i % ring.size()];
    text += indent;
    text += "  <B S=\"";
    AppendMapPoint(text, p.x, p.y);
    text += "\"/>\r\n";
  }
  text += indent + "</L>\r\n";
  writer_.Write(text);
}

// ---- the walk over the map's layers ----

namespace {

// The layers the map objects are taken from: the object model's own "LAYERS" (the layers
// the main tool imported) when it has one, otherwise those of the forest map's "DATA".
TEntity* ExportedLayers() {
  // When there is no world, no object model, or no LAYERS entity in it, the forest map's layers
  // are used instead. The result may be null.
  if (TWorld* world = World(); world != nullptr && world->GetObjectModel() != nullptr) {
    TElement* own = world->GetObjectModel()->FindElementByName(forest_map::kLayers);
    if (auto* layers = dynamic_cast<TEntity*>(own)) return layers;
  }
  return forest_map::MapLayers(true);
}

}  // namespace

// Nothing is changed when no layers exist, so `NextMapObject` returns null and tries again on its
// next call.
bool MapExportSupplier::StartWalk() {
  TEntity* layers = ExportedLayers();
  if (layers == nullptr) return false;
  layers_ = layers;
  layer_index_ = 0;
  object_index_ = child_index_ = in_child_index_ = 0;
  return true;
}

// Besides the cursors, this also forgets the current object, so a geometry element asked for after
// the walk ends gets null.
void MapExportSupplier::EndWalk() {
  layers_ = nullptr;
  layer_index_ = 0;
  object_index_ = child_index_ = in_child_index_ = 0;
  layer_name_.clear();
  current_object_ = nullptr;
}

TElement* MapExportSupplier::NextMapObject(const std::string& element_name,
                                           const std::string& prefix) {
  // The walk starts lazily on the first K request. The panel's LHC is set from the writer's
  // LHC_KOD before the layers are looked up.
  if (layers_.Get() == nullptr) {
    if (forest_map::TTarvinnPanel* panel = Panel()) {
      if (TElement* lhc = writer_.GetLHC()) panel->SetLHC(lhc->GetPropertyText("LHC_KOD"));
    }
    if (!StartWalk()) return nullptr;
  }
  const bool points = element_name == "KBO";
  for (;;) {
    TEntity* layers = layers_.Get();
    // Running out of layers ends the walk, so the next K element, for example KLO after KBO,
    // starts a fresh pass over every layer.
    if (layers == nullptr || layer_index_ >= layers->GetCount()) {
      EndWalk();
      return nullptr;
    }
    auto* layer = dynamic_cast<TEntity*>(layers->GetElement(layer_index_));
    layer_name_ = layer != nullptr ? layer->GetName() : std::string();
    TElement* object = layer != nullptr ? NextObjectOfLayer(*layer, prefix, points) : nullptr;
    if (object == nullptr) {
      ++layer_index_;
      continue;
    }
    // `object_index_` is 1 for a layer's first object, so progress appears at the 1st, 65th, 129th
    // object and so on, showing 0, 64, 128.
    if (object_index_ % kProgressEvery == 1) {
      platform::Ui().ShowProgress(element_name + " " + layer_name_ + " " +
                                  std::to_string(object_index_ - 1));
    }
    // For KBO, polylines taken from LIN_SLU are written here as whole point symbols and are never
    // returned to the writer.
    if (points && object->IsA(TPolyLineElement::StaticClass())) {
      WriteLineSymbol(*static_cast<TPolyLineElement*>(object));
      continue;
    }
    current_object_ = object;
    return object;
  }
}

TElement* MapExportSupplier::NextObjectOfLayer(TEntity& layer, const std::string& prefix,
                                               bool points) {
  const std::string& name = layer.GetName();
  // A layer matches when its name begins with the prefix. For points, the layer named exactly
  // "LIN_SLU" matches as well.
  const bool matches = name.compare(0, 3, prefix) == 0 || (points && name == "LIN_SLU");
  if (matches) {
    const int children = layer.GetCount();
    // Objects are taken from the layer's child entities in order. Children that are not entities,
    // or have no objects left, are passed over, and the inner index restarts at 0 for each child.
    while (child_index_ < children) {
      auto* child = dynamic_cast<TEntity*>(layer.GetElement(child_index_));
      if (child != nullptr && in_child_index_ < child->GetCount()) {
        TElement* object = child->GetElement(in_child_index_++);
        ++object_index_;
        return object;
      }
      ++child_index_;
      in_child_index_ = 0;
    }
  }
  // Reached when the layer does not match or is exhausted. The cursors are reset so that the next
  // layer starts from its first child.
  object_index_ = child_index_ = in_child_index_ = 0;
  return nullptr;
}

void MapExportSupplier::WriteLineSymbol(TPolyLineElement& line) {
  auto* props = dynamic_cast<TVortaProps*>(line.GetProperties());
  // Only lines with a symbol number of at least `kPointSymbolFrom` (1000) are written; any other
  // line is dropped from the export.
  if (props == nullptr || props->GetSymbol() < kPointSymbolFrom) return;
  const std::string indent = writer_.Indent();
  // Writes a complete KBO with fixed BOD_DRUH, BOD_ZNACKA and BOD_BARVA values, indented one space
  // beyond the current indent. Only the angle and the position come from the line.
  writer_.WriteLine(indent + " <KBO BOD_DRUH=\"530\" BOD_ZNACKA=\"1001\" BOD_UHELZN=\"" +
                    LineSymbolAngleText(line.GetAngle()) + "\"  BOD_BARVA=\"13\">");
  writer_.WriteLine(indent + "   <BOD_OBRAZ> <MB> <B S=\"" +
                    MapPointText(line.GetAbsRefX(), line.GetAbsRefY()) + "\"/> </MB>");
  writer_.WriteLine(indent + "   </BOD_OBRAZ>");
  writer_.WriteLine(indent + " </KBO>");
}

// ---- geometry of map objects ----

TElement* MapExportSupplier::Geometry(const std::string& element_name) {
  TElement* object = current_object_.Get();
  if (object == nullptr) return nullptr;
  const std::string indent = writer_.Indent();
  // Each branch returns null when the current object is not of the matching kind, so the writer
  // skips that image. Otherwise it first ends the parent's start line with ">" and writes the
  // geometry itself, and the returned object only tells the writer's loop that the image exists.
  if (element_name == "BOD_OBRAZ" || element_name == "TXT_OBRAZ") {
    const bool point = element_name == "BOD_OBRAZ";
    if (!object->IsA(point ? TPointElement::StaticClass() : TTextElement::StaticClass())) {
      return nullptr;
    }
    // Point and text elements are both read as TSpaceEntity for their absolute reference point.
    auto* at = static_cast<TSpaceEntity*>(object);
    const std::string position = MapPointText(at->GetAbsRefX(), at->GetAbsRefY());
    writer_.WriteLine(">");
    writer_.Write(indent + (point ? "<BOD_OBRAZ> <MB> <B S=\"" + position + "\"/> </MB"
                                  : "<TXT_OBRAZ> <B S=\"" + position + "\"/"));
    return object;
  }
  if (element_name == "LIN_OBRAZ") {
    if (!object->IsA(TPolyLineElement::StaticClass())) return nullptr;
    std::string text = ">\r\n" + indent + "<LIN_OBRAZ> <ML> <L>\r\n";
    // The polyline's vertices are written as they are, without repeating the first one at the end
    // as `WriteRing` does.
    for (const geometry::Point& p : static_cast<TPolyLineElement*>(object)->Ring()) {
      text += indent;
      text += "  <B S=\"";
      AppendMapPoint(text, p.x, p.y);
      text += "\"/>\r\n";
    }
    writer_.Write(text + indent + "</L> </ML");
    return object;
  }
  // PLO_OBRAZ: every area, whatever builds its ring, is written as one polygon.
  auto* area = dynamic_cast<TAreaElement*>(object);
  // An area without vertices gets no PLO_OBRAZ; holes are written by `WritePolygon` in the same P
  // as the outer ring.
  if (area == nullptr || area->GetCount() == 0) return nullptr;
  writer_.WriteLine(">");
  writer_.WriteLine(indent + "<PLO_OBRAZ> <MP>");
  WritePolygon(*area);
  writer_.Write(indent + "</MP> </PLO_OBRAZ");
  return object;
}

// ---- attributes of map objects ----

bool MapExportSupplier::IsMapObject(TElement& object) {
  // Any TSpaceEntity counts, and for such objects the writer resolves attributes object by object.
  return object.IsA(TSpaceEntity::StaticClass());
}

std::optional<std::string> MapExportSupplier::MapObjectValue(TElement& object, std::string& name) {
  // A renamed attribute returns no value, so that the caller reads the renamed property instead.
  if (const char* property = MappedProperty(name)) {
    name = property;
    return std::nullopt;
  }
  const bool point_angle = SameTextAscii(name, "BOD_UHELZN");
  if (point_angle || SameTextAscii(name, "TXT_UHEL")) {
    // Starts at 0, so the angle text is that of 0 unless `ReadNumberProperty` stores a number.
    double angle = 0;
    ReadNumberProperty(object, point_angle ? "ANGLE" : "Direction", angle);
    return MapAngleText(angle);
  }
  // TEXT is computed only for text elements; for other objects the attribute is left to the caller
  // unchanged.
  if (SameTextAscii(name, "TEXT") && object.IsA(TTextElement::StaticClass())) {
    return EscapeAttributeValue(ExportedMapText(static_cast<TTextElement&>(object)));
  }
  return std::nullopt;
}

std::string MapExportSupplier::SubstituteKind(TElement& object, const std::string& value) {
  // The substitution table given to the constructor decides the value.
  return kinds_.Apply(object, value);
}

}  // namespace lhx::islhc
