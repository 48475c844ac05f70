// The commands that look into Paradox and dBASE tables: "table" and "table-copy".
#pragma once

namespace CLI {
class App;
}

namespace lhx::cli {

void AddTableCommands(CLI::App& app);

}  // namespace lhx::cli
