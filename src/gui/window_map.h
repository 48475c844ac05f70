// The window's map: the core map panel, the view that draws it, and the shell's access to
// both. Whenever the shell binds a hierarchy the view shows the whole map; the map then
// follows the plan's current unit: it shows that unit and outlines it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "forest_map/map_panel.h"
#include "shell/read_map.h"

namespace lhx::gui {

class MapView;

namespace detail {
// Constructed before the shell's access that refers to it.
struct CorePanelHolder {
  forest_map::TTarvinnPanel core_panel;
};
}  // namespace detail

class WindowMap : private detail::CorePanelHolder, public shell::ForestMapPanel {
 public:
  explicit WindowMap(MapView& view);

  forest_map::TTarvinnPanel& CorePanel() { return core_panel; }
  void BindHierarchy() override;

  // Reads the map when the window is first shown: from `directory` when one was given on the
  // command line, else through the choice of the map directory. The stand groups take their
  // age classes from the plan database in `plan_directory` when one was given. Then the map
  // shows the plan's current unit at `position`.
  void ReadOnFirstShow(const std::string& directory, const std::filesystem::path& plan_directory,
                       const shell::PlanPosition& position);
  // Selects the plan's current unit at `position` and, when the plan's unit has changed since
  // the map last showed it, shows it. Nothing happens while the map holds no forest.
  void Follow(const shell::PlanPosition& position);
  // Selects again the unit the map last showed: the exports with map move the selection over
  // every stand group they write, and the plan's own current unit after an export is only
  // where the export's pass through the plan ended.
  void RestoreSelection();

 private:
  MapView& view_;
  shell::PlanPosition followed_;  // the plan's unit the map last showed
};

// Takes the first parameter that names an existing directory out of `parameters` and
// answers it ("" when there is none): `lhx MAPDIR` shows that map without asking for it,
// `lhx MAPDIR PLANDIR` colours it by the plan's age classes.
std::string TakeMapDirectory(std::vector<std::string>& parameters);

}  // namespace lhx::gui
