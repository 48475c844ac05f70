/*
 * Joins the import's front ends to islhc::ImportPlanFile. ImportExchangeFile copies the options
 * into a request, adds the paradox code-list loader and passes back the outcome. CreateNewPlan
 * turns a failure to create the empty database into its error text. RunImport drives the window's
 * import through an ImportWorkspace: it asks for the file and for consent before the workspace
 * writes anything.
 */
#include "shell/import_command.h"

#include <exception>

#include "framework/text_utils.h"
#include "framework/world.h"
#include "islhc/plan_import_file.h"
#include "plan_sources/paradox/empty_plan.h"
#include "plan_sources/paradox/plan_reader.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "shell/export_directory.h"

namespace lhx::shell {

ImportResult ImportExchangeFile(const ImportOptions& options) {
  islhc::PlanImportRequest request;
  request.xml_path = options.xml;
  request.plan_directory = options.plan_dir;
  request.phs_directory = options.phs_dir;
  request.code_lists = options.code_lists;
  request.debarked = options.odkor;
  request.load_code_lists = plan_sources::NactiCiselnikyPHS;
  const islhc::PlanImportResult imported = islhc::ImportPlanFile(request);
  return {imported.ok, imported.message, imported.counts};
}

std::string CreateNewPlan(const std::filesystem::path& plan_dir) {
  // Exceptions become the returned text, so callers tell success by an empty answer.
  try {
    plan_sources::CreateEmptyPlan(plan_dir);
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

CommandResult RunImport(ImportWorkspace& workspace) {
  try {
    const std::string path =
        platform::Ui().ChooseFile(platform::W(" Najdi XML soubor ze kterého budeš načítat."),
                                  StartDirectory(workspace.GeneralDataDirectory()), "*.xml");
    // A cancelled chooser is checked before any question is asked, so nothing has been touched
    // yet.
    if (path == platform::kNothingChosen) return CommandResult::kCancelled;
    // The import replaces every table of the opened plan: the operator says so first.
    const std::string plan = workspace.PlanName();
    if (!platform::Ui().AskYesNo(platform::W("Načtení ze souboru \"") + path +
                                 platform::W("\" nahradí plán ") + plan +
                                 platform::W(". Pokračovat?"))) {
      return CommandResult::kCancelled;
    }
    // The workspace fills `counts`; they are shown only after it answers true.
    ImportCounts counts;
    if (!workspace.ImportExchangeFile(platform::ToFsPath(path), counts))
      return CommandResult::kFailed;
    platform::Ui().ShowMessage(platform::W("Do plánu ") + plan +
                               platform::W(" zapsáno: oddělení ") +
                               std::to_string(counts.compartments) +
                               platform::W(", porostních skupin ") + std::to_string(counts.groups) +
                               platform::W(", záznamů ") + std::to_string(counts.records) + ".");
    return CommandResult::kDone;
  } catch (const std::exception& error) {
    ReportWorldLevelError(error.what());
    return CommandResult::kFailed;
  }
}

}  // namespace lhx::shell
