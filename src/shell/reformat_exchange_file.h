// The developer utilities "UprXmlDEZ" and "Button2": copy an exchange file with a carriage
// return after every ">" into a sibling file whose base name has "p" appended; the second
// also writes a trace file (base name + "t") listing every byte's decimal value.
#pragma once

#include <string>

#include "shell/export_commands.h"

namespace lhx::shell {

// Reformats `path`. Progress: a counter 1, 2, 3 ... after every 1000 bytes, then "hotovo".
// Returns false after a message when a file cannot be read or written.
bool ReformatExchangeFile(const std::string& path, bool with_trace);

// Asks for the file (mask "*.xml") and reformats it.
CommandResult RunReformat(const std::string& start_directory, bool with_trace);

// The sibling path with `suffix` appended to the base name: "a/1033.xml" + "p" → "a/1033p.xml".
std::string SiblingWithSuffix(const std::string& path, const std::string& suffix);

}  // namespace lhx::shell
