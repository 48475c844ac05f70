// Reading the plan's map into the world when the window is shown: the operator picks the
// map directory, the map panel is placed on the plan's current units and reads the forest.
#pragma once

#include <string>

namespace lhx::forest_map {
class TTarvinnPanel;
}

namespace lhx::shell {

// The plan's current units, as decimal texts and names.
struct PlanPosition {
  std::string lhc;
  std::string odd;
  std::string dil;
  std::string por;
  std::string psk;  // blanks are removed before it reaches the panel

  bool operator==(const PlanPosition&) const = default;
};

// The position as the panel takes it: the stand group without its blanks.
PlanPosition PanelPosition(const PlanPosition& position);

// The forest map panel as the shell drives it.
class MapPanelAccess {
 public:
  virtual ~MapPanelAccess() = default;
  // Connects the panel to the world and runs its start scripts.
  virtual void Init() = 0;
  // LHCDir, then LHC, ODDELENI, DILEC, POROST, SKUPINA.
  virtual void SetPosition(const std::string& directory, const PlanPosition& position) = 0;
  // Whether the panel holds a forest hierarchy with at least one element.
  virtual bool HasForest() = 0;
  // Reads the forest from LHCDir; binds the world's DATA/HIERARCHY to the panel.
  virtual void ReadForest() = 0;
  virtual void BindHierarchy() = 0;
  virtual void ClearHierarchy() = 0;
};

// The map panel of the core (forest_map::TTarvinnPanel) as the shell drives it. Its Init
// renews the panel's search tool; the start scripts ran at the program's start-up.
class ForestMapPanel : public MapPanelAccess {
 public:
  explicit ForestMapPanel(forest_map::TTarvinnPanel& panel) : panel_(panel) {}
  void Init() override;
  void SetPosition(const std::string& directory, const PlanPosition& position) override;
  bool HasForest() override;
  void ReadForest() override;
  void BindHierarchy() override;
  void ClearHierarchy() override;

 private:
  forest_map::TTarvinnPanel& panel_;
};

// Places the panel on the directory and the plan's units and, when it holds no forest yet,
// reads the forest and binds it (after an error once more from a clean hierarchy; an error
// then ends the command). True when the panel ends with a forest. The reading without a
// dialog: the window's ReadMap and a map directory given on the command line.
bool ReadForestFrom(MapPanelAccess& panel, const std::string& directory,
                    const PlanPosition& position);

// Runs the reading: the choice "Vyhledej data vorty." starts in [DATABASE] VORTAExport; a
// cancelled choice is used as the directory "NicSeNavybralo" like any other. When the panel
// ends with a forest the directory is written back to lhx.ini, otherwise "Mapa nebude
// exportována." is shown. True when the map will be exported.
bool ReadMap(MapPanelAccess& panel, const PlanPosition& position);

}  // namespace lhx::shell
