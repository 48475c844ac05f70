/*
 * Ties the core map panel to the view that draws it, and follows the plan's current unit.
 * followed_ holds the position last shown. Follow shows the forest again only when the position
 * differs from it, and RestoreSelection sets the selection back to it.
 */
#include "gui/window_map.h"

#include "gui/map_view.h"
#include "platform/file_system.h"
#include "shell/plan_age_classes.h"

namespace lhx::gui {

WindowMap::WindowMap(MapView& view) : shell::ForestMapPanel(core_panel), view_(view) {
  view_.SetPanel(&core_panel);
}

void WindowMap::BindHierarchy() {
  shell::ForestMapPanel::BindHierarchy();
  view_.CollectLegend();
  core_panel.ShowAll();
}

void WindowMap::ReadOnFirstShow(const std::string& directory,
                                const std::filesystem::path& plan_directory,
                                const shell::PlanPosition& position) {
  // The plan's age classes are read before the map itself.
  if (!plan_directory.empty()) shell::ReadPlanAgeClasses(view_.Ages(), plan_directory);
  if (directory.empty()) {
    shell::ReadMap(*this, position);
  } else {
    Init();
    shell::ReadForestFrom(*this, directory, position);
  }
  followed_ = position;
  if (HasForest() && !position.lhc.empty()) core_panel.ReShowTheForest();
}

void WindowMap::Follow(const shell::PlanPosition& position) {
  if (!HasForest()) return;
  // An unchanged position only restores the selection, without showing the forest again.
  if (position == followed_) {
    RestoreSelection();
    return;
  }
  followed_ = position;
  SetPosition(core_panel.GetLHCDir(), shell::PanelPosition(position));
  core_panel.ReShowTheForest();
}

void WindowMap::RestoreSelection() {
  if (!HasForest()) return;
  SetPosition(core_panel.GetLHCDir(), shell::PanelPosition(followed_));
  view_.update();
}

std::string TakeMapDirectory(std::vector<std::string>& parameters) {
  for (auto it = parameters.begin(); it != parameters.end(); ++it) {
    if (!platform::DirectoryExists(*it)) continue;
    std::string directory = *it;
    // Returning right after the erase keeps the invalidated iterator from being used.
    parameters.erase(it);
    return directory;
  }
  return {};
}

}  // namespace lhx::gui
