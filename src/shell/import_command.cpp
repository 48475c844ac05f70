#include "shell/import_command.h"

#include <exception>

#include "framework/text_utils.h"
#include "framework/world.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "shell/export_directory.h"

namespace lhx::shell {

namespace {

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CommandResult RunImport(ImportWorkspace& workspace) {
  try {
    const std::string path =
        platform::Ui().ChooseFile(platform::W(" Najdi XML soubor ze kterého budeš načítat."),
                                  StartDirectory(workspace.GeneralDataDirectory()), "*.xml");
    if (path == platform::kNothingChosen) return CommandResult::kCancelled;
    if (!platform::FileExists(platform::NativePath(path))) {
      platform::Ui().ShowMessage("Soubor \"" + path + "\" neexistuje!");
      return CommandResult::kFailed;
    }
    workspace.ClearPlan();
    workspace.EmptyPlanTables();
    workspace.ReadExchangeFile(path);
    workspace.StoreImportedPlan();
    platform::Ui().ShowProgress(platform::W("Načtení ze souboru \"") + FileName(path) +
                                "\" provedeno.");
    return CommandResult::kDone;
  } catch (const std::exception& error) {
    ReportWorldLevelError(error.what());
    return CommandResult::kFailed;
  }
}

}  // namespace lhx::shell
