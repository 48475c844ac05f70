// "XML import numerika" from a file to a plan directory, as one step that either replaces the
// plan or leaves it untouched: the file is checked first (encoding, structure, references,
// truncation, the shape of a plan), the import writes a staging copy of the plan tables and
// the PHS tables, and the copies replace the originals only when the whole import succeeded.
// The file is read twice as a stream, for the check and for the import, and never held whole.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "islhc/xml_check.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_replacement.h"

namespace lhx {
class TCiselKasor;
namespace plan_sources {
class PlanDatabase;
}
}  // namespace lhx

namespace lhx::islhc {

struct PlanImportRequest {
  std::filesystem::path xml_path;
  std::filesystem::path plan_directory;  // a 1998 plan database
  std::filesystem::path phs_directory;   // empty: "PHS" beside the plan directory
  std::filesystem::path code_lists;      // empty: "CISELNIK" beside the executable
  bool debarked = false;                 // volumes in the file are without bark
  // Fills the code lists of the import from the (staged) plan database before the file is
  // read; none leaves them empty, so the PHS tables keep their rows.
  std::function<void(TCiselKasor&, plan_sources::PlanDatabase&)> load_code_lists;
  plan_sources::StagedPlan::BeforeMove before_move;
};

struct PlanImportResult {
  bool ok = false;
  std::string message;  // the closing message (Windows-1250), also shown
  int errors = 0;       // messages shown while importing
  plan_sources::PlanRowCounts counts;  // what the plan tables hold afterwards, when `ok`
};

// Runs the import; every message goes through the user interface. The plan's tables are
// byte-identical afterwards unless `ok`.
PlanImportResult ImportPlanFile(const PlanImportRequest& request);

// The import of a file that passed its check into an open plan database (the staged copy of
// ImportPlanFile), reading the file a second time: the plan tables are emptied, the file's plan
// written into them and its code lists into the shared tables. Answers the number of messages
// shown and tells in `counts` what the plan tables hold; throws when the file cannot be read.
int ImportIntoDatabase(const PlanImportRequest& request, const XmlCheckResult& check,
                       plan_sources::PlanDatabase& database, plan_sources::PlanRowCounts& counts);

}  // namespace lhx::islhc
