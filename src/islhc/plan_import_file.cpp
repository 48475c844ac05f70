/*
 * Runs the import so that it either replaces the plan or leaves it as it was. First it completes
 * any interrupted replacement, confirms that the file exists and checks the file in a first
 * streaming pass. Then it imports into a staged copy of the plan and PHS tables, and commits that
 * copy only if nothing threw and no messages were counted. ImportIntoDatabase does the second
 * pass: it builds a fresh unit and code-list container, hands the reader a TLHC_XMLImport that
 * writes through a PlanWriter, and then writes the last compartment and the code lists. Failed
 * reports every other failure.
 */
#include "islhc/plan_import_file.h"

#include <exception>
#include <stdexcept>

#include "islhc/plan_import.h"
#include "islhc/xml_check.h"
#include "plan_model/code_list_container.h"
#include "plan_model/plan_unit.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_writer.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "tables/paradox_table.h"

namespace lhx::islhc {
namespace fs = std::filesystem;
namespace {

using platform::W;

// The file's name as the messages show it (Windows-1250).
std::string FileName(const fs::path& path) {
  return platform::FromFsPath(path.filename());
}

// The result keeps ok false; `errors` is nonzero only when the import itself ran and counted
// messages.
PlanImportResult Failed(const fs::path& path, const std::string& why, int errors = 0) {
  PlanImportResult result;
  result.errors = errors;
  result.message =
      "Import of \"" + FileName(path) + "\" failed: " + why + "; the plan was left unchanged.";
  platform::Ui().ShowMessage(result.message);
  return result;
}

// An explicit directory wins. Otherwise the plan path is made absolute first, so that a relative
// "P1" run from C:\work gives the parent C:\work instead of an empty path, and "PHS" is looked up
// there without regard to case.
fs::path PhsDirectory(const PlanImportRequest& request, const fs::path& plan) {
  if (!request.phs_directory.empty()) return request.phs_directory;
  const fs::path parent = fs::absolute(plan).lexically_normal().parent_path();
  return tables::FindIgnoringCase(parent, "PHS");
}

}  // namespace

int ImportIntoDatabase(const PlanImportRequest& request, const XmlCheckResult& check,
                       plan_sources::PlanDatabase& database, plan_sources::PlanRowCounts& counts) {
  // Emptied first so that the file's plan replaces, rather than adds to, what the staged tables
  // held.
  database.VyprazdniTabulky();
  // The staged copy is synced as a whole when committed: one flush at the end suffices.
  database.SetDeferredFlushes(true);
  // A fresh unit: nothing of a plan read before carries over into this one.
  TObecnyLesniPrvek plan("Plan");
  auto* unit = new TLHC();
  unit->Switches().odkor_xml = request.debarked;
  auto* container = new TCiselKasor();
  container->SetName("CiselKasor");
  // The import builds into the unit, while the writer's code-list steps work on the container.
  plan.SetNextElement(unit);
  plan.SetNextElement(container);
  // Called before the file is read, so values the file brings are joined over the loaded ones.
  if (request.load_code_lists) request.load_code_lists(*container, database);

  plan_sources::PlanWriter writer(database);
  TLHC_XMLImport import(*unit, writer);
  // The checked text size is passed for progress, so a UTF-8 file is measured in its converted
  // Windows-1250 length, not its bytes.
  const XmlReadResult read =
      ReadXmlFile(platform::FromFsPath(request.xml_path), import, check.size);
  // An unopened file or an encoding fault reported by the source throws, so the caller's catch
  // reports it and nothing is committed.
  if (!read.opened || !read.failure.empty()) {
    throw std::runtime_error(read.opened ? read.failure : "the file cannot be read");
  }
  import.UlozPosledniOddeleni();
  writer.DoplnNazvyKatastru(*container);
  writer.UlozCiselnikyPHS(*container);
  database.SetDeferredFlushes(false);
  counts = plan_sources::CountPlanRows(database);
  // Messages of the handler and of the writer together; any nonzero count stops the commit in
  // ImportPlanFile.
  return import.errors() + writer.errors();
}

PlanImportResult ImportPlanFile(const PlanImportRequest& request) {
  const fs::path& path = request.xml_path;
  const fs::path& plan = request.plan_directory;
  // An earlier import cut off in its moves is completed before this one says anything of the
  // plan.
  try {
    plan_sources::RecoverPlanReplacement(plan);
  } catch (const std::exception& error) {
    return Failed(path, error.what());
  }
  std::error_code ec;
  // The error_code overload turns an inaccessible path into false instead of an exception.
  if (!fs::is_regular_file(path, ec)) {
    const std::string message = W("Soubor \"") + platform::FromFsPath(path) + W("\" neexistuje!");
    platform::Ui().ShowMessage(message);
    return {false, message, 0};
  }
  const XmlCheckResult check = CheckExchangeFile(platform::FromFsPath(path));
  if (!check) return Failed(path, check.error + " (offset " + std::to_string(check.offset) + ")");
  PlanImportResult result;
  try {
    // The staged copy and its database exist only in this block; Commit is reached only with zero
    // errors.
    plan_sources::StagedPlan staged(plan, PhsDirectory(request, plan));
    plan_sources::TOvr98 database(
        {staged.staged_plan(), staged.staged_phs(), request.code_lists});
    const int errors = ImportIntoDatabase(request, check, database, result.counts);
    if (errors > 0) {
      // Returning here skips Commit, so the staged tables are not moved over the plan.
      return Failed(path, std::to_string(errors) + " error(s) while importing", errors);
    }
    staged.Commit(request.before_move);
  } catch (const std::exception& error) {
    return Failed(path, error.what());
  }
  result.ok = true;
  result.message = W("Načtení ze souboru \"") + FileName(path) + W("\" provedeno.");
  // Success is shown as progress text rather than as a message.
  platform::Ui().ShowProgress(result.message);
  return result;
}

}  // namespace lhx::islhc
