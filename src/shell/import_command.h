// "XML import numerika": reads an exchange file into the 1998 plan database of a plan
// directory, by one route for both front ends: lhx-cli names the file and the directory, the
// window asks for the file and imports into its opened plan (through ImportWorkspace), and
// both end in ImportExchangeFile. "new-plan" creates the empty database an import fills.
#pragma once

#include <filesystem>
#include <string>

#include "plan_sources/paradox/plan_database.h"
#include "shell/export_commands.h"

namespace lhx::shell {

// What an import wrote into the plan tables.
using ImportCounts = plan_sources::PlanRowCounts;

class ImportWorkspace {
 public:
  virtual ~ImportWorkspace() = default;

  // Where the file choice starts.
  virtual std::string GeneralDataDirectory() = 0;
  // The opened plan as the question before an import names it: its unit and directory.
  virtual std::string PlanName() = 0;
  // Imports the exchange file into the plan (islhc::ImportPlanFile on the plan's directories,
  // then the plan read again) and tells in `counts` what was written; false when the import
  // failed and the plan was left as it was.
  virtual bool ImportExchangeFile(const std::filesystem::path& path, ImportCounts& counts) = 0;
};

struct ImportOptions {
  std::filesystem::path xml;
  std::filesystem::path plan_dir;    // a 1998 plan database
  std::filesystem::path phs_dir;     // empty: "PHS" beside the plan directory
  std::filesystem::path code_lists;  // empty: "CISELNIK" beside the program
  bool odkor = false;                // volumes in the file are without bark
};

struct ImportResult {
  bool ok = false;
  std::string message;  // the import's closing message (Windows-1250), also shown
  ImportCounts counts;  // what the plan tables hold afterwards, when `ok`
};

// Reads the exchange file into the plan directory's tables, which are replaced only when the
// whole import succeeded; every message goes through platform::Ui().
ImportResult ImportExchangeFile(const ImportOptions& options);

// Creates an empty 1998 plan database in `plan_dir` with its PHS directory beside it; the
// error's text (Windows-1250) when it could not be created, else empty.
std::string CreateNewPlan(const std::filesystem::path& plan_dir);

// Asks for the file (" Najdi XML soubor ze kterého budeš načítat.", mask "*.xml"), asks
// whether the opened plan is to be replaced by it and hands it to the workspace; then says
// what was written. A cancelled choice or a "no" leaves the plan as it was.
CommandResult RunImport(ImportWorkspace& workspace);

}  // namespace lhx::shell
