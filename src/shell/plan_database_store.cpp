#include "shell/plan_database_store.h"

#include <exception>
#include <string>

#include "framework/world.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/plan_unit.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_reader.h"
#include "plan_sources/paradox/plan_tables.h"
#include "plan_sources/paradox/plan_writer.h"
#include "plan_sources/workspace.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::shell {

void PlanDatabaseStore::StoreUnit(TLesniCelek& plan) {
  plan_sources::TOvr98* database = plan.Ovr98();
  if (database == nullptr) return;  // only a 1998 plan database keeps the unit's LHO
  try {
    database->Table(plan_sources::PlanTableId::kLhc).First();
    plan_sources::PlanWriter writer(*database);
    writer.UlozLHC(*plan.LHC());
  } catch (const std::exception& error) {
    ReportWorldLevelError(error.what());
  }
}

bool PlanDatabaseStore::Import(TLesniCelek& plan, const std::filesystem::path& path,
                               ImportCounts& counts) {
  const plan_sources::TOvr98* database = plan.Ovr98();
  if (database == nullptr) {
    platform::Ui().ShowMessage(
        platform::W("Načítat z XML lze jen do databáze plánu ve formátu 1998."));
    return false;
  }
  ImportOptions options;
  options.xml = path;
  options.plan_dir = database->Directory(plan_sources::PlanDatabaseId::kData);
  options.phs_dir = database->Directory(plan_sources::PlanDatabaseId::kPhs);
  options.code_lists = platform::ToFsPath(plan.Ciselnik()->Adresar());
  options.odkor = plan.LHC()->Switches().odkor_xml;  // the window's "V XML odkorněno"
  // The import replaces the files of the plan tables: nothing may hold them open meanwhile.
  plan.ZavriDatabazi();
  const ImportResult result = ImportExchangeFile(options);
  // The plan is read again either way, as the closed tables took their cursors with them.
  try {
    plan.PripravNacitani();
  } catch (const std::exception& error) {
    ReportWorldLevelError(error.what());
    return false;
  }
  if (!result.ok) return false;
  counts = result.counts;
  // The import's closing text stays in view rather than the progress of the reading.
  platform::Ui().ShowProgress(result.message);
  return true;
}

}  // namespace lhx::shell
