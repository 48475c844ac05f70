/*
 * Reads a map directory into the object model and builds the forest hierarchy from its detail
 * areas. TTarvNacti::Execute empties LAYERS and HIERARCHY and turns DATAMODEL into a script, which
 * it runs to read the map. It files each string of objects under a layer keyed by type and block,
 * and collects the area strings of DET. BuildHierarchy then makes or reuses one unit per level for
 * each area's designation and adds the area to its stand group. It also widens every unit on that
 * path.
 */
#include "forest_map/forest_reading.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "forest_map/forest_units.h"
#include "framework/list_elements.h"
#include "framework/object_model.h"
#include "framework/text_utils.h"
#include "framework/world.h"
#include "geometry/poly_elements.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "scripts/model_script.h"

namespace lhx::forest_map {

namespace {

// The attributes that designate the units, from the LHC down to the stand group.
constexpr const char* kDesignation[] = {"LHC", "ODDELENI", "DILEC", "POROST", "SKUPINA"};

TRectEntity* Child(TEntity* parent, const char* name, bool create) {
  if (parent == nullptr) return nullptr;
  // With create, the child is obtained by name and made when missing; otherwise it is only looked
  // up. A child of another class gives null.
  TElement* child = create ? parent->ObtainElement(TRectEntity::StaticClass(), name)
                           : parent->FindElementByName(name);
  return dynamic_cast<TRectEntity*>(child);
}

void Empty(TRectEntity& entity) {
  entity.FreeAll();
  // The rectangle is reset as well, so the extents rebuilt by the reading start from nothing
  // instead of from the last map's bounds.
  entity.Rect().Reset();
}

// Frees, when it goes out of scope, an element that nobody holds.
struct FreeWhenUnowned {
  TElement* element = nullptr;
  ~FreeWhenUnowned() {
    // An element taken over by an owner during the reading is left alone.
    if (element != nullptr && element->HasNoOwner()) delete element;
  }
};

// The block directory's file name up to its first ".": "DET" for ".../MAPA/DET.BLK".
std::string BlockBaseName(std::string block) {
  while (!block.empty() && (block.back() == '\\' || block.back() == '/')) block.pop_back();
  if (const size_t slash = block.find_last_of("\\/"); slash != std::string::npos) {
    block.erase(0, slash + 1);
  }
  // Trailing slashes go first, so "MAPA/DET.BLK/" still gives "DET"; a name with no dot is kept
  // whole.
  return block.substr(0, block.find('.'));
}

const ClassInfo& UnitClass(int level) {
  switch (level) {
    case 0:
      return TLHC::StaticClass();
    case 1:
      return TOddeleni::StaticClass();
    case 2:
      return TDilec::StaticClass();
    case 3:
      return TPorost::StaticClass();
    default:
      // Level 4, and any other value, gives the stand group class; BuildHierarchy relies on this
      // when it casts the level-4 unit.
      return TPorostniSkupina::StaticClass();
  }
}

}  // namespace

TEntity* MapData(bool create) {
  TWorld* world = World();
  if (world == nullptr || world->GetObjectModel() == nullptr) return nullptr;
  TObjectModel* model = world->GetObjectModel();
  TElement* data = create ? model->ObtainElement(TOwnerEntity::StaticClass(), kData)
                          : model->FindElementByName(kData);
  return dynamic_cast<TEntity*>(data);
}

TRectEntity* MapLayers(bool create) {
  return Child(MapData(create), kLayers, create);
}

TRectEntity* MapHierarchy(bool create) {
  return Child(MapData(create), kHierarchy, create);
}

std::string UnitName(const std::string& value) {
  const size_t end = value.find_last_not_of(' ');
  // Only right padding goes: "12A  " gives "12A" and leading blanks stay. An empty value, or one
  // of blanks only, gives kEmptyName.
  return end == std::string::npos ? std::string(kEmptyName) : value.substr(0, end + 1);
}

const ClassInfo& TTarvNacti::StaticClass() {
  using R = TTarvNacti;
  static const ClassInfo info =
      ClassBuilder<R>("TTarvNacti").String("Directory", &R::GetDirectory, &R::SetDirectory).Build();
  return info;
}

void TTarvNacti::Execute() {
  TTool::Execute();
  TRectEntity* layers = MapLayers(true);
  TRectEntity* hierarchy = MapHierarchy(true);
  if (layers == nullptr || hierarchy == nullptr) return;
  SetBusy(true);
  struct NotBusy {
    TTarvNacti& tool;
    ~NotBusy() { tool.SetBusy(false); }
  } not_busy{*this};
  Empty(*layers);
  Empty(*hierarchy);

  auto* description =
      dynamic_cast<TStringListElement*>(World()->GetObjectModel()->FindElementByName("DATAMODEL"));
  if (description == nullptr) {
    platform::Ui().ShowProgress(platform::W("Chyba vytváření popisu modelu ..."));
    return;
  }
  TModelScriptCreator script_creator;
  script_creator.SetDataDirectory(directory_);
  script_creator.SetInput(description);
  script_creator.Execute();
  FreeWhenUnowned script{script_creator.Script()};

  TModelByScriptCreator reader;
  reader.SetInput(script.element);
  reader.Execute();
  FreeWhenUnowned read{reader.GetOutput()};
  auto* read_layers = dynamic_cast<TEntity*>(read.element);
  if (read_layers == nullptr) return;

  // Every string read goes to its layer; the area strings of DET are kept for the hierarchy.
  std::vector<TEntity*> detail_strings;
  // A copy of the child list is walked, so changes to the read layer's children while strings are
  // filed do not disturb the loop.
  for (TElement* read_layer : std::vector<TElement*>(read_layers->Elements())) {
    auto* interpret = dynamic_cast<TInterpretLayer*>(read_layer);
    if (interpret == nullptr) continue;
    for (TElement* string : std::vector<TElement*>(interpret->Elements())) {
      auto* objects = dynamic_cast<TRectEntity*>(string);
      if (objects == nullptr) continue;
      const std::string type = objects->GetPropertyText("TYPE");
      const std::string block = BlockBaseName(objects->GetPropertyText("BlockName"));
      auto* layer = dynamic_cast<TRectEntity*>(
          layers->ObtainElement(TRectEntity::StaticClass(), type + "_" + block));
      AddWithExtent(*layer, objects);
      ExtentBy(*layers, layer);
      // The type must be exactly ARE, while the block name is compared upper-cased.
      if (type == "ARE" && UpperCase(block) == "DET") detail_strings.push_back(objects);
    }
  }
  if (detail_strings.empty()) return;
  // One detail string is used as it is; several are gathered into one string, so the hierarchy is
  // built once over all of them.
  if (detail_strings.size() == 1) {
    detail_strings.front()->SetName(kDetailAreas);
    BuildHierarchy(*hierarchy, *detail_strings.front());
    return;
  }
  TAreaString merged;
  merged.SetName(kDetailAreas);
  for (TEntity* string : detail_strings) {
    for (TElement* area : string->Elements()) merged.SetNextElement(area);
  }
  BuildHierarchy(*hierarchy, merged);
}

void TTarvNacti::BuildHierarchy(TRectEntity& hierarchy, TEntity& areas) {
  const int count = areas.GetCount();
  constexpr int kSteps = 20;
  // Progress moves one step per count/20 + 1 areas. For 100 areas the step is 6, and the last
  // value set in the loop is 16; for no areas the step is 1 and the loop does nothing.
  const int step = count / kSteps + 1;
  StartProgress(platform::W("Vytváření lesnické hierarchie ..."), 0, kSteps);
  // The units made so far by their upper-cased path of names, so that each area finds its
  // units without searching the children of every level.
  std::unordered_map<std::string, TForestUnit*> units;
  for (int i = 0; i < count; ++i) {
    if (i % step == 0) SetProgress(i / step);
    auto* area = dynamic_cast<TAreaElement*>(areas.GetElement(i));
    if (area == nullptr) continue;
    TForestUnit* path[5] = {};
    TEntity* parent = &hierarchy;
    std::string key;
    for (int level = 0; level < 5; ++level) {
      const std::string name = UnitName(area->GetPropertyText(kDesignation[level]));
      key += UpperCase(name);
      key += '\n';
      // The key is the path of upper-cased names, each ended by a newline, so stand A of
      // compartment 1 and stand A of compartment 2 get different keys. Names that differ only in
      // case share the unit made first, which keeps that first spelling.
      TForestUnit*& unit = units[key];
      if (unit == nullptr) {
        unit = static_cast<TForestUnit*>(UnitClass(level).Create());
        unit->SetName(name);
        parent->SetNextElement(unit);
      }
      path[level] = unit;
      parent = unit;
    }
    AddWithExtent(*static_cast<TPorostniSkupina*>(path[4])->Areas(), area);
    // Every unit on the path and the hierarchy grow by the area's rectangle, so each extent covers
    // all the areas below it.
    for (TForestUnit* unit : path) ExtentBy(*unit, area);
    ExtentBy(hierarchy, area);
  }
  // The steps above stop short of the last one (17/20 for some counts): the line ends full.
  SetProgress(kSteps);
  EndProgress();
}

}  // namespace lhx::forest_map
