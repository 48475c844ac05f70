#include "shell/plan_export_workspace.h"

#include "forest_map/space_removal.h"
#include "plan_model/code_list_container.h"
#include "plan_model/plan_stream_files.h"
#include "plan_model/plan_unit.h"
#include "plan_sources/plan_reader.h"
#include "plan_sources/workspace.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "shell/lhx_ini.h"

namespace lhx::shell {

TElement* PlanExportWorkspace::Unit() {
  return workspace_.LHC();
}

std::string PlanExportWorkspace::GeneralDataDirectory() {
  const std::string& opened = workspace_.AdresarObecnychDatLHP();
  return opened.empty() ? ReadSetting(kDataObecne) : opened;
}

void PlanExportWorkspace::RemoveMapUnitSpaces() {
  forest_map::RemoveSpacesFromUnitNames();
}

bool OpenPlanDirectory(TLesniCelek& workspace, const std::string& directory) {
  workspace.SetIniPath(LhxIniPath());
  workspace.OtevriAdresarLHP(directory, false);
  if (workspace.DruhZdroje() == plan_sources::kZdrojNeznamy) {
    platform::Ui().ShowMessage(platform::W("V adresáři \"\" nejsou data LHP"));
    return false;
  }
  workspace.PripravNacitani();
  plan_model::NactiPHSzAdresare(*workspace.CiselKasor(), workspace.PHSNazev(), false,
                                plan_model::NactiZeSouboru);
  if (plan_sources::PlanDatabase* database = workspace.Databaze())
    plan_sources::NactiCiselnikyPHS(*workspace.CiselKasor(), *database);
  return true;
}

}  // namespace lhx::shell
