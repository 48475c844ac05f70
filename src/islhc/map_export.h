// The map side of the exports with map. MapExportSupplier stands in front of the supplier of
// the plan's elements: it answers the map's element names itself and hands every other name
// to the plan, noting the units the plan answers, so that the area of the current stand group
// or land unit can be looked up on the map panel.
//
// Map element names: PSK_OBRAZ, BZL_OBRAZ, JP_OBRAZ, OP_OBRAZ (the map unit of the current
// group or land unit, a placeholder when the map has none), MP and P (its polygons, written
// here), KBO, KLO, KPO, KTO (the objects of the map's layers, walked layer by layer) and
// BOD_OBRAZ, TXT_OBRAZ, LIN_OBRAZ, PLO_OBRAZ (their geometry, written here).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "framework/element.h"
#include "islhc/export_sources.h"
#include "islhc/map_export_text.h"

namespace lhx {
class TAreaElement;
class TEntity;
class TPolyLineElement;
}  // namespace lhx

namespace lhx::forest_map {
class TTarvinnPanel;
}

namespace lhx::islhc {

class TExportLHC_XML;

class MapExportSupplier : public ExportSupplier {
 public:
  // The map panel is the writer's Tarvinn; neither the writer nor the plan is owned.
  MapExportSupplier(TExportLHC_XML& writer, ExportSupplier& plan,
                    KindSubstitution kinds = KindSubstitution::LoadFromDataDirectory());
  ~MapExportSupplier() override;
  MapExportSupplier(const MapExportSupplier&) = delete;
  MapExportSupplier& operator=(const MapExportSupplier&) = delete;

  void ResetCursors() override;
  TElement* NextObject(const std::string& element_name) override;
  std::string LayerName() override { return layer_name_; }
  bool IsMapObject(TElement& object) override;
  std::optional<std::string> MapObjectValue(TElement& object, std::string& name) override;
  std::string SubstituteKind(TElement& object, const std::string& value) override;

 private:
  // The map unit of the current stand group or land unit (`level` PSK, BZL, JP or OP).
  TElement* UnitImage(const std::string& level);
  forest_map::TTarvinnPanel* Panel();
  // "MP": the unit found last when it has a polygon.
  TElement* UnitArea();
  // "P": writes every polygon of the unit found last.
  void WriteUnitPolygons();
  void WritePolygon(TAreaElement& area);
  void WriteRing(TAreaElement& area);

  // The K elements: the next object of the layers whose names begin with `prefix`.
  TElement* NextMapObject(const std::string& element_name, const std::string& prefix);
  bool StartWalk();
  void EndWalk();
  TElement* NextObjectOfLayer(TEntity& layer, const std::string& prefix, bool points);
  void WriteLineSymbol(TPolyLineElement& line);
  // The geometry elements: write their opening and answer the current map object.
  TElement* Geometry(const std::string& element_name);

  TExportLHC_XML& writer_;
  ExportSupplier& plan_;
  KindSubstitution kinds_;

  // The plan's units answered last, by element name (LHC, ODD, DIL, POR, PSK, BZL, JP, OP).
  std::unordered_map<std::string, WeakRef<TElement>> units_;
  // The map unit found last for an _OBRAZ element.
  WeakRef<TElement> unit_found_;
  // Stands for a plan unit that the map lacks, one per placeholder name.
  std::unordered_map<std::string, std::unique_ptr<TElement>> placeholders_;

  // The walk over the layers: none while no walk is under way.
  WeakRef<TEntity> layers_;
  int layer_index_ = 0;
  // The running object index within the layer, and where it stands: the child of the layer
  // and the object within that child.
  int object_index_ = 0;
  int child_index_ = 0;
  int in_child_index_ = 0;
  std::string layer_name_;
  WeakRef<TElement> current_object_;
};

}  // namespace lhx::islhc
