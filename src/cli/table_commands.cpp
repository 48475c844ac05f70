#include "cli/table_commands.h"

#include <CLI/CLI.hpp>

namespace lhx::cli {

void AddTableCommands(CLI::App& /*app*/) {}

}  // namespace lhx::cli
