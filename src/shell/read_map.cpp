/*
 * Reads the plan's map through the map panel. ForestMapPanel forwards each step to the core panel.
 * ReadForestFrom places the panel on the plan's units and reads the forest, retrying once. ReadMap
 * adds the directory dialog and remembers the directory on success.
 */
#include "shell/read_map.h"

#include <exception>

#include "forest_map/map_panel.h"
#include "framework/text_utils.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "shell/export_directory.h"
#include "shell/lhx_ini.h"

namespace lhx::shell {

void ForestMapPanel::Init() {
  panel_.Init();
}

void ForestMapPanel::SetPosition(const std::string& directory, const PlanPosition& position) {
  panel_.SetLHCDir(directory);
  panel_.SetLHC(position.lhc);
  panel_.SetODDELENI(position.odd);
  panel_.SetDILEC(position.dil);
  panel_.SetPOROST(position.por);
  panel_.SetSKUPINA(position.psk);
}

bool ForestMapPanel::HasForest() {
  return panel_.HasForest();
}

void ForestMapPanel::ReadForest() {
  panel_.ReadForest();
}

void ForestMapPanel::BindHierarchy() {
  panel_.BindHierarchy();
}

void ForestMapPanel::ClearHierarchy() {
  panel_.SetHierarchy(nullptr);
}

PlanPosition PanelPosition(const PlanPosition& position) {
  PlanPosition placed = position;
  // Only the stand group loses its blanks; the other units pass unchanged.
  placed.psk = RemoveBlanks(position.psk);
  return placed;
}

bool ReadForestFrom(MapPanelAccess& panel, const std::string& directory,
                    const PlanPosition& position) {
  panel.SetPosition(directory, PanelPosition(position));
  // A panel that already holds a forest is not read again.
  if (!panel.HasForest()) {
    try {
      panel.ReadForest();
      panel.BindHierarchy();
    } catch (const std::exception&) {
      // One more time from a clean hierarchy; an error now ends the command.
      panel.ClearHierarchy();
      panel.ReadForest();
      panel.BindHierarchy();
    }
  }
  return panel.HasForest();
}

bool ReadMap(MapPanelAccess& panel, const PlanPosition& position) {
  panel.Init();
  const std::string directory = platform::Ui().ChooseDirectory(
      "Vyhledej data vorty.", StartDirectory(ReadSetting(kVortaExport)), "*.*");
  if (ReadForestFrom(panel, directory, position)) {
    // The directory is stored only when reading gave a forest, so a failed choice does not become
    // the next start.
    WriteSetting(kVortaExport, directory);
    return true;
  }
  platform::Ui().ShowMessage(platform::W("Mapa nebude exportována."));
  return false;
}

}  // namespace lhx::shell
