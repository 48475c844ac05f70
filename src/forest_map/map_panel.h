// The forest map panel's part in the core: the map directory, the selection of a unit by its
// designation, the reading of the forest and the look-ups the exports and the window ask for.
// Drawing and the projection belong to the window. The start scripts that leave "DATAMODEL"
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
  // Sets the whole selection from the stand group area under the point; false when the
  // point is in no area.
  bool SetAllByCoords(double x, double y);
  // The area the last SetAllByCoords found, or none.
  TAreaElement* GetFoundArea() const;

 private:
  std::string lhc_dir_;
  std::string lhc_, odd_, dil_, por_, psk_;
  WeakRef<TRectEntity> hierarchy_;
  std::unique_ptr<TTarvHier> finder_;
  std::unique_ptr<TTarvSkupina> search_;
};

}  // namespace lhx::forest_map
