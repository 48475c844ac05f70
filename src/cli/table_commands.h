// The commands that look into Paradox and dBASE tables: "table" prints a table's records
// (or with --schema its fields) as CSV in UTF-8 on standard output; "table-copy" writes a
// copy of a Paradox table through the engine. Errors go to standard error and make the
// command end with a non-zero exit status.
#pragma once

namespace CLI {
class App;
}

namespace lhx::cli {

void AddTableCommands(CLI::App& app);

}  // namespace lhx::cli
