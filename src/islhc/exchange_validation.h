// "validate FILE.xml": checks an exchange file against the DTD it names (libxml2) and against
// the rules lhx knows: the file is an exchange file (its root element is DATAISLH), every plan
// element carries its key and every polygon ring ends where it starts. Storeys whose partial
// areas do not add up to their stand group's area are warned of: the partial areas are plan
// data as the planner left them, and the file stays readable. Each finding comes with its line.
//
// The file is read as a stream (libxml2's reader, validating as it goes): each element is
// checked as it passes and then forgotten, so the memory needed does not grow with the file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lhx::islhc {

struct ValidationFinding {
  int line = 0;      // 0 when the finding concerns the whole file
  std::string text;  // Windows-1250
  bool warning = false;
};

using FindingSink = std::function<void(const ValidationFinding&)>;

struct ValidationResult {
  // False when the file could not be read at all; `problem` says why (Windows-1250).
  bool opened = true;
  std::string problem;
  int errors = 0;
  int warnings = 0;
  // In reading order; empty when the findings went to a sink.
  std::vector<ValidationFinding> findings;
  // Read, and nothing but warnings found.
  bool Valid() const { return opened && errors == 0; }
};

// With a sink, each finding is handed to it as it is found and none is kept; without one, the
// findings are collected in the result.
ValidationResult ValidateExchangeFile(const std::filesystem::path& file,
                                      const FindingSink& sink = {});

// lhx's own rules only (no DTD), on a text in memory.
std::vector<ValidationFinding> CheckExchangeRules(std::string_view text);

}  // namespace lhx::islhc
