// "lhx-cli classes [NAME]": the registered classes, one a line with its ancestor; with a
// class name, that class's published properties, one a line: name, kind, access (read,
// write, read/write), the ancestors' properties first.
#pragma once

namespace CLI {
class App;
}

namespace lhx::cli {

void AddClassCommands(CLI::App& app);

}  // namespace lhx::cli
