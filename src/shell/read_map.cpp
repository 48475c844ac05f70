#include "shell/read_map.h"

#include <exception>

#include "framework/text_utils.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "shell/export_directory.h"
#include "shell/lhx_ini.h"

namespace lhx::shell {

bool ReadMap(MapPanelAccess& panel, const PlanPosition& position) {
  panel.Init();
  const std::string directory = platform::Ui().ChooseDirectory(
      "Vyhledej data vorty.", StartDirectory(ReadSetting(kVortaExport)), "*.*");
  PlanPosition placed = position;
  placed.psk = RemoveBlanks(position.psk);
  panel.SetPosition(directory, placed);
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
  if (panel.HasForest()) {
    WriteSetting(kVortaExport, directory);
    return true;
  }
  platform::Ui().ShowMessage(platform::W("Mapa nebude exportována."));
  return false;
}

}  // namespace lhx::shell
