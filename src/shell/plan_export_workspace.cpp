/*
 * Binds the opened plan workspace to the export commands and opens a plan directory.
 * PlanExportWorkspace forwards the unit, the general data directory and the map clean-up.
 * OpenPlanDirectory takes the plan's directory, given or chosen, opens its source and records the
 * opened plan. It then prepares reading and loads the PHS rule sets and the code lists.
 */
#include "shell/plan_export_workspace.h"

#include "forest_map/space_removal.h"
#include "framework/text_utils.h"
#include "plan_model/code_list_container.h"
#include "plan_model/plan_stream_files.h"
#include "plan_model/plan_unit.h"
#include "plan_sources/paradox/plan_reader.h"
#include "plan_sources/workspace.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "shell/lhx_ini.h"
#include "plan_sources/plan_location.h"

namespace lhx::shell {

TElement* PlanExportWorkspace::Unit() {
  return workspace_.LHC();
}

std::string PlanExportWorkspace::GeneralDataDirectory() {
  const std::string& opened = workspace_.AdresarObecnychDatLHP();
  // A plan that names no general data directory falls back to [DATABASE] DATA_OBECNE.
  return opened.empty() ? ReadSetting(kDataObecne) : opened;
}

void PlanExportWorkspace::RemoveMapUnitSpaces() {
  forest_map::RemoveSpacesFromUnitNames();
}

namespace {

// What the directory chooser answers when nothing was chosen.
constexpr const char* kNothingChosen = "NicSeNavybralo";

// The directory given, or chosen starting at [DATABASE] DATA_OBECNE (the chooser's text
// becomes the path here); none when the choice was cancelled.
std::filesystem::path PlanDirectoryPath(const std::filesystem::path& given) {
  // Trim makes a blank-only path count as not given, so the chooser is shown.
  if (!Trim(given.native()).empty())
    return std::filesystem::path(plan_sources::NormalizePlanDirectory(given.native()));
  const std::string start =
      platform::IniFile(LhxIniPath())
          .ReadString(kDataObecne.section, kDataObecne.key, kDataObecne.default_value);
  const std::string chosen = plan_sources::NormalizePlanDirectory(
      platform::Ui().ChooseDirectory(platform::W("Obecné hledání"), start, "*.*", true));
  // A cancelled choice becomes an empty path, which is still handed on to the workspace to open.
  return chosen == kNothingChosen ? std::filesystem::path() : platform::ToFsPath(chosen);
}

}  // namespace

bool OpenPlanDirectory(TLesniCelek& workspace, const std::filesystem::path& directory) {
  const std::filesystem::path path = PlanDirectoryPath(directory);
  workspace.OtevriAdresarLHP(path);
  const plan_sources::PlanSource* source = workspace.Source();
  // A directory without a recognised plan source leaves nothing open, and the rest of the loading
  // is skipped.
  if (source == nullptr) {
    platform::Ui().ShowMessage(platform::W("V adresáři \"\" nejsou data LHP"));
    return false;
  }
  RecordOpenedPlan(path, source->IsDatabase());
  workspace.PripravNacitani();
  plan_model::NactiPHSzAdresare(*workspace.CiselKasor(), workspace.PHSNazev(), false,
                                plan_model::NactiZeSouboru);
  // Code lists are read from the plan database only when the source has one.
  if (plan_sources::PlanDatabase* database = workspace.Databaze())
    plan_sources::NactiCiselnikyPHS(*workspace.CiselKasor(), *database);
  return true;
}

}  // namespace lhx::shell
