#include "shell/import_command.h"

#include <exception>

#include "framework/text_utils.h"
#include "framework/world.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "shell/export_directory.h"

namespace lhx::shell {

CommandResult RunImport(ImportWorkspace& workspace) {
  try {
    const std::string path =
        platform::Ui().ChooseFile(platform::W(" Najdi XML soubor ze kterého budeš načítat."),
                                  StartDirectory(workspace.GeneralDataDirectory()), "*.xml");
    if (path == platform::kNothingChosen) return CommandResult::kCancelled;
    return workspace.ImportExchangeFile(path) ? CommandResult::kDone : CommandResult::kFailed;
  } catch (const std::exception& error) {
    ReportWorldLevelError(error.what());
    return CommandResult::kFailed;
  }
}

}  // namespace lhx::shell
