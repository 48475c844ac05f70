// The export commands of lhx-cli. Now: "skeleton DTD OUTDIR" writes the empty skeleton of a
// DTD into OUTDIR/ISHULXML. Messages go to standard error; a command that ends with an error
// makes lhx-cli exit with a non-zero status.
#pragma once

namespace CLI {
class App;
}

namespace lhx::cli {

void AddExportCommands(CLI::App& app);

}  // namespace lhx::cli
