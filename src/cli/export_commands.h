// The export commands of lhx-cli: "export PLAN_DIR OUT_DIR" writes the plan's exchange file
// without map into OUT_DIR/ISHULXML; "skeleton DTD OUTDIR" writes the empty skeleton of a
// DTD there. Messages go to standard error; a command that ends with an error
// makes lhx-cli exit with a non-zero status.
#pragma once

namespace CLI {
class App;
}

namespace lhx::cli {

void AddExportCommands(CLI::App& app);

}  // namespace lhx::cli
