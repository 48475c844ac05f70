// "lhx-cli run SCRIPT.ksl": runs a command script without a window. The values the
// script's lines produce go to standard output, one per line; error reports (with the file
// and line number) and protocol texts go to standard error; the exit status is non-zero when
// the script reported an error.
#pragma once

namespace CLI {
class App;
}

namespace lhx::shell {
class ProgramSession;
}

namespace lhx::cli {

void AddScriptCommands(CLI::App& app, shell::ProgramSession& session);

}  // namespace lhx::cli
