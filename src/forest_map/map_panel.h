// The forest map panel's part in the core: the map directory, the selection of a unit by its
// designation, the reading of the forest, the look-ups the exports and the window ask for,
// and which part of the map to show. Drawing and the projection belong to the window, which
// plugs itself in as the panel's MapDisplay. The start scripts that leave "DATAMODEL"
// are run by the program's start-up, once; the panel does not run them again.
#pragma once

#include <memory>
#include <string>

#include "framework/element.h"
#include "geometry/rect_entity.h"

namespace lhx {
class TAreaElement;
}

namespace lhx::forest_map {

class TForestUnit;
class TTarvHier;
class TTarvSkupina;

// What shows the panel's map (the window's view).
class MapDisplay {
 public:
  virtual ~MapDisplay() = default;
  // Sets the projection so that the rectangle (map coordinates) fills the view.
  virtual void ShowRect(double min_x, double min_y, double max_x, double max_y) = 0;
};

class TTarvinnPanel : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TTarvinnPanel, TOwnerEntity)

 public:
  TTarvinnPanel();
  ~TTarvinnPanel() override;

  // Renews the search tool.
  void Init();

  const std::string& GetLHCDir() const { return lhc_dir_; }
  void SetLHCDir(const std::string& directory);

  // The selection. Setting ODDELENI, DILEC or POROST to another value clears the levels
  // below it; every setter does nothing while there is no world.
  const std::string& GetLHC() const { return lhc_; }
  const std::string& GetODDELENI() const { return odd_; }
  const std::string& GetDILEC() const { return dil_; }
  const std::string& GetPOROST() const { return por_; }
  const std::string& GetSKUPINA() const { return psk_; }
  void SetLHC(const std::string& text);
  void SetODDELENI(const std::string& text);
  void SetDILEC(const std::string& text);
  void SetPOROST(const std::string& text);
  void SetSKUPINA(const std::string& text);

  // The hierarchy bound to the panel (DATA/HIERARCHY after BindHierarchy), or none.
  TRectEntity* GetHierarchy() const { return hierarchy_.Get(); }
  void SetHierarchy(TRectEntity* hierarchy) { hierarchy_ = hierarchy; }
  // Whether the bound hierarchy holds at least one unit.
  bool HasForest() const;

  // Reads the map directory into DATA/LAYERS and DATA/HIERARCHY when one is set.
  void ReadForest();
  // Binds DATA/HIERARCHY (none when DATA holds none); without DATA shows "Není nalezen objekt
  // DATA" and keeps the hierarchy it had.
  void BindHierarchy();

  // The deepest unit of the selection (a stand group unit when all five levels match), or
  // none. Without a bound hierarchy the object model's DATA/HIERARCHY is searched.
  TForestUnit* FindSelected();
  // The display the Show operations drive (not owned; null: they only check and report).
  void SetDisplay(MapDisplay* display) { display_ = display; }
  // Shows the selected unit of the forest read already (the shell reads it when the window is
  // first shown). Messages: "Není nalezen objekt
  // DATA", "Není nalezen objekt HIERARCHY", "Objekt HIERARCHY je prázdný" and "Lesnický
  // objekt {LHC} {ODDELENI} {DILEC} {POROST} {SKUPINA}" + line break + "není v mapě
  // nalezen". False after a message.
  bool ReShowTheForest();
  // Shows the whole forest (all layers when the map has no forest).
  void ShowAll();

  // Sets the whole selection from the stand group area under the point; false when the
  // point is in no area.
  bool SetAllByCoords(double x, double y);
  // The area the last SetAllByCoords found, or none.
  TAreaElement* GetFoundArea() const;

 private:
  MapDisplay* display_ = nullptr;
  std::string lhc_dir_;
  std::string lhc_, odd_, dil_, por_, psk_;
  WeakRef<TRectEntity> hierarchy_;
  std::unique_ptr<TTarvHier> finder_;
  std::unique_ptr<TTarvSkupina> search_;
};

}  // namespace lhx::forest_map
