// The import commands of lhx-cli: "import FILE.xml PLAN_DIR" reads an exchange file into the
// 1998 plan database of PLAN_DIR (the plan is replaced only when the whole import succeeded)
// and "new-plan PLAN_DIR" creates an empty 1998 plan database with its PHS directory beside
// it. Progress and messages go to standard error; a failure gives a non-zero exit status.
#pragma once

namespace CLI {
class App;
}

namespace lhx::cli {

void AddImportCommands(CLI::App& app);

}  // namespace lhx::cli
